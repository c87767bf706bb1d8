/*
 * Checks that SkeletonPool lends skeleton objects by resource path and takes them back without any
 * trace of their last user. Get either reuses an idle object or makes a new one, and Recover
 * resets the object, detaches it and keeps it for the next Get. The tests compare object pointers
 * to tell reuse from creation.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonPool.h"
#include "skeleton/SkeletonFixture.h"

namespace {

constexpr const char* kPath = "ani/test/fixture";

class SkeletonPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("skeleton-pool-test-" + std::to_string(getpid()));
        WriteFixtureFiles(root_);
        Resources::SetRoots({root_});
    }
    void TearDown() override {
        // The pool is a member and outlives this method, so its idle objects are destroyed here,
        // before the scene and the caches are emptied.
        pool.DestroyIdle();
        Scene::I().Clear();
        SkeletonData::DropCache();
        Textures::DropAll();
        Resources::ResetRoots();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    SkeletonPool pool;
};

TEST_F(SkeletonPoolTest, HandsOutTheLastReturnedFirst) {
    GameObject* parent = GameObject::Create("monster");
    parent->SetLayer(9);
    GameObject* a = pool.Get(kPath, parent);
    GameObject* b = pool.Get(kPath, nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), kPath);
    EXPECT_EQ(a->parent(), parent);
    // Nothing here sets a layer on the skeleton itself, so the 9 must come from the parent given
    // to Get.
    EXPECT_EQ(a->layer(), 9);
    pool.Recover(a);
    pool.Recover(b);
    EXPECT_EQ(pool.Get(kPath, nullptr), b);
    EXPECT_EQ(pool.Get(kPath, nullptr), a);
    EXPECT_EQ(pool.Get("ani/test/missing", nullptr), nullptr);
}

TEST_F(SkeletonPoolTest, RecoveryResetsThePlaybackState) {
    GameObject* parent = GameObject::Create("building");
    GameObject* obj = pool.Get(kPath, parent);
    auto* anim = obj->GetComponent<SkeletonAnimation>();
    int calls = 0;
    anim->OnComplete([&](const std::string&) { ++calls; });
    anim->SetAnimation(0, "eased", false);
    // Each setting is moved away from its default, so that a reset which Recover leaves out shows
    // up below.
    anim->timeScale = 0.0f;
    anim->SetUnscaledTime(true);
    anim->SetEnabled(false);
    obj->SetLocalPosition({3, 4, 5});

    pool.Recover(obj);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_EQ(obj->localPosition(), Vector3{});
    EXPECT_EQ(anim->CurrentAnimation(0), "");
    EXPECT_EQ(anim->timeScale, 1.0f);
    EXPECT_FALSE(anim->unscaledTime());
    EXPECT_TRUE(anim->enabled());

    ASSERT_EQ(pool.Get(kPath, nullptr), obj);
    EXPECT_TRUE(obj->activeSelf());
    anim->SetAnimation(0, "eased", false);
    // 2 s is well past the 1 s of "eased", so a handler that survived recovery would be called
    // here.
    anim->Advance(2.0f);
    EXPECT_EQ(calls, 0);  // the last user's handler is gone
}

TEST_F(SkeletonPoolTest, DoubleReturnIsPooledOnceAndObjectsWithoutSkeletonAreDestroyed) {
    GameObject* obj = pool.Get(kPath, nullptr);
    // An inactive object must still be accepted, so being inactive cannot serve as the sign that
    // an object is already in the pool.
    obj->SetActive(false);  // hidden by its user before it is given back
    pool.Recover(obj);
    pool.Recover(obj);
    EXPECT_EQ(pool.IdleCount(kPath), 1u);
    EXPECT_EQ(pool.Get(kPath, nullptr), obj);
    EXPECT_NE(pool.Get(kPath, nullptr), obj);  // not handed out a second time

    GameObject* plain = GameObject::Create("plain");
    pool.Recover(plain);
    // The flag is read through the old pointer, so a destroyed object has to stay allocated at
    // least this long.
    EXPECT_TRUE(plain->destroyed());
}

}  // namespace
