/*
 * Plays the small fixture skeleton through the SkeletonAnimation component and checks what its
 * user can observe: bone rotation, the current track's name, completion calls and the quads drawn.
 * SetUp writes the fixture to a temporary folder and points Resources at it, so skeletons load by
 * resource path. Most tests step a component by hand with Advance; only the pause test goes
 * through Time and Scene, because enabling and time scale matter there. The arm's rotation serves
 * as a clock, since "wave" turns it linearly by 90 degrees per second.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonFixture.h"

namespace {

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("skeleton-test-" + std::to_string(::getpid()));  // tests run side by side
        WriteFixtureFiles(root_);
        Resources::SetRoots({root_});
        Time::Reset();
    }
    // The scene, the caches, the resource roots and the clock are static, so whatever a test
    // leaves in them would reach the next one. The pause test, for example, ends with a time scale
    // of 0.
    void TearDown() override {
        Scene::I().Clear();
        SkeletonData::DropCache();
        Textures::DropAll();
        Resources::ResetRoots();
        Time::Reset();
        std::filesystem::remove_all(root_);
    }
    // Each skeleton made here reports to the same `completed` list, so a test that uses two in
    // turn has to clear the list in between.
    SkeletonAnimation* NewSkeleton() {
        auto* anim = GameObject::Create("skeleton")->AddComponent<SkeletonAnimation>();
        EXPECT_TRUE(anim->SetSkeleton("ani/test/fixture"));
        anim->OnComplete([this](const std::string& name) { completed.push_back(name); });
        return anim;
    }
    // One frame of the engine loop: time, then every behaviour.
    static void Frame(double seconds) {
        Time::BeginFrame(seconds);
        Scene::I().Update();
    }
    // Bone 1 is the arm, as the fixture lists root, arm, hand. The value is the bone's own
    // rotation in degrees.
    static float ArmRotation(const SkeletonAnimation* a) { return a->skeleton()->bones()[1].rotation; }

    std::filesystem::path root_;
    std::vector<std::string> completed;
};

TEST_F(SkeletonAnimationTest, LoadsOncePerPathAndRefusesUnknownNames) {
    // This compares pointers: the second load must return the very same object, not an equal one.
    EXPECT_EQ(SkeletonData::Load("ani/test/fixture"), SkeletonData::Load("ani/test/fixture"));
    EXPECT_EQ(SkeletonData::Load("ani/test/missing"), nullptr);
    SkeletonAnimation* a = NewSkeleton();
    ASSERT_TRUE(a->SetAnimation(0, "wave", true));
    EXPECT_FALSE(a->SetAnimation(0, "no-such-animation", false));
    EXPECT_EQ(a->CurrentAnimation(0), "wave");  // the track kept what it had
}

TEST_F(SkeletonAnimationTest, LoopingFiresEachPassAndOneShotHoldsItsLastFrame) {
    SkeletonAnimation* loop = NewSkeleton();
    loop->SetAnimation(0, "wave", true);
    for (int i = 0; i < 5; ++i) loop->Advance(0.5f);  // 2.5 s: two passes ended
    EXPECT_EQ(completed, (std::vector<std::string>{"wave", "wave"}));
    // 2.5 s in a 1 s loop leaves 0.5 s of the third pass, so 0.5 x 90 = 45 degrees.
    EXPECT_NEAR(ArmRotation(loop), 45.0f, 1e-3f);

    completed.clear();
    SkeletonAnimation* once = NewSkeleton();
    once->SetAnimation(0, "eased", false);
    // At double speed each 0.6 s step counts as 1.2 s, so the first step already passes the 1 s
    // end. The two further steps must neither report the end again nor move the arm from its last
    // key at 100.
    once->timeScale = 2.0f;
    once->Advance(0.6f);
    once->Advance(0.6f);
    once->Advance(0.6f);
    EXPECT_EQ(completed, (std::vector<std::string>{"eased"}));
    EXPECT_FLOAT_EQ(ArmRotation(once), 100.0f);
}

TEST_F(SkeletonAnimationTest, CompletionHandlerMayStartTheNextAnimation) {
    SkeletonAnimation* a = NewSkeleton();
    // The list must end up with each name once, so this handler has to replace the one NewSkeleton
    // set, which pushes to the same list. It also changes the track from inside Advance, which
    // must not overwrite the new track when the handler returns.
    a->OnComplete([&](const std::string& name) {
        completed.push_back(name);
        if (name == "eased") a->SetAnimation(0, "wave", false);
    });
    a->SetAnimation(0, "eased", false);
    // Exactly the duration: reaching the end counts as completing, without going past it.
    a->Advance(1.0f);
    EXPECT_EQ(a->CurrentAnimation(0), "wave");
    EXPECT_EQ(ArmRotation(a), 0.0f);  // the new animation's first frame
    a->Advance(1.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"eased", "wave"}));
}

TEST_F(SkeletonAnimationTest, DisabledKeepsItsPoseAndPausedGameFreezesScaledOnly) {
    SkeletonAnimation* scaled = NewSkeleton();
    SkeletonAnimation* real = NewSkeleton();
    real->SetUnscaledTime(true);
    scaled->SetAnimation(0, "wave", true);
    real->SetAnimation(0, "wave", true);
    Frame(0.25);  // Start runs with the first Update
    EXPECT_NEAR(ArmRotation(scaled), 22.5f, 1e-3f);

    scaled->SetEnabled(false);
    Frame(0.25);
    EXPECT_NEAR(ArmRotation(scaled), 22.5f, 1e-3f);  // frozen where it was, still shown
    scaled->SetEnabled(true);

    // Enabled again but with time stopped, the scaled skeleton stays at its first 0.25 s. The
    // unscaled one has had three frames by then: 0.75 x 90 = 67.5 degrees.
    Time::SetTimeScale(0.0f);
    Frame(0.25);
    EXPECT_NEAR(ArmRotation(scaled), 22.5f, 1e-3f);
    EXPECT_NEAR(ArmRotation(real), 67.5f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ClearTracksKeepsPoseAndSetupPoseResets) {
    SkeletonAnimation* a = NewSkeleton();
    a->SetAnimation(0, "wave", true);
    a->Advance(0.5f);
    // With no track left, the next 0.5 s has nothing to play, so "wave" never reaches its end and
    // no completion is reported. The pose goes back only on the explicit SetToSetupPose.
    a->ClearTracks();
    a->Advance(0.5f);
    EXPECT_NEAR(ArmRotation(a), 45.0f, 1e-3f);
    EXPECT_EQ(a->CurrentAnimation(0), "");
    a->SetToSetupPose();
    EXPECT_EQ(ArmRotation(a), 0.0f);
    EXPECT_TRUE(completed.empty());
}

TEST_F(SkeletonAnimationTest, ACopyPlaysAndDrawsItsOwnPose) {
    SkeletonAnimation* a = NewSkeleton();
    a->SetAnimation(0, "wave", true);
    a->Advance(0.5f);
    GameObject* copyObj = a->gameObject()->Clone();
    auto* copy = copyObj->GetComponent<SkeletonAnimation>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CurrentAnimation(0), "wave");
    // The copy carries on from the 0.5 s it was cloned at, reaching 0.75 s, while the source stays
    // at 45 degrees. A pose shared between the two would move both.
    copy->Advance(0.25f);
    EXPECT_NEAR(ArmRotation(copy), 67.5f, 1e-3f);
    EXPECT_NEAR(ArmRotation(a), 45.0f, 1e-3f);
    ASSERT_EQ(copyObj->componentCount(), 2u);  // the copied renderer, not a second one
    DrawList list;
    copy->renderer()->Collect(list);
    a->renderer()->Collect(list);
    // Each Collect appends two quads, so item 0 is the copy's arm and item 2 the source's arm.
    EXPECT_NE(list.Items()[0].vertices[2].x, list.Items()[2].vertices[2].x);
}

TEST_F(SkeletonAnimationTest, SubmitsOneQuadPerShownSlotWithTintAndOrder) {
    SkeletonAnimation* a = NewSkeleton();
    a->gameObject()->SetLocalPosition({1, 2, 0.5f});
    SkeletonRenderer* r = a->renderer();
    ASSERT_NE(r, nullptr);
    r->sortingOrder = 29801;
    r->SetColor("_Color", Color{1, 1, 1, 0.5f});
    DrawList list;
    r->Collect(list);
    ASSERT_EQ(list.size(), 2u);  // slot order: arm, then hand
    const DrawItem& arm = list.Items()[0];
    EXPECT_EQ(arm.sortingOrder, 29801);
    EXPECT_FLOAT_EQ(arm.z, 0.5f);
    // The alpha sits in the top byte: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_EQ(arm.vertices[0].color >> 24, 128u);
    // Region "a" is 20 x 10 px centred 5 px along the arm bone at x = 10 px: 100 px per unit.
    EXPECT_NEAR(arm.vertices[0].x, 1.05f, 1e-5f);
    EXPECT_NEAR(arm.vertices[0].y, 1.95f, 1e-5f);
    // In pixels the region's centre is at 10 + 5 = 15 and its half width is 10, so it spans 5 to
    // 25, or 0.05 to 0.25 units from the object's x of 1. Vertices 0 and 2 are opposite corners.
    EXPECT_NEAR(arm.vertices[2].x, 1.25f, 1e-5f);
    EXPECT_NEAR(arm.vertices[2].y, 2.05f, 1e-5f);
    EXPECT_FLOAT_EQ(arm.vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(arm.vertices[2].u, 20.0f / 64.0f);

    a->SetAnimation(0, "wave", false);
    a->Advance(0.5f);  // the arm slot swapped to region "b"
    list.Clear();
    r->Collect(list);
    // Region "b" starts at pixel 32 of the 64 pixel wide page, so u is 0.5.
    EXPECT_FLOAT_EQ(list.Items()[0].vertices[0].u, 0.5f);
}

}  // namespace
