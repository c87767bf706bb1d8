// The UI's per-frame costs: collecting the quads of a full screen, and scrolling a long virtual
// list (items reused, filled by the item renderer).
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/DrawList.h"

namespace {

// Puts a window with a 10,000-row list on the GUI root and times work against it. Each benchmark
// builds its own Fixture before its timed loop, and the destructor afterwards clears the shared
// state it touched: root, packages, scene and resource roots. Setup and teardown therefore stay
// out of the figures.
struct Fixture {
    Fixture() {
        Screen::SetDrawableSize(750, 1334);
        Resources::SetRoots({MEGA_SOURCE_DIR "/tests/gui/fixtures", MEGA_ASSET_DIR});
        UIPackage::AddPackage("Test");
        window.SetContentPane(dynamic_cast<GComponent*>(UIPackage::CreateObject("Test", "Screen")));
        window.Show();
        list = window.contentPane()->GetChildAs<GList>("list");
        list->itemRenderer = [](int index, GObject* item) {
            dynamic_cast<GLabel*>(item)->SetTitle(index % 2 ? "odd row" : "even row");
        };
        list->SetNumItems(10000);
    }
    ~Fixture() {
        window.HideImmediately();
        GRoot::Destroy();
        UIPackage::RemoveAllPackages();
        Scene::I().Clear();
        Resources::ResetRoots();
    }
    Window window;
    GList* list = nullptr;
};

void BM_CollectScreenQuads(benchmark::State& state) {
    Fixture f;
    DrawList list;
    for (auto _ : state) {
        // Emptied on every pass so that the counter read after the loop holds one collection's
        // quads, not a running total.
        list.Clear();
        GRoot::I().CollectQuads(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = double(list.size());
}
BENCHMARK(BM_CollectScreenQuads);

void BM_FrameWithScrollingVirtualList(benchmark::State& state) {
    Fixture f;
    float pos = 0;
    for (auto _ : state) {
        pos += 37;
        // Going past the end starts again from the top: with a maxScroll of 100 the positions
        // would run 37, 74, 0, 37.
        if (pos > f.list->maxScroll()) pos = 0;
        f.list->SetScrollPos(pos);
        App::StepFrame(1.0 / 60);
    }
    state.counters["objects"] = double(GObjectCount());
}
BENCHMARK(BM_FrameWithScrollingVirtualList);

}  // namespace
