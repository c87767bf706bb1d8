// One UI frame of the battle screen during a run: the HUD's update (markers, bars, gauges),
// the UI loop and the toolkit's frame, and collecting its quads for drawing, with a flying
// item icon and the weather warning up.
#include <benchmark/benchmark.h>

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweens.h"
#include "run/skill/SkillStruct.h"
#include "run/weather/WeatherType.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/BattleMainUI.h"
#include "ui/UIManager.h"

static void BM_BattleHudFrame(benchmark::State& state) {
    Scene::I().Clear();
    Time::Reset();
    Screen::SetDrawableSize(750, 1334);
    DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
    UIManager& ui = UIManager::I();
    ui.InitLoadingUI();
    BattleAndRewardUI::Install(ui);
    ui.InitOtherAssets();
    SkillStruct giant(SkillType::GIANT, nullptr), dash(SkillType::Z_RUSH, nullptr);
    ui.ShowUI(UIId::Battle, BattleUIParam{GameStartMode::PERFECT, {&giant, &dash}});
    QEventMgr::I().dispatchEvent(GameEvent::WEATHER_CHANGE,
                                 std::make_shared<WeatherChangeStruct>(WeatherType::RAIN, true));
    for (int i = 0; i < 3; ++i) App::StepFrame(1.0 / 60);
    auto* hud = dynamic_cast<BattleMainUI*>(ui.GetShownUI(UIId::Battle));
    hud->SkillEffect({0, 0, 0}, {680, 900}, "ui://Battle/icon_giant");
    int64_t frame = 0;
    DrawList list;
    for (auto _ : state) {
        ++frame;
        Time::BeginFrame(1.0 / 60);
        Tweens::Update(1.0f / 60, 1.0f / 60);
        QEventMgr::I().Update();
        ui.UILoop(1.0f / 60, float(frame) / 60, frame);
        list.Clear();
        GRoot::I().CollectQuads(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = double(list.size());
    ui.Reset();
    GRoot::Destroy();
    Scene::I().Clear();
}
BENCHMARK(BM_BattleHudFrame)->Unit(benchmark::kMicrosecond);
