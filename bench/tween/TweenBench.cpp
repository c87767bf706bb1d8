#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"

// Counts heap allocations, to show that recycled tweens and sequences allocate nothing.
// (GCC sees malloc inside the replaced operator new and free in delete as a mismatch.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kTweens = 10000;

// One frame of 10,000 live tweens: half float tweens through a setter, half object moves.
void BM_StepTenThousandTweens(benchmark::State& state) {
    Tweens::KillAll();
    std::vector<float> values(kTweens / 2, 0.0f);
    std::vector<GameObject*> objects;
    for (int i = 0; i < kTweens / 2; ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e9f).SetEase(Ease::OutQuad);
        GameObject* obj = GameObject::Create("b");
        objects.push_back(obj);
        Tweens::Move(obj, {5, 5, 0}, 1e9f).SetEase(Ease::OutBack);
    }
    const long before = gAllocations;
    for (auto _ : state) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(Tweens::Count());
    Tweens::KillAll();
    Scene::I().Clear();
}
BENCHMARK(BM_StepTenThousandTweens)->Unit(benchmark::kMicrosecond);

// The steady state of short effects: a sequence built, played to its end and recycled each frame.
void BM_SequenceLifeCycle(benchmark::State& state) {
    Tweens::KillAll();
    float value = 0.0f;
    long before = 0;
    bool warm = false;
    for (auto _ : state) {
        if (!warm) {  // the first pass grows the pool and the step list once
            warm = true;
            before = gAllocations;
        }
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 0.01f)).AppendCallback([&] {
            value = 0.0f;
        });
        Tweens::Update(0.02f, 0.02f);
        Tweens::Update(0.02f, 0.02f);
    }
    state.counters["allocs/iter"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
    Tweens::KillAll();
}
BENCHMARK(BM_SequenceLifeCycle);

}  // namespace
