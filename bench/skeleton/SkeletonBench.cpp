/*
 * Times a hundred animated skeletons in three ways: advancing them, advancing them and then
 * reading a pose from each, and collecting their quads for drawing. A bone chain and its looping
 * animation are built as JSON text and parsed once per benchmark, and the hundred components share
 * the result. Set-up stays outside the timed loops. Each benchmark ends by emptying the scene and
 * dropping the textures, so the next one starts with its own hundred.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kSkeletons = 100;
constexpr int kBones = 20;  // about a monster: body, head, limbs, tail, effects

// A 1 x 1 picture for the atlas page.
constexpr uint8_t kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
                            0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
                            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A chain of bones, one slot each, and a "run" keying rotate, translate and scale on every bone.
std::shared_ptr<const SkeletonData> MonsterLikeSkeleton() {
    using nlohmann::json;
    json desc = {{"bones", json::array({{{"name", "root"}}})}, {"slots", json::array()}, {"regions", json::object()}};
    json atlas = {{"page", "bench.png"}, {"width", 256}, {"height", 256}, {"regions", json::object()}};
    json bones = json::object();
    // Starts at 1 because the root is already in the list: 20 bones in all, but only 19 slots and
    // regions.
    for (int i = 1; i < kBones; ++i) {
        const std::string name = "b" + std::to_string(i);
        // b1 hangs from the root, b2 from b1 and so on down to b19, so a change in one bone
        // carries through all those below it.
        const std::string parent = i == 1 ? "root" : "b" + std::to_string(i - 1);
        desc["bones"].push_back({{"name", name}, {"parent", parent}, {"x", 10}, {"y", 5}});
        desc["slots"].push_back({{"name", name}, {"bone", name}, {"region", name}});
        desc["regions"][name] = {{"width", 30}, {"height", 20}};
        atlas["regions"][name] = {{"x", i * 8}, {"y", 0}, {"width", 30}, {"height", 20}};
        json rotate = json::array(), translate = json::array(), scale = json::array();
        // Five keys at 0, 0.15, 0.3, 0.45 and 0.6, the last one falling on the animation's
        // duration. The angle begins and ends at -15, so the rotation meets itself where the loop
        // restarts.
        for (int k = 0; k <= 4; ++k) {
            const float t = 0.15f * static_cast<float>(k);
            rotate.push_back({{"time", t}, {"angle", k % 2 ? 15 : -15}, {"curve", "smooth"}});
            translate.push_back({{"time", t}, {"x", k}, {"y", -k}});
            scale.push_back({{"time", t}, {"x", 1 + 0.1 * k}, {"y", 1}, {"curve", {0.25, 0, 0.75, 1}}});
        }
        bones[name] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
    }
    desc["animations"]["run"] = {{"duration", 0.6}, {"bones", bones}};
    std::string error;
    return SkeletonData::Parse(desc.dump(), atlas.dump(), "bench/skeleton", &error);
}

// The pointers are borrowed: the objects live in the scene and are valid only until it is cleared.
std::vector<SkeletonAnimation*> MakeSkeletons() {
    Textures::LoadFromMemory("bench/bench", kPng);
    auto data = MonsterLikeSkeleton();
    std::vector<SkeletonAnimation*> all;
    for (int i = 0; i < kSkeletons; ++i) {
        auto* a = GameObject::Create("s")->AddComponent<SkeletonAnimation>();
        a->SetSkeletonData(data);
        a->SetAnimation(0, "run", true);
        // Skeleton 20 starts at 0.2 and skeleton 75 at 0.75, which is 0.15 into the second loop.
        a->Advance(0.01f * static_cast<float>(i));  // spread over the loop
        all.push_back(a);
    }
    return all;
}

// A drawn frame reads every pose after advancing; a run without a window only advances.
void AdvanceHundredSkeletons(benchmark::State& state, bool readPose) {
    std::vector<SkeletonAnimation*> all = MakeSkeletons();
    for (auto _ : state) {
        for (SkeletonAnimation* a : all) {
            a->Advance(1.0f / 60.0f);
            // The last bone described is the end of the chain, so its world transform rests on
            // every bone above it.
            if (readPose) benchmark::DoNotOptimize(a->skeleton()->bones().back().world);
        }
    }
    // The total over all skeletons, roots included: 100 * 20 = 2000.
    state.counters["bones"] = kSkeletons * kBones;
    Scene::I().Clear();
    Textures::DropAll();
}

void BM_AdvanceAndPoseHundredSkeletons(benchmark::State& state) { AdvanceHundredSkeletons(state, true); }
BENCHMARK(BM_AdvanceAndPoseHundredSkeletons)->Unit(benchmark::kMicrosecond);

void BM_AdvanceHundredUndrawnSkeletons(benchmark::State& state) { AdvanceHundredSkeletons(state, false); }
BENCHMARK(BM_AdvanceHundredUndrawnSkeletons)->Unit(benchmark::kMicrosecond);

void BM_CollectHundredSkeletons(benchmark::State& state) {
    std::vector<SkeletonAnimation*> all = MakeSkeletons();
    DrawList list;
    for (auto _ : state) {
        // Without this the quads of every pass would add up, and the counter below would no longer
        // give one frame's worth.
        list.Clear();
        // Nothing advances in this loop, so each pass collects the same unchanged poses and
        // animation time stays out of the figure.
        for (SkeletonAnimation* a : all) a->renderer()->Collect(list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["quads"] = static_cast<double>(list.size());
    Scene::I().Clear();
    Textures::DropAll();
}
BENCHMARK(BM_CollectHundredSkeletons)->Unit(benchmark::kMicrosecond);

}  // namespace
