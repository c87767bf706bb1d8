/*
 * Checks two pools with opposite orders. QPool copies a template object, keeps idle copies
 * inactive under its root and hands them out oldest first; QClassPool keeps plain objects by type
 * and hands out the latest one first. Both ignore an object given back a second time, since two
 * users would otherwise get the same one. Scene objects are cleared after each QPool test, and the
 * static class pools are emptied before and after each of theirs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QClassPool.h"
#include "core/QPool.h"
#include "core/TypeName.h"
#include "engine/Scene.h"

namespace {

class QPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefab = GameObject::Create("template");
        // The template is inactive, so an active copy shows that the pool switched it on. The
        // child shows that a copy takes the whole tree along.
        prefab->SetActive(false);
        GameObject::Create("child", prefab);
        parent = GameObject::Create("pools");
    }
    void TearDown() override { Scene::I().Clear(); }
    GameObject* prefab = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(QPoolTest, GetOnAnEmptyPoolMakesAMarkedActiveCopy) {
    QPool pool("Prefabs/effect/explode", prefab, parent);
    EXPECT_EQ(pool.root()->name(), "Prefabs/effect/explode");
    EXPECT_EQ(pool.root()->parent(), parent);
    GameObject* copy = pool.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "explode");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NE(copy->Find("child"), nullptr);
    ASSERT_NE(copy->GetComponent<QPoolable>(), nullptr);
    // The copy is named after the last part of the path only, so the component keeps the full one.
    EXPECT_EQ(copy->GetComponent<QPoolable>()->path, "Prefabs/effect/explode");
    EXPECT_EQ(QPool("plain", prefab, nullptr).name(), "plain");
}

TEST_F(QPoolTest, CopiesComeBackInTheOrderTheyWereGivenBack) {
    QPool pool("p/coin", prefab, parent);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* c = pool.Get();
    // Given back as b, c, a, they come out again in that order, not in the order they were made.
    for (GameObject* o : {b, c, a}) pool.Recovery(o->GetComponent<QPoolable>());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->parent(), pool.root());
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(QPoolTest, GivingBackTwiceStoresOnce) {
    QPool pool("p/coin", prefab, parent);
    GameObject* a = pool.Get();
    pool.Recovery(a->GetComponent<QPoolable>());
    // A second return is ignored, and so is null, so one idle copy remains.
    pool.Recovery(a->GetComponent<QPoolable>());
    pool.Recovery(nullptr);
    EXPECT_EQ(pool.idleCount(), 1u);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_NE(pool.Get(), a);  // two users never share a copy
}

TEST_F(QPoolTest, PreloadFillsUpToTheCount) {
    QPool pool("p/coin", prefab, parent);
    pool.Recovery(pool.Get()->GetComponent<QPoolable>());
    pool.Recovery(pool.Get()->GetComponent<QPoolable>());
    ASSERT_EQ(pool.idleCount(), 1u);  // the second Get reused the first copy
    pool.Recovery(pool.Get()->GetComponent<QPoolable>());
    // This takes the only idle copy, so the next Get has to make a second one. Both are then given
    // back, which leaves two idle.
    GameObject* extra = pool.Get();
    pool.Recovery(pool.Get()->GetComponent<QPoolable>());
    pool.Recovery(extra->GetComponent<QPoolable>());
    ASSERT_EQ(pool.idleCount(), 2u);
    // The number is a target for idle copies, not an amount to add: two are there, so three are
    // made. A lower target later removes none.
    pool.Preload(5);
    EXPECT_EQ(pool.idleCount(), 5u);
    EXPECT_EQ(pool.root()->childCount(), 5u);
    pool.Preload(1);
    EXPECT_EQ(pool.idleCount(), 5u);
}

TEST_F(QPoolTest, ReleaseLeavesCopiesInUse) {
    QPool pool("p/coin", prefab, parent);
    GameObject* inUse = pool.Get();
    pool.Preload(2);
    // One of the two preloaded copies, and the test gives it no new parent. Release must spare it
    // by its being in use, wherever it sits in the tree.
    GameObject* takenButNotMoved = pool.Get();
    pool.Release();
    EXPECT_FALSE(inUse->destroyed());
    EXPECT_FALSE(takenButNotMoved->destroyed());
    EXPECT_EQ(pool.root(), nullptr);
    EXPECT_EQ(pool.idleCount(), 0u);
    EXPECT_EQ(pool.Get(), nullptr);  // the template is forgotten
}

TEST_F(QPoolTest, IdleCopyDestroyedElsewhereIsSkipped) {
    QPool pool("p/coin", prefab, parent);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    pool.Recovery(a->GetComponent<QPoolable>());
    pool.Recovery(b->GetComponent<QPoolable>());
    // The pool is not told about this, so its oldest idle entry is now a destroyed object. Get
    // passes over it and returns b.
    GameObject::Destroy(a);
    EXPECT_EQ(pool.Get(), b);
}

// ---- Class pool ----

struct Bullet : ClassPoolObj {
    // Null until a test sets it, so the activation of a newly made object is not recorded.
    std::vector<std::string>* log = nullptr;
    void OnActive() override {
        if (log) log->push_back("active");
    }
    void OnDeactive() override {
        if (log) log->push_back("deactive");
    }
};

class QClassPoolTest : public ::testing::Test {
protected:
    void SetUp() override { QClassPool::ClearAll(); }
    void TearDown() override { QClassPool::ClearAll(); }
};

TEST_F(QClassPoolTest, ReusedLastInFirstOut) {
    auto a = QClassPool::GetFromPool<Bullet>();
    auto b = QClassPool::GetFromPool<Bullet>();
    EXPECT_TRUE(a->isInnerActive);
    EXPECT_EQ(a->poolKey, FullTypeName<Bullet>());
    QClassPool::RemoveToPool(a);
    QClassPool::RemoveToPool(b);
    EXPECT_FALSE(a->isInnerActive);
    // Given back after a, so it comes out before a.
    EXPECT_EQ(QClassPool::GetFromPool<Bullet>(), b);
    EXPECT_EQ(QClassPool::GetFromPool<Bullet>(), a);
}

TEST_F(QClassPoolTest, GivenBackTwiceIsStoredOnce) {
    std::vector<std::string> log;
    auto a = QClassPool::GetFromPool<Bullet>();
    a->log = &log;
    QClassPool::RemoveToPool(a);
    QClassPool::RemoveToPool(a);
    EXPECT_EQ(log, (std::vector<std::string>{"deactive"}));
    EXPECT_EQ(QClassPool::GetFromPool<Bullet>(), a);
    // The pool is empty again and makes a new object. Its log is null, which is why the list below
    // has only one "active".
    EXPECT_NE(QClassPool::GetFromPool<Bullet>(), a);
    EXPECT_EQ(log, (std::vector<std::string>{"deactive", "active"}));
}

TEST_F(QClassPoolTest, PoolWithoutCreationFunction) {
    // Asking already creates the pool for this type, so the order of the two calls matters: the
    // second one meets a pool that cannot make objects.
    EXPECT_EQ(QClassPool::GetFromPool(typeid(Bullet), nullptr), nullptr);
    // The pool was made without a function; a later function is not taken up.
    EXPECT_EQ(QClassPool::GetFromPool<Bullet>(), nullptr);
}

}  // namespace
