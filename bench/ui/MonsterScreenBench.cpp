// The monster screen with all sixteen monsters owned: opening it from fresh packages (cold) and
// again once built (warm), one UI frame while its list scrolls, and the list's row objects after
// scrolling it end to end ten times (they must not grow).
#include <benchmark/benchmark.h>

#include "UiBenchFrame.h"
#include "client/NetUtils.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "table/DataCache.h"
#include "ui/BottomList.h"

namespace {

using UiBench::DropUi;
using UiBench::LoadUi;
using UiBench::UiFrame;

// Once per process: a player who owns every monster.
void FreshWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    UiBench::FreshScene();
    UiBench::LogIn("bench");
    NetUtils::SendGM("openAllMonster");
    QEventMgr::I().Update();
}

GList* MonsterList() {
    auto* list = dynamic_cast<BottomList*>(UIManager::I().GetUI(UIId::Monster)->GetChildByName("bottomList"));
    return list ? list->List() : nullptr;
}

}  // namespace

// Cold: fresh packages; the screen builds its content, its list rows and the monster's skeleton.
static void BM_OpenMonsterScreenCold(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    UIManager::I().ShowUI(UIId::Monster);  // untimed: the process's font and texture caches fill once
    DropUi();
    for (auto _ : state) {
        LoadUi();
        benchmark::DoNotOptimize(UIManager::I().ShowUI(UIId::Monster));
        state.PauseTiming();
        DropUi();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMonsterScreenCold)->Unit(benchmark::kMillisecond);

// Warm: built and hidden; opening it again refreshes the list and the selected monster.
static void BM_OpenMonsterScreenWarm(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    UiBench::TimeWarmShows(state, UIId::Monster);
    DropUi();
}
BENCHMARK(BM_OpenMonsterScreenWarm)->Unit(benchmark::kMicrosecond);

// One UI frame while the list scrolls a little each frame (back to the top at the end), with
// its quads collected for drawing.
static void BM_MonsterScreenFrameWhileScrolling(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    UIManager::I().ShowUI(UIId::Monster);
    for (int i = 0; i < 60; ++i) UiFrame();
    GList* list = MonsterList();
    DrawList quads;
    float pos = 0;
    for (auto _ : state) {
        pos = pos + 7 > list->maxScroll() ? 0 : pos + 7;
        list->SetScrollPos(pos);
        UiFrame();
        quads.Clear();
        GRoot::I().CollectQuads(quads);
        benchmark::DoNotOptimize(quads.size());
    }
    state.counters["quads"] = double(quads.size());
    DropUi();
}
BENCHMARK(BM_MonsterScreenFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

// Scrolling the list end to end ten times, refreshing it on the way as a property change does:
// the row objects (in view and pooled) before and after, and the live UI objects.
static void BM_MonsterListRowsAfterTenScrolls(benchmark::State& state) {
    FreshWorld();
    LoadUi();
    UIManager::I().ShowUI(UIId::Monster);
    for (int i = 0; i < 60; ++i) UiFrame();
    GList* list = MonsterList();
    auto* bottom = dynamic_cast<BottomList*>(UIManager::I().GetUI(UIId::Monster)->GetChildByName("bottomList"));
    auto rows = [list] { return double(list->numChildren()) + double(list->poolSize()); };
    auto endToEnd = [&] {
        for (float p = 0; p <= list->maxScroll(); p += 20) {
            list->SetScrollPos(p);
            bottom->UpdateList(UIId::Monster, 0);
            UiFrame();
        }
        for (float p = list->maxScroll(); p >= 0; p -= 20) {
            list->SetScrollPos(p);
            UiFrame();
        }
    };
    endToEnd();
    const double before = rows();
    const double objects = double(GObjectCount());
    for (auto _ : state)
        for (int i = 0; i < 10; ++i) endToEnd();
    state.counters["rowsBefore"] = before;
    state.counters["rowsAfter"] = rows();
    state.counters["objectsGrown"] = double(GObjectCount()) - objects;
    DropUi();
}
BENCHMARK(BM_MonsterListRowsAfterTenScrolls)->Unit(benchmark::kMillisecond)->Iterations(1);
