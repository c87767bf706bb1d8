#include <benchmark/benchmark.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"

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
  for (auto _ : state) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
  state.counters["tweens"] = static_cast<double>(Tweens::Count());
  Tweens::KillAll();
  Scene::I().Clear();
}
BENCHMARK(BM_StepTenThousandTweens)->Unit(benchmark::kMicrosecond);

// The steady state of short effects: a sequence built, played to its end and recycled each frame.
void BM_SequenceLifeCycle(benchmark::State& state) {
  Tweens::KillAll();
  float value = 0.0f;
  for (auto _ : state) {
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 0.01f))
        .AppendCallback([&] { value = 0.0f; });
    Tweens::Update(0.02f, 0.02f);
    Tweens::Update(0.02f, 0.02f);
  }
  Tweens::KillAll();
}
BENCHMARK(BM_SequenceLifeCycle);

}  // namespace
