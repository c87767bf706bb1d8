// The egg and city screens' frame costs for a player with every egg and city: one UI frame of
// the egg screen with three incubators counting down, one of the city list while it scrolls,
// and the city list's cell count after scrolling it end to end ten times (it must not grow).
#include <benchmark/benchmark.h>

#include "UiBenchFrame.h"
#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/Util.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/tween/Tweens.h"
#include "records/ServerTypes.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "ui/BattleAndRewardUI.h"
#include "ui/CityUI.h"
#include "ui/EggContainer.h"
#include "ui/EggUI.h"
#include "ui/UIManager.h"

using namespace UiBench;

namespace {

// Every egg and city, three incubators open and an egg counting down in each.
void SeedPlayer() {
    static bool done = false;
    if (done) return;
    done = true;
    Util::PinClock(*DateTime::Parse("2026-12-23T10:00:00"));
    FreshScene();
    LogIn("bench");
    NetUtils::SendGM("openAllEgg");
    NetUtils::SendGM("openAllCity");
    for (int i = 0; i < 2; ++i) NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::OpenPos), 0);
    for (int id : {4005, 4012, 4013}) NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Start), id);
    QEventMgr::I().Update();
}

}  // namespace

// One UI frame with the egg screen up and three incubators counting down, and its quads.
static void BM_EggScreenFrame(benchmark::State& state) {
    SeedPlayer();
    LoadUi();
    auto* win = dynamic_cast<EggUI*>(UIManager::I().ShowUI(UIId::Egg));
    StepUi(30);
    DrawList list;
    for (auto _ : state) {
        UiFrame();
        list.Clear();
        GRoot::I().CollectQuads(list);
        benchmark::DoNotOptimize(list.size());
    }
    int counting = 0;
    for (EggContainer* c : win->eggContainer) counting += c && c->page() != EggContainer::PAGE_EMPTY;
    state.counters["incubators"] = counting;
    state.counters["quads"] = double(list.size());
    DropUi();
}
BENCHMARK(BM_EggScreenFrame)->Unit(benchmark::kMicrosecond);

// One UI frame of the city screen while its list scrolls (a step per frame, back and forth).
static void BM_CityListScrollFrame(benchmark::State& state) {
    SeedPlayer();
    LoadUi();
    auto* win = dynamic_cast<CityUI*>(UIManager::I().ShowUI(UIId::City));
    StepUi(30);
    DrawList list;
    float pos = 0, step = 24;
    for (auto _ : state) {
        pos += step;
        if (pos < 0 || pos > win->list->maxScroll()) step = -step;
        win->list->SetScrollPos(pos);
        UiFrame();
        list.Clear();
        GRoot::I().CollectQuads(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["cells"] = double(win->cityList.size());
    DropUi();
}
BENCHMARK(BM_CityListScrollFrame)->Unit(benchmark::kMicrosecond);

// Ten scrolls from end to end: the remembered cells and the live UI objects before and after.
static void BM_CityListTenScrolls(benchmark::State& state) {
    SeedPlayer();
    LoadUi();
    auto* win = dynamic_cast<CityUI*>(UIManager::I().ShowUI(UIId::City));
    StepUi(30);
    auto scrollEndToEnd = [win] {
        for (float pos = 0; pos <= win->list->maxScroll(); pos += 24) {
            win->list->SetScrollPos(pos);
            UiFrame();
        }
        win->list->ScrollToTop();
        UiFrame();
    };
    // Two passes first: the list's measuring item joins its pool and becomes a cell on the second.
    scrollEndToEnd();
    scrollEndToEnd();
    const double cellsBefore = double(win->cityList.size());
    const double objectsBefore = double(GObjectCount());
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) scrollEndToEnd();
    state.counters["cells_before"] = cellsBefore;
    state.counters["cells_after"] = double(win->cityList.size());
    state.counters["objects_before"] = objectsBefore;
    state.counters["objects_after"] = double(GObjectCount());
    DropUi();
}
BENCHMARK(BM_CityListTenScrolls)->Unit(benchmark::kMillisecond);
