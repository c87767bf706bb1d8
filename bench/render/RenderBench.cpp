// One drawn frame of 2,000 sprites, headless and on GL. The frame with skeletons as well is in
// bench/res, whose program links the skeleton runtime.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "FrameScene.h"

namespace {

void BM_SpriteFrameHeadless(benchmark::State& state) {
    frame_scene::Headless(state, frame_scene::BuildSprites, AllocationCount);
}
BENCHMARK(BM_SpriteFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_SpriteFrameGl(benchmark::State& state) { frame_scene::OnGl(state, frame_scene::BuildSprites, AllocationCount); }
BENCHMARK(BM_SpriteFrameGl)->Unit(benchmark::kMillisecond);

}  // namespace
