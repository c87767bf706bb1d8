// Dispatching and delivering one frame's worth of 10,000 events: the game's busiest moments queue
// a few hundred, so this is the headroom of the event path.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/QEventMgr.h"
#include "core/StrFormat.h"

namespace {

struct Listener {
    long long sum = 0;
    void OnEvent() { ++sum; }
    void OnData(const QEventArgPtr& data) {
        if (const int* v = QEventValue<int>(data)) sum += *v;
    }
};

// 10,000 events over `types` event types, each type heard by `listeners` targets.
void DispatchAndDeliver(benchmark::State& state) {
    const int types = static_cast<int>(state.range(0));
    const int listeners = static_cast<int>(state.range(1));
    QEventMgr& mgr = QEventMgr::I();
    mgr.removeAllEvent();
    std::vector<std::string> names;
    for (int t = 0; t < types; ++t) names.push_back("Event" + std::to_string(t));
    std::vector<Listener> targets(static_cast<std::size_t>(listeners));
    for (const auto& name : names)
        for (auto& l : targets) {
            mgr.addEvent(name, &l, QBind(&l, &Listener::OnEvent));
            mgr.addEvent(name, &l, QBind(&l, &Listener::OnData));
        }
    QEventArgPtr payload = MakeEventArg(1);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) mgr.dispatchEvent(names[static_cast<std::size_t>(i % types)], payload);
        mgr.Update();
    }
    benchmark::DoNotOptimize(targets[0].sum);
    state.SetItemsProcessed(state.iterations() * 10000);
    mgr.removeAllEvent();
}
BENCHMARK(DispatchAndDeliver)->Args({20, 1})->Args({20, 3})->Args({200, 3})->Unit(benchmark::kMicrosecond);

// Events nobody listens to (the server console's unheard names) cost only the queue.
void DispatchUnheard(benchmark::State& state) {
    QEventMgr& mgr = QEventMgr::I();
    mgr.removeAllEvent();
    Listener l;
    mgr.addEvent("Heard", &l, QBind(&l, &Listener::OnEvent));
    const std::string name = "NetPropChange";
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) mgr.dispatchEvent(name);
        mgr.Update();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    mgr.removeAllEvent();
}
BENCHMARK(DispatchUnheard)->Unit(benchmark::kMicrosecond);

// One log-line's formatting, the other hot path of the framework.
void FormatLogLine(benchmark::State& state) {
    for (auto _ : state) {
        std::string line = StrFormat("city {0} gold {1} time {2:0.00} at {3:D2}:{4:D2}", 3, 123456, 12.3456, 7, 5);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(FormatLogLine);

}  // namespace
