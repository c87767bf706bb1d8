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
void BM_SettingsWrite20KB(benchmark::State& state)
{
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

struct Spinner : Behaviour {
    void Update() override
    {
        GameObject* o = gameObject();
        o->SetLocalRotation(o->localRotation() + 90 * Time::deltaTime());
    }
};

// A city's worth of objects: 50 stages of 40 buildings, each building a behaviour; one frame is the
// scene's Start/Update pass, the routine phase and the end of frame, plus every world position.
void BM_SceneFrame2000Objects(benchmark::State& state)
{
    Scene::I().Clear();
    Routines::Clear();
    Time::Reset();
    for (int s = 0; s < 50; ++s) {
        GameObject* stage = GameObject::Create("stage" + std::to_string(s));
        stage->SetLocalPosition({0, float(s) * 4, 0});
        for (int b = 0; b < 39; ++b) {
            GameObject* building = GameObject::Create("building", stage);
            building->SetLocalPosition({float(b % 13) * 0.23f, float(b / 13) * 0.23f, 0.01f * b});
            building->AddComponent<Spinner>();
        }
    }
    for (auto _ : state) {
        App::StepFrame(1.0 / 30);
        float sum = 0;
        GameObject* root = Scene::I().root();
        for (size_t i = 0; i < root->childCount(); ++i) {
            GameObject* stage = root->GetChild(i);
            for (size_t j = 0; j < stage->childCount(); ++j)
                sum += stage->GetChild(j)->position().x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["objects"] = double(Scene::I().objectCount());
    Scene::I().Clear();
}
BENCHMARK(BM_SceneFrame2000Objects)->Unit(benchmark::kMicrosecond);
}  // namespace
