// The full busy frame: 2,000 sprites and 20 skeletons of 20 slots, headless and on GL. It lives
// here because this program links the skeleton runtime. Also: a cached resource lookup, which
// the audio manager and the pools make many times a run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../render/AllocationCounter.h"
#include "../render/FrameScene.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/ResMgr.h"

namespace {

constexpr int kSkeletons = 20;
constexpr int kSlots = 20;

std::shared_ptr<const SkeletonData> BenchSkeleton() {
    using nlohmann::json;
    json desc = {{"bones", json::array({{{"name", "root"}}})}, {"slots", json::array()}, {"regions", json::object()}};
    json atlas = {{"page", "page.png"}, {"width", 256}, {"height", 256}, {"regions", json::object()}};
    json bones = json::object();
    for (int i = 1; i <= kSlots; ++i) {
        const std::string name = "b" + std::to_string(i);
        desc["bones"].push_back({{"name", name}, {"parent", i == 1 ? "root" : "b" + std::to_string(i - 1)}, {"y", 6}});
        desc["slots"].push_back({{"name", name}, {"bone", name}, {"region", name}});
        desc["regions"][name] = {{"width", 40}, {"height", 30}};
        atlas["regions"][name] = {{"x", (i % 8) * 32}, {"y", (i / 8) * 32}, {"width", 30}, {"height", 30}};
        bones[name] = {{"rotate", json::array({{{"time", 0}, {"angle", -10}}, {{"time", 0.3}, {"angle", 10}}})}};
    }
    desc["animations"]["run"] = {{"duration", 0.6}, {"bones", bones}};
    std::string error;
    return SkeletonData::Parse(desc.dump(), atlas.dump(), "bench/monster", &error);
}

void BuildSpritesAndSkeletons() {
    frame_scene::BuildSprites();
    frame_scene::LoadPicture("bench/page", 256, 256);
    auto data = BenchSkeleton();
    for (int s = 0; s < kSkeletons; ++s) {
        GameObject* obj = GameObject::Create("monster");
        obj->SetLocalPosition({frame_scene::Spread(s, 4) * 6 - 3, frame_scene::Spread(s, 5) * 10 - 5, 1});
        auto* anim = obj->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(data);
        anim->SetAnimation(0, "run", true);
        anim->renderer()->sortingOrder = 29801;
    }
}

void BM_FullFrameHeadless(benchmark::State& state) {
    frame_scene::Headless(state, BuildSpritesAndSkeletons, AllocationCount);
}
BENCHMARK(BM_FullFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_FullFrameGl(benchmark::State& state) { frame_scene::OnGl(state, BuildSpritesAndSkeletons, AllocationCount); }
BENCHMARK(BM_FullFrameGl)->Unit(benchmark::kMillisecond);

// A hit of the path cache (letter case folded), and a miss, which is looked for on disk each time
// because failures are not cached.
void BM_AssetLookup(benchmark::State& state) {
    const bool hit = state.range(0) == 1;
    const auto dir = std::filesystem::temp_directory_path() / "bench_res_assets";
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "Table.json") << R"({"list": []})";
    Resources::SetRoots({dir});
    ResMgr::I().LoadAssetSync<TextAsset>(hit ? "data/Table" : "data/none");
    const std::string path = hit ? "Data/TABLE" : "data/none";
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        benchmark::DoNotOptimize(ResMgr::I().LoadAssetSync<TextAsset>(path));
        allocations += AllocationCount() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    ResMgr::I().Reset();
    Resources::ResetRoots();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AssetLookup)->Arg(1)->Arg(0);

}  // namespace
