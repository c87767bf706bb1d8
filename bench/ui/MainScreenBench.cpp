// The main screen's costs for a logged-in player: building every window once from fresh packages
// (what start-up pays), showing the main screen again once it is built (coming back from a run),
// and one UI frame with the main screen up.
#include <benchmark/benchmark.h>

#include <iterator>

#include "UiBenchFrame.h"
#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweens.h"
#include "run/skill/SkillStruct.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/BattleMainUI.h"
#include "ui/UIManager.h"

using namespace UiBench;

namespace {

// Once per process: the main screen builds the city, and the battle manager keeps it for good.
void FreshWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    FreshScene();
    LogIn("bench");
}

constexpr UIId kEveryWindow[] = {
    UIId::Loading,   UIId::Main,        UIId::Shop,          UIId::Battle,        UIId::CommonPop,
    UIId::CommonTip, UIId::NetLoading,  UIId::Setting,       UIId::Monster,       UIId::Egg,
    UIId::City,      UIId::SuperReward, UIId::NewCityTip,    UIId::NewMonsterTip, UIId::ProgressReward,
    UIId::Upgrade,   UIId::FoodSource,  UIId::PropSynthesis, UIId::FoodInfo,      UIId::Gift,
    UIId::TestVedio, UIId::MainExtend,  UIId::WatchVedio,    UIId::Debug,         UIId::AdLoading,
    UIId::JewelCD,   UIId::Like,        UIId::Guide,
};

void ShowEveryWindow() {
    static SkillStruct giant(SkillType::GIANT, nullptr), dash(SkillType::Z_RUSH, nullptr);
    UIManager& ui = UIManager::I();
    for (UIId id : kEveryWindow) {
        if (id == UIId::Battle) ui.ShowUI(id, BattleUIParam{GameStartMode::PERFECT, {&giant, &dash}});
        else if (id == UIId::CommonPop) ui.ShowPop("bench");
        else ui.ShowUI(id);
    }
}

}  // namespace

// Cold: a fresh manager loads its packages and every window builds its content on first show.
// One untimed pass first: the city behind the main screen is built once per process, and the
// font and textures stay in the process's caches as they do in the game.
static void BM_BuildEveryWindowCold(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    ShowEveryWindow();
    DropUi();
    for (auto _ : state) {
        LoadUi();
        ShowEveryWindow();
        state.PauseTiming();
        DropUi();
        state.ResumeTiming();
    }
    state.counters["windows"] = double(std::size(kEveryWindow));
}
BENCHMARK(BM_BuildEveryWindowCold)->Unit(benchmark::kMillisecond);

// Warm: the main screen was built and hidden; showing it again refreshes it from the record.
static void BM_ShowMainScreenWarm(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    TimeWarmShows(state, UIId::Main);
    DropUi();
}
BENCHMARK(BM_ShowMainScreenWarm)->Unit(benchmark::kMicrosecond);

// One UI frame with the main screen up: its update, the UI loop and the toolkit's frame, and
// collecting its quads for drawing.
static void BM_MainScreenFrame(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    UIManager& ui = UIManager::I();
    ui.ShowUI(UIId::Main);
    StepUi(60);  // past the show animation
    DrawList list;
    for (auto _ : state) {
        UiFrame();
        list.Clear();
        GRoot::I().CollectQuads(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = double(list.size());
    state.counters["shown"] = ui.CheckUIOpen(UIId::Main) ? 1 : 0;
    DropUi();
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

// The last stretch of start-up: from the start button's tap (the loading screen's bar has filled
// and the loading sequence has ended) to the main screen's first frame collected for drawing —
// the login through the local server, building the main screen and its first UI frame. Process
// start to the start button is timed as a whole process by bench/startup.sh.
static void BM_TapStartToMainScreenFrame(benchmark::State& state) {
    FreshWorld();
    UIManager& ui = UIManager::I();
    DrawList list;
    int64_t reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LoadUi();
        ui.ShowUI(UIId::Loading);
        QEventMgr::I().dispatchEvent(GameEvent::LOAD_END);
        GButton* start = ui.GetUI(UIId::Loading)->GetButton("btn_start");
        for (int i = 0; i < 120 && !(start && start->visible() && start->onStage()); ++i) UiFrame();
        state.ResumeTiming();
        EventContext click;
        start->onClick.Call(click);
        for (int i = 0; i < 10 && !ui.CheckUIOpen(UIId::Main); ++i) UiFrame();
        UiFrame();
        list.Clear();
        GRoot::I().CollectQuads(list);
        state.PauseTiming();
        if (ui.CheckUIOpen(UIId::Main)) ++reached;
        DropUi();
        state.ResumeTiming();
    }
    // 1 when every timed tap reached the main screen.
    state.counters["reached"] = benchmark::Counter(double(reached), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapStartToMainScreenFrame)->Unit(benchmark::kMillisecond);
