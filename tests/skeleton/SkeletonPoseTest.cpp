/*
 * Checks the parser and the pose arithmetic alone, with no scene or files: the fixture's texts go
 * straight into SkeletonData::Parse, and a Skeleton is posed from the result. The eager route is
 * setup pose, Apply, UpdateWorldTransforms, then reading; a bone's own rotation and scale can be
 * read before the world update, its origin only after it. The last test takes the deferred route,
 * where layers are queued and the pose is worked out when it is read, and expects the same pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "skeleton/SkeletonFixture.h"

namespace {

std::shared_ptr<const SkeletonData> Fixture() {
    std::string error;
    auto data = SkeletonData::Parse(kFixtureSkeleton, kFixtureAtlas, "ani/test/fixture", &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Sends the zero vector through the bone's world transform, which gives the bone's origin in
// skeleton space. The index is used as found, so the name must be one of the fixture's bones.
Vector3 BoneOrigin(const Skeleton& s, const char* bone) {
    return s.bones()[static_cast<size_t>(s.data().FindBone(bone))].world.Apply({});
}

// Compares x and y only; z plays no part in these poses.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(SkeletonDataTest, ParsesBonesSlotsAtlasAndPagePath) {
    auto data = Fixture();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->pagePath, "ani/test/fixture");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->slots[1].color, Color::White());  // colour missing: white
    const RegionData& b = data->regions[static_cast<size_t>(data->FindRegion("b"))];
    EXPECT_TRUE(b.inAtlas);
    // Pixels over page size: 32 / 64 and 16 / 32 for the corner, then the size. The y is taken as
    // the atlas gives it, with no flip.
    EXPECT_EQ(b.uv, (Rect{0.5f, 0.5f, 10.0f / 64.0f, 10.0f / 32.0f}));
    ASSERT_TRUE(data->FindAnimation("wave"));
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->bones[0].rotate[0].time, 0.0f);  // keys sorted
}

TEST(SkeletonDataTest, MalformedInputIsRefusedWithAReason) {
    // After the parent order come an animated bone that does not exist, a colour that is not hex
    // digits, an unknown curve name, a slot region that is not described, and JSON that is cut
    // short. All must fail with a message, not just a null result.
    const std::string cases[] = {
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",  // parent after child
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"ghost": {}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": "wobbly"}]}}}}})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "region": "nowhere"}]})",
        R"({"bones": [)",
    };
    for (const std::string& desc : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonData::Parse(desc, kFixtureAtlas, "p", &error)) << desc;
        EXPECT_FALSE(error.empty()) << desc;
    }
}

TEST(SkeletonPoseTest, ChannelsAtKeyTimes) {
    Skeleton s(Fixture());
    const SkeletonAnimationData& wave = *s.data().FindAnimation("wave");
    struct Case {
        float time;
        Vector3 hand;     // hand origin in skeleton space
        float handScale;  // smooth curve
        float red;        // arm slot colour
        const char* armRegion;
    };
    // At 0.25 s the arm stands at x 10, turned by 22.5 degrees, and the hand lies 20 along it. The
    // smooth curve gives 3 x 0.0625 - 2 x 0.015625 = 0.15625 of the way from 1 to 3, hence 1.3125.
    const Case cases[] = {
        {0.0f, {30, 0, 0}, 1.0f, 1.0f, "a"},
        // Stepped translate holds (0, 0) until its next key; rotation is halfway.
        {0.25f, {10 + 20 * 0.9238795f, 20 * 0.3826834f, 0}, 1.3125f, 0.75f, "a"},
        {0.5f, {15 + 20 * 0.7071068f, 20 * 0.7071068f, 0}, 2.0f, 0.5f, "b"},
        {1.0f, {15, 20, 0}, 3.0f, 0.0f, "b"},
        {7.0f, {15, 20, 0}, 3.0f, 0.0f, "b"},  // past the end the last keys hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // "wave" has no region key before 0.5 s, so until then the arm shows whatever region it
        // had. Starting from the setup pose makes that "a" and keeps the cases independent of
        // their order.
        s.SetToSetupPose();
        s.Apply(wave, c.time);
        s.UpdateWorldTransforms();
        ExpectNear(BoneOrigin(s, "hand"), c.hand);
        EXPECT_NEAR(s.bones()[2].scaleX, c.handScale, 1e-4f);
        EXPECT_NEAR(s.slots()[0].color.r, c.red, 1e-4f);
        EXPECT_EQ(s.slots()[0].region, s.data().FindRegion(c.armRegion));
    }
}

TEST(SkeletonPoseTest, BezierCurveAndSetupPoseReset) {
    Skeleton s(Fixture());
    s.Apply(*s.data().FindAnimation("eased"), 0.5f);
    EXPECT_NEAR(s.bones()[1].rotation, 50.0f, 0.01f);  // symmetric curve: halfway at half time
    s.Apply(*s.data().FindAnimation("eased"), 0.25f);
    // A linear curve would give exactly 25 at a quarter of the time.
    EXPECT_LT(s.bones()[1].rotation, 25.0f);  // slow start
    s.SetToSetupPose();
    s.UpdateWorldTransforms();
    EXPECT_EQ(s.bones()[1].rotation, 0.0f);
    ExpectNear(BoneOrigin(s, "hand"), {30, 0, 0});
}

TEST(SkeletonPoseTest, DeferredPoseMatchesTheEagerOneWhenRead) {
    Skeleton eager(Fixture());
    Skeleton later(Fixture());
    const SkeletonAnimationData& wave = *eager.data().FindAnimation("wave");
    const SkeletonAnimationData& eased = *eager.data().FindAnimation("eased");
    eager.SetToSetupPose();
    eager.Apply(wave, 0.25f);
    eager.Apply(eased, 0.4f);  // layers in order: the later one wins the arm
    eager.UpdateWorldTransforms();
    const auto poseBoth = [&] {
        later.PoseLater();
        // Only queues the layer: animation, time and whether it loops. "wave" lasts 1 s, so the
        // looping 1.25 becomes the 0.25 that the eager skeleton applied.
        later.AddLayer({&wave, 1.25f, true});  // wraps to 0.25
        later.AddLayer({&eased, 0.4f, false});
    };
    poseBoth();
    for (size_t i = 0; i < eager.bones().size(); ++i) {
        // No world update is called on `later`; reading bones() has to bring the pose up to date.
        // Rotations can be compared exactly because 1.25 - 1 has no rounding error in a float.
        EXPECT_EQ(later.bones()[i].rotation, eager.bones()[i].rotation) << i;
        ExpectNear(later.bones()[i].world.Apply({}), eager.bones()[i].world.Apply({}));
    }
    EXPECT_EQ(later.slots()[0].region, eager.slots()[0].region);

    // A direct call builds on the waiting pose; the setup pose replaces it.
    later.PoseLater();
    later.AddLayer({&wave, 7.0f, false});  // holds its last frame
    // Apply must first work out the queued layer and then add its own. The hand's scale of 3 can
    // only come from the last frame of "wave", and the arm's 50 only from "eased" at half time.
    later.Apply(eased, 0.5f);
    EXPECT_NEAR(later.bones()[1].rotation, 50.0f, 0.01f);
    EXPECT_NEAR(later.bones()[2].scaleX, 3.0f, 1e-4f);
    poseBoth();
    // The queued layers must be dropped here. If they were still waiting, the read below would
    // pose the arm again and give a rotation other than 0.
    later.SetToSetupPose();
    later.UpdateWorldTransforms();
    EXPECT_EQ(later.bones()[1].rotation, 0.0f);
}

}  // namespace
