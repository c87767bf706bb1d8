// A busy moment of a run: the giant smashing through the city while about thirty pooled effects
// (after-images, dash trails, flying coins) are alive. One step of the skill controller, the city
// map it drives, the effects and the engine's frame, with the heap allocations of the effects.
#include "../render/AllocationCounter.h"

#include "client/ClientData.h"
#include "core/QEventMgr.h"
#include "core/Services.h"
#include "core/Util.h"
#include "effects/GameEffectFactory.h"
#include "effects/RunPartsSetup.h"
#include "engine/App.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/skill/RunRefs.h"
#include "run/skill/SkillCtrl.h"
#include "run/skill/TurnGiant.h"
#include "table/DataCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr int kCity = 2005;
constexpr int kGiantMonster = 1010;  // its gene is the giant
constexpr float kDt = 1.0f / 60;
constexpr int kSeed = 11;
// The giant's run would go on for ever, ever higher up the city with ever more alive; every
// stretch measured is the same few seconds from a fresh start instead.
constexpr int kStepsPerRun = 240;

class BusyRun {
public:
    BusyRun() {
        Services::I().runAudio = false;
        DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
        ClientData& client = ClientData::I();
        client.GuideOver = true;
        client.CurCityId = kCity;
        MonsterInfo m;
        m.id = kGiantMonster;
        m.level = 1;
        client.monsterDic = {m};
        InstallRunParts();
        GameEffectFactory::I().PrepareAllEffectCache();
        Camera::main()->orthographicSize = 6.67f;
        BattleMgr::I().GetCamera().Reset(City::GRID_COL);
        map = CityMap::Create();
        Services::I().sceneMap = map;
        map->InitCompnent();
        map->SetCity(DataCache::I().GetById<TableMap>(kCity));
        map->SetMonster(DataCache::I().GetById<TableMonster>(kGiantMonster));
        map->OnEdgeSizeChange(City::GRID_COL);
        skill = dynamic_cast<SkillCtrl*>(map->GetSkillController());
        for (int i = 0; i < 2; ++i) Frame();
        StartGiant();
    }

    // A new run whose giant is already running (its growing is not part of the busy moment), from
    // the same seed each time so that every stretch is the same city.
    void StartGiant() {
        _stepsSinceStart = 0;
        Util::SetSeed(kSeed);
        map->ResetData();
        // Back down to the city's start, as the game's reset has it: a camera left where the last
        // stretch ended made the next one lay every stage in between, more each time.
        BattleMgr::I().GetCamera().Reset(City::GRID_COL);
        map->StartGame(1);
        map->GetBattleController()._rushOver = true;
        skill->TryToPlaySkill(skill->GetSkillByType(SkillType::GIANT));
        Frame();
        auto* giant = dynamic_cast<TurnGiant*>(skill->GetCurrentSkill());
        while (!giant->IsRunning()) Frame();
    }

    bool StretchGoesOn() const {
        auto* giant = dynamic_cast<TurnGiant*>(skill->GetCurrentSkill());
        return giant && giant->IsRunning() && _stepsSinceStart < kStepsPerRun;
    }

    void Frame() {
        RunStep();
        EffectStep();
        EndFrame();
    }

    // The engine's end of the frame, as the game's loop has it: without it the finish line's
    // delayed destroy never came and nothing destroyed was freed, so every restart left objects.
    static void EndFrame() { App::StepFrame(kDt); }

    void RunStep() {
        ++_stepsSinceStart;
        City::DELTA_TIME = kDt;
        QEventMgr::I().Update();
        map->Process();
    }

    // About thirty alive: an after-image every frame, a dash trail every other, a coin every tenth.
    void EffectStep() {
        const Vector3 p = map->GetMonster()->Position();
        GameEffectFactory& effects = GameEffectFactory::I();
        effects.PlayEffect(GameEffectType::GHOST, p.x, p.y, 1, 1);
        if (++_frame % 2 == 0) effects.PlayEffect(GameEffectType::RUSH, p.x, p.y, 1, 1);
        if (_frame % 10 == 0) effects.PlayEffect(GameEffectType::FLYCOIN, p.x, p.y + 1, 1, 1);
        effects.Process(map);
        Tweens::Update(kDt, kDt);
    }

    int AliveEffects() const {
        int n = 0;
        for (GameEffectType t : {GameEffectType::GHOST, GameEffectType::FLYCOIN, GameEffectType::RUSH})
            for (GameEffectBase* e : GameEffectFactory::I().Pool(t)) n += e->IsPlaying();
        return n;
    }

    CityMap* map = nullptr;
    SkillCtrl* skill = nullptr;

private:
    int _frame = 0;
    int _stepsSinceStart = 0;
};

// One iteration is one whole stretch from a fresh start, so every iteration does the same work
// however many came before; the time per step is the iteration time over kStepsPerRun.
void BM_SkillAndEffectStep(benchmark::State& state) {
    static BusyRun run;
    long allocations = 0;  // of the effects' part: the city's own step is measured in RunBench
    double alive = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.StartGiant();
        state.ResumeTiming();
        while (run.StretchGoesOn()) {
            run.RunStep();
            const long before = AllocationCount();
            run.EffectStep();
            allocations += AllocationCount() - before;
            BusyRun::EndFrame();
            alive += run.AliveEffects();
            ++steps;
        }
    }
    const double perStep = 1.0 / static_cast<double>(std::max<int64_t>(steps, 1));
    state.counters["time_per_step"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps_per_iteration"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["effect_allocs_per_step"] = static_cast<double>(allocations) * perStep;
    state.counters["effects_alive"] = alive * perStep;
    state.counters["objects"] = static_cast<double>(Scene::I().objectCount());
    state.counters["tweens"] = static_cast<double>(Tweens::Count());
    state.counters["routines"] = static_cast<double>(Routines::runningCount());
}
BENCHMARK(BM_SkillAndEffectStep);

}  // namespace
