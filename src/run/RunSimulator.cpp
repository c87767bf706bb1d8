#include "run/RunSimulator.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Services.h"
#include "core/Util.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/ads/Advertising.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "records/BattleResult.h"
#include "records/ServerTypes.h"
#include "run/BattleCtrl.h"
#include "run/BattleMgr.h"
#include "run/BombLine.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/MainLoop.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/RunFrame.h"
#include "run/RunSession.h"
#include "run/RunTally.h"
#include "run/city/BuildingBase.h"
#include "run/city/StageRoot.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/TableBuild.h"
#include "table/TableMap.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int MAX_RUN_FRAMES = 30 * 60 * 30;      // half an hour of run time: a run that never ends
constexpr int LATE_UPGRADES = 25;                 // levels bought per attribute by a late-game user
constexpr float GOLD_LOOK_AHEAD = 4.0f;           // world units ahead that the gold policy weighs
constexpr int RANDOM_TAP_ONE_IN = 12;             // the random policy taps about 2.5 times a second
constexpr int VIDEO_ADVERTISER = 4;               // the advert layer's own network number
constexpr int MAX_VIDEO_FRAMES = 30 * 60;         // a minute: a video that never ends
constexpr float kCell = City::GRID_SIZE * 0.01f;  // a grid cell's edge in world units

void Step(float seconds = RunSimulator::FRAME_TIME) { RunSimulator::StepFrame(seconds); }

template <class Done>
bool StepUntil(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
}

// One tap: down in one frame, up in the next.
class Tapper {
public:
    void Tap(int side) {
        _pos = {static_cast<float>(side < 0 ? Screen::width() / 4 : Screen::width() / 4 * 3), Screen::height() * 0.5f};
        Input::InjectTouch(0, TouchPhase::Began, _pos);
        _down = true;
    }
    // Before each frame; true while a tap is still being released.
    bool Release() {
        if (!_down) return false;
        Input::InjectTouch(0, TouchPhase::Ended, _pos);
        _down = false;
        return true;
    }

private:
    Vector2 _pos;
    bool _down = false;
};

// The side with more gold within reach ahead (the monster crosses half as far as it climbs);
// 0 when the monster already heads there.
int GoldSide(CityMap& map) {
    const Monster* m = map.GetMonster();
    const Vector3 p = m->Position();
    const StageRoot* root = map.GetStageRoot();
    const float reach = m->_width;
    float left = 0, right = 0;
    for (const auto& stage : root->_stages) {
        const float stageBottom = root->ChangeGridPosToMapPos(stage->_stageId, 0, 0).y;
        if (stageBottom > p.y + GOLD_LOOK_AHEAD || stageBottom + root->_stageHeight < p.y) continue;
        // The lines whose buildings can have their middle within the look ahead, in half lines and
        // a half line wider each way than the exact test below, which alone decides.
        const int lowest = static_cast<int>(std::floor(2 * (p.y - stageBottom) / kCell)) - 1;
        const int highest = static_cast<int>(std::ceil(2 * (p.y + GOLD_LOOK_AHEAD - stageBottom) / kCell)) + 1;
        for (size_t i = 0; i < stage->_builds.size(); ++i) {
            // Where it stands first, from the stage's own list: most buildings are out of reach.
            const Stage::Footprint& f = stage->_footprints[i];
            if (f.coin <= 0) continue;
            const int middle = 2 * f.y + f.areaY;
            if (middle < lowest || middle > highest) continue;
            const Vector3 corner = root->ChangeGridPosToMapPos(stage->_stageId, f.x, f.y);
            const float dx = corner.x + f.width * 0.5f - p.x;
            const float dy = corner.y + f.height * 0.5f - p.y;
            // One branch for the three tests: which buildings are in reach is hard to guess.
            const bool out = (dy < 0) | (dy > GOLD_LOOK_AHEAD) | (std::fabs(dx) > dy * 0.5f + reach);
            if (out || stage->_builds[i]->_damaged) continue;
            (dx < 0 ? left : right) += f.coin / (1 + dy);
        }
    }
    if (left == right) return 0;
    const int want = left > right ? -1 : 1;
    return want == m->Direction() ? 0 : want;
}

// The side a policy taps this frame, or 0.
int ChooseSide(const std::string& policy, CityMap& map) {
    BattleMgr& battle = BattleMgr::I();
    if (battle.IsInGuide() && battle.IsPaused())  // every player answers the steering guide
        return battle.guideStatus == BattleMgr::GuideStatus::LEFT ? -1 : 1;
    if (!battle.IsRunning()) return 0;
    if (policy == "random") {
        if (Util::RandomInt(0, RANDOM_TAP_ONE_IN) != 0) return 0;
        return Util::RandomInt(0, 2) == 0 ? -1 : 1;
    }
    if (policy == "gold") return GoldSide(map);
    return 0;
}

void MakeLateUser() {
    NetUtils::SendGM("openAllCity");
    NetUtils::SendGM("openAllMonster");
    NetUtils::SendGM("addGold 2000000000");
    Step();
    for (int i = 0; i < LATE_UPGRADES; ++i)
        for (int type = 1; type <= 3; ++type) NetUtils::UpgradeEvolution(type, false);
    Step();
    if (!ClientData::I().monsterDic.empty()) NetUtils::SelectMonster(ClientData::I().monsterDic.back().id);
    Step();
    Step();
}

bool ShowCity(int cityId) {
    if (!DataCache::I().GetById<TableMap>(cityId)) {
        QLog::LogError("sim: there is no city {0}", cityId);
        return false;
    }
    if (ClientData::I().CurCityId != cityId) {
        if (!ClientData::I().GetCityInfo(cityId)) {
            QLog::LogError("sim: city {0} is not open for this user (--user late opens every city)", cityId);
            return false;
        }
        NetUtils::ChangeCity(cityId);
        StepUntil([&] { return ClientData::I().CurCityId == cityId; }, 4);
    }
    BattleMgr::I().ForgetShown();
    BattleMgr::I().InitScene();
    return true;
}

// Starts the next run by the start request as a player would, or by the recorded frames, the
// request where it was sent, until the run starts.
bool StartRun(RunSession& session, IRunScript* script) {
    if (!script) return session.RequestStart();
    while (BattleMgr::I().Status != BattleStatus::RUNNING) {
        const std::optional<ScriptFrame> next = script->NextFrame();
        if (!next) return false;
        if (next->requestStart) session.RequestStart();
        Step(next->seconds);
    }
    return true;
}

// The reward screen's double button: true when the rewarded video was watched to the end. The
// advert layer is ticked by the run's time first, as the game's frames tick it while it plays, so
// a video used after the last run has had the run to load again.
bool WatchVideo(double runSeconds) {
    IAdvertising& ads = Advertising::I();
    ads.Update(static_cast<float>(runSeconds));
    if (!ads.IsRewardedVideoAvailable()) return false;
    auto watched = std::make_shared<std::optional<bool>>();
    ads.ShowRewardedVideo(VIDEO_ADVERTISER, [watched](bool completed) { *watched = completed; });
    for (int i = 0; i < MAX_VIDEO_FRAMES && !watched->has_value(); ++i) {
        ads.Update(RunSimulator::FRAME_TIME);
        Step();
    }
    return watched->value_or(false);
}

// COLLECT, or the reward doubled by a video; a player whose video does not play collects.
void TakeReward(const std::string& reward, double runSeconds, RunSession& session) {
    if (reward == "double" && WatchVideo(runSeconds))
        NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Double), "");
    else session.CollectReward();
}
}  // namespace

namespace {
// FNV-1a over the bytes of plain values.
class StateHasher {
public:
    template <class T>
    void Add(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) _h = (_h ^ b) * 1099511628211ull;
    }
    uint64_t value() const { return _h; }

private:
    uint64_t _h = 14695981039346656037ull;
};
}  // namespace

uint64_t RunSimulator::StateHash(const CityMap& map) {
    StateHasher h;
    const Monster* m = map.GetMonster();
    const Vector3 p = m->Position();
    h.Add(p.x);
    h.Add(p.y);
    h.Add(m->Direction());
    const BattleCtrl& ctrl = map.GetBattleController();
    h.Add(ctrl._curSpeed);
    h.Add(ctrl._useTime);
    h.Add(ctrl._totalTime);
    h.Add(ctrl._coin);
    h.Add(ctrl._distance);
    for (const auto& stage : map.GetStageRoot()->_stages) {
        h.Add(stage->_stageId);
        for (const BuildingBase* b : stage->_builds) {
            h.Add(b->_buildingId);
            h.Add(b->_gridX);
            h.Add(b->_gridY);
            h.Add(b->_damaged);
        }
    }
    return h.value();
}

// The engine's frame, which runs the main loop's frame as the game does.
void RunSimulator::StepFrame(float seconds) { App::StepFrame(seconds); }

void RunSimulator::OpenFreshStore(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    SettingsStore::I().Open(file);
    LocalData::I().Reset();
    ClientData::I().Reset();
}

bool RunSimulator::IsPolicy(const std::string& name) { return name == "none" || name == "random" || name == "gold"; }
bool RunSimulator::IsRewardPolicy(const std::string& name) { return name == "collect" || name == "double"; }

int RunSimulator::Run(const SimOptions& options, const std::function<void(const std::string&)>& line,
                      SimTotals* totals) {
    if (!IsPolicy(options.policy)) {
        QLog::LogError("sim: unknown policy {0} (none, random, gold)", options.policy);
        return 1;
    }
    if (!IsRewardPolicy(options.reward)) {
        QLog::LogError("sim: unknown reward policy {0} (collect, double)", options.reward);
        return 1;
    }
    const bool newRecord = !options.freshStore.empty();
    // A new record sees the scene as the process's first run does: the city the last record left
    // on screen would be laid out again as the new one logs in, drawing on the run's random
    // numbers, and its camera framing and moves would carry over into the next layout.
    if (newRecord) {
        OpenFreshStore(options.freshStore);
        BattleMgr::I().StartOver();
        Tweens::KillAll();
    }
    if (options.reward == "double") Advertising::I().Init();  // as the loading sequence starts it
    if (options.script) options.script->PlantStore();
    const bool audio = Services::I().runAudio;
    Services::I().runAudio = false;
    const bool drawing = App::drawing();
    App::SetDrawing(options.drawing);
    Time::SetTimeScale(1);
    // The stage and ground roots are laid out for this size when the city map is first built.
    if (!BattleMgr::I().GetMap()) Camera::main()->orthographicSize = 6.67f;

    MainLoopSteps steps = RunFrameSteps();
    steps.loadTables = []() -> Routine { co_return; };  // the caller has loaded them
    GameObject* loopObj = GameObject::Create("MainLoop");
    MainLoop* loop = loopObj->AddComponent<MainLoop>(std::move(steps));

    RunSession session;
    BombLine bombLine;
    bombLine.Listen();
    RunTally tally;
    bool over = false;
    session.onBattleOver = [&over](const S2CBattleOverResponse&) { over = true; };

    int code = 0;
    auto fail = [&code](const char* why) {
        QLog::LogError("sim: {0}", why);
        code = 1;
    };
    StepUntil([&] { return loop->started() && !loop->isLoading; }, 60);
    session.Login(ACCOUNT);
    if (!StepUntil([&] { return session.loggedIn(); }, 10)) fail("the login was not answered");
    if (code == 0 && options.lateUser) MakeLateUser();
    if (code == 0 && !ShowCity(options.city)) code = 1;

    BattleMgr& battle = BattleMgr::I();
    Tapper tapper;
    int shownCity = options.city;
    for (int run = 1; code == 0 && run <= options.runs; ++run) {
        tally.Clear();
        over = false;
        const bool started = StartRun(session, options.script);
        if (!started || !StepUntil([&] { return battle.Status == BattleStatus::RUNNING; }, 10)) {
            fail("the run did not start");
            break;
        }
        tally.SetStartMode(battle.GetMap()->GetBattleController()._startMode);
        int frames = 0;
        for (; !over && frames < MAX_RUN_FRAMES; ++frames) {
            float seconds = FRAME_TIME;
            if (options.script) {
                const std::optional<ScriptFrame> next = options.script->NextFrame();
                if (!next) break;
                seconds = next->seconds;
            } else if (!tapper.Release()) {
                if (const int side = ChooseSide(options.policy, *battle.GetMap())) tapper.Tap(side);
            }
            const auto t0 = std::chrono::steady_clock::now();
            Step(seconds);
            tally.AfterFrame();
            if (battle.Status != BattleStatus::RUNNING) continue;
            if (totals && totals->timeSteps)
                totals->stepMicros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            if (totals && totals->hashSteps) totals->stepHashes.push_back(StateHash(*battle.GetMap()));
        }
        if (!over) {
            fail(options.script ? "the recording ends before the run does" : "a run did not end");
            break;
        }
        line(tally.Line(run, battle.GetMap()->GetResult()));
        if (totals) {
            ++totals->runs;
            totals->playSeconds += tally.seconds();
        }
        TakeReward(options.reward, tally.seconds(), session);
        session.Reset();
        tapper.Release();
        StepUntil([&] { return battle.IsOutSide(); }, 4);
        if (options.betweenRuns) {
            const int next = options.betweenRuns();
            if (next == 0) break;
            if (next != shownCity && !ShowCity(shownCity = next)) code = 1;
        }
    }

    GameObject::Destroy(loopObj);
    Step();
    Time::SetTimeScale(1);
    Services::I().runAudio = audio;
    App::SetDrawing(drawing);
    return code;
}
