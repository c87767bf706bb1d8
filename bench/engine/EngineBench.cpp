#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// The player's whole record is saved after every request; 20 KB is a generous record.
void BM_SettingsWrite20KB(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("settings-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    SettingsStore store;
    store.Open(dir / SettingsStore::kFileName);
    std::string record(20 * 1024, 'r');
    for (auto _ : state) {
        record[static_cast<size_t>(state.iterations()) % record.size()] ^= 1;
        benchmark::DoNotOptimize(store.SetText("megastompers_data_key", record));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(record.size()));
    store.Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SettingsWrite20KB)->Unit(benchmark::kMicrosecond);

// Most of a city stands still; the tenth that moves stands for drops, effects and the monster.
struct Building : Behaviour {
    bool moves = false;
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        if (moves) gameObject()->SetLocalRotation(phase * 90);
    }
};

// A city's worth of objects: 50 stages of 39 buildings, each with a behaviour. One frame is the
// engine's frame (time, Start/Update, routines, end of frame) plus every building's world
// position, as a renderer asks for it.
void BM_SceneFrame2000Objects(benchmark::State& state) {
    Scene::I().Clear();
    Routines::Clear();
    Time::Reset();
    for (int s = 0; s < 50; ++s) {
        GameObject* stage = GameObject::Create("stage" + std::to_string(s));
        stage->SetLocalPosition({0, float(s) * 4, 0});
        for (int b = 0; b < 39; ++b) {
            GameObject* building = GameObject::Create("building", stage);
            building->SetLocalPosition({float(b % 13) * 0.23f, float(b / 13) * 0.23f, 0.01f * b});
            building->AddComponent<Building>()->moves = b % 10 == 0;
        }
    }
    for (auto _ : state) {
        App::StepFrame(1.0 / 30);
        float sum = 0;
        GameObject* root = Scene::I().root();
        for (size_t i = 0; i < root->childCount(); ++i) {
            GameObject* stage = root->GetChild(i);
            for (size_t j = 0; j < stage->childCount(); ++j) sum += stage->GetChild(j)->position().x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = double(Scene::I().objectCount());
    Scene::I().Clear();
}
BENCHMARK(BM_SceneFrame2000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace
