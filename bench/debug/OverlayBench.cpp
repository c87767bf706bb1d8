// One frame of the game with the main screen up, through the main loop's phases, with the
// developer overlay off and on. Off, its phase clocks are all that is left (a flag test each);
// on, the overlay samples its figures and lays out its ImGui window into vertices (headless has
// no GPU, so the one draw call it would add is not counted).
#include <benchmark/benchmark.h>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "debug/DevOverlay.h"
#include "effects/EffectManager.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/MainLoop.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/UIManager.h"

namespace {

constexpr double kDt = 1.0 / 30;

// The main loop's per-frame order over the game's own subsystems; the tables are already loaded.
MainLoopSteps FrameSteps() {
    MainLoopSteps steps;
    steps.loadTables = []() -> Routine { co_return; };
    steps.uiLoop = [](float dt, float now, int64_t frame) {
        Tweens::Update(dt, dt);
        UIManager::I().UILoop(dt, now, frame);
    };
    steps.battleUpdate = [] { BattleMgr::I().Update(); };
    steps.effectUpdate = [](float dt) { EffectManager::I().Update(dt); };
    steps.clientUpdate = [](float dt) { ClientData::I().Update(dt); };
    return steps;
}

void MainScreenUp() {
    static bool done = false;
    if (done) return;
    done = true;
    Scene::I().Clear();
    Time::Reset();
    Screen::SetDrawableSize(540, 960);
    DataCache::I().LoadAllNow(MEGA_SOURCE_DIR "/data");
    SettingsStore::I().Clear();
    LocalData::I().Reset();
    UIManager& ui = UIManager::I();
    ui.InitLoadingUI();
    BattleAndRewardUI::Install(ui);
    ui.InitOtherAssets();
    static int listener;
    QEventMgr::I().addEvent(GameEvent::NetLoginRep, &listener, QEventCallback1([](const QEventArgPtr& arg) {
                                if (const auto* rep = QEventCast<S2CLoginResponse>(arg))
                                    ClientData::I().InitNetData(*rep);
                            }));
    NetUtils::AccountLogin("bench");
    auto* loop = GameObject::Create("MainLoop")->AddComponent<MainLoop>(FrameSteps());
    while (loop->isLoading) App::StepFrame(kDt);
    ui.ShowUI(UIId::Main);
    for (int i = 0; i < 60; ++i) App::StepFrame(kDt);  // past the show animation
}

void BM_GameFrameWithOverlay(benchmark::State& state) {
    MainScreenUp();
    const bool on = state.range(0) != 0;
    DevOverlay::SetVisible(on);
    for (auto _ : state) {
        App::StepFrame(kDt);
        if (on) DevOverlay::I().BuildFrame();
    }
    state.counters["overlay_vertices"] = double(DevOverlay::I().vertices().size());
    DevOverlay::SetVisible(false);
}
BENCHMARK(BM_GameFrameWithOverlay)->ArgName("on")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The overlay's own share of a frame, apart from the game's.
void BM_OverlayBuildFrame(benchmark::State& state) {
    MainScreenUp();
    DevOverlay::SetVisible(true);
    for (auto _ : state) {
        App::StepFrame(0);  // the same frame again: only the overlay's work differs
        DevOverlay::I().BuildFrame();
    }
    DevOverlay::SetVisible(false);
}
BENCHMARK(BM_OverlayBuildFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
