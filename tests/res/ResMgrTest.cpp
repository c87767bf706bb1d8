/*
 * Checks the resource manager's two jobs: loading and caching assets by path, and handing out game
 * objects copied from JSON templates through one pool per template. Both have a synchronous form
 * that answers at once and an asynchronous one whose callback runs in a later frame unless the
 * asset is already cached. Tests therefore step frames before they look at results, and compare
 * pointers to tell a reused object from a new one. The template factory and the texture pool are
 * covered as well.
 */
#include <gtest/gtest.h>

#include "ResFixture.h"
#include "engine/Behaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "res/ComponentRegistry.h"
#include "res/NTexturePool.h"

namespace {

// Its single field is filled from the template's JSON, which proves that component data, and not
// just the component type, reaches a copy.
struct Marker : Cloneable<Marker, Behaviour> {
    int value = 0;
};

class ResMgrTest : public ResFixture {
protected:
    void SetUp() override {
        ResFixture::SetUp();
        WriteAsset("pic/coin.png", Png(40, 20));
        WriteAsset("data/Table.json", std::string(R"({"list": []})"));
        ComponentRegistry::Register<Marker>("Marker",
                                            [](Marker& m, const nlohmann::json& j) { m.value = j.value("value", 0); });
        // One file covers a root component, a nested child, a position, a layer and a sprite
        // reference. The folder is lower case while the tests ask for Prefabs/Thing, so loading it
        // also depends on letter case being ignored.
        WriteAsset("prefabs/Thing.json",
                   std::string(R"({"name": "Thing", "components": [{"type": "Marker", "value": 7}],
            "children": [{"name": "pic", "position": [0, 1, 2], "layer": 8,
                          "components": [{"type": "SpriteRenderer", "sprite": "pic/coin", "sortingOrder": 5}]}]})"));
    }
};

TEST_F(ResMgrTest, SyncLoadCachesPerPathIgnoringCase) {
    auto coin = res.LoadAssetSync<Sprite>("pic/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width(), 40);
    std::filesystem::remove(base / "assets/pic/coin.png");
    EXPECT_EQ(res.LoadAssetSync<Sprite>("PIC/Coin"), coin);        // from the cache, not the disk
    EXPECT_EQ(res.LoadAssetSync<TextAsset>("pic/coin"), nullptr);  // cached as another kind
    EXPECT_NE(res.LoadAssetSync<TextAsset>("data/Table"), nullptr);
}

TEST_F(ResMgrTest, MissingResourceGivesNoneIsLoggedOnceAndNotCached) {
    EXPECT_EQ(res.LoadAssetSync<Sprite>("pic/later"), nullptr);
    EXPECT_EQ(res.LoadAssetSync<Sprite>("pic/later"), nullptr);
    // Starts as a real sprite, so the null check further down passes only if the callback ran and
    // delivered nothing.
    std::shared_ptr<const Sprite> async = std::make_shared<Sprite>();
    res.LoadAssetAsync<Sprite>("pic/later", [&](std::shared_ptr<const Sprite> s) { async = s; });
    Frames(3);
    EXPECT_EQ(async, nullptr);
    // Two synchronous tries and one asynchronous try add up to a single log line for the path.
    EXPECT_EQ(Count("pic/later"), 1);
    EXPECT_FALSE(res.IsCached("pic/later"));
    WriteAsset("pic/later.png", Png(8, 8));  // a failure is not remembered
    EXPECT_NE(res.LoadAssetSync<Sprite>("pic/later"), nullptr);
}

TEST_F(ResMgrTest, OverlappingAsyncLoadsShareOneLoad) {
    std::vector<std::shared_ptr<const Sprite>> got;
    res.LoadAssetAsync<Sprite>("pic/coin", [&](auto s) { got.push_back(s); });
    // Another spelling of the same path has to join the load already under way; both callbacks
    // then get the same pointer.
    res.LoadAssetAsync<Sprite>("Pic/Coin", [&](auto s) { got.push_back(s); });
    EXPECT_TRUE(got.empty());  // never inside the caller's frame code
    Frames(4);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    res.LoadAssetAsync<Sprite>("pic/coin", [&](auto s) { got.push_back(s); });
    ASSERT_EQ(got.size(), 3u);  // cached now: at once
    EXPECT_EQ(got[2], got[0]);
}

TEST_F(ResMgrTest, TemplateCopiesComeFromOnePoolWithTheirComponents) {
    GameObject* a = res.LoadGoSync("Prefabs/Thing");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Thing");
    EXPECT_TRUE(a->activeInHierarchy());
    ASSERT_NE(a->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponent<Marker>()->value, 7);
    ASSERT_NE(a->GetComponent<QPoolable>(), nullptr);
    // The pool marker keeps the path as it was requested, although the lookup at the end of this
    // test finds the same pool under another letter case.
    EXPECT_EQ(a->GetComponent<QPoolable>()->path, "Prefabs/Thing");
    GameObject* pic = a->Find("pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->layer(), 8);
    EXPECT_EQ(pic->localPosition(), (Vector3{0, 1, 2}));
    auto* sr = pic->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sortingOrder, 5);
    ASSERT_NE(sr->sprite, nullptr);

    // Giving back switches the object off but does not destroy it, so the pointer stays usable and
    // the next load can return it.
    res.RecoveryToPool(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(res.LoadGoSync("prefabs/thing"), a);  // reused
}

TEST_F(ResMgrTest, GivingBackTwiceKeepsOneIdleCopy) {
    GameObject* a = res.LoadGoSync("Prefabs/Thing");
    res.RecoveryToPool(a);
    // If the second return were stored too, the two loads below would hand the same object to two
    // owners.
    res.RecoveryToPool(a);
    EXPECT_EQ(res.PoolOf("Prefabs/Thing")->idleCount(), 1u);
    GameObject* first = res.LoadGoSync("Prefabs/Thing");
    // The one idle copy went to the load before, so the pool has to build a new object here.
    GameObject* second = res.LoadGoSync("Prefabs/Thing");
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
}

TEST_F(ResMgrTest, MissingTemplateThrowsSyncAndCallsBackNoneAsync) {
    // Spelled out with try and catch because the message is checked too, and EXPECT_THROW looks
    // only at the type.
    try {
        res.LoadGoSync("Prefabs/Nope");
        FAIL() << "no throw";
    } catch (const PrefabNotFound& e) {
        EXPECT_STREQ(e.what(), "__not_found_prefab:Prefabs/Nope");
    }
    EXPECT_THROW(res.PreloadGo("Prefabs/Nope", 2), PrefabNotFound);
    bool called = false;
    // A non-null value that is never dereferenced; it shows that the callback was really given
    // null.
    GameObject* got = reinterpret_cast<GameObject*>(1);
    res.LoadGoAsync("Prefabs/Nope", [&](GameObject* go) {
        called = true;
        got = go;
    });
    Frames(4);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    // The synchronous load, the preload and the asynchronous load all fail on this path, yet the
    // log holds one line for it.
    EXPECT_EQ(Count("__not_found_prefab:Prefabs/Nope"), 1);
    // The factory takes the name without the Prefabs/ folder and answers null where the manager
    // throws.
    EXPECT_EQ(PrefabFactory::createFromPrefab("Nope"), nullptr);
}

TEST_F(ResMgrTest, OverlappingTemplateLoadsMakeOnePoolAndTwoObjects) {
    std::vector<GameObject*> got;
    res.LoadGoAsync("Prefabs/Thing", [&](GameObject* go) { got.push_back(go); });
    QPool* poolSeen = nullptr;
    res.LoadGoAsync("Prefabs/Thing", [&](GameObject* go) {
        got.push_back(go);
        // Remembers the pool seen by the second request, so the last check can tell whether it was
        // replaced afterwards.
        poolSeen = res.PoolOf("Prefabs/Thing");
    });
    Frames(4);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    ASSERT_NE(got[1], nullptr);
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(poolSeen, res.PoolOf("Prefabs/Thing"));
}

TEST_F(ResMgrTest, ReleaseDestroysIdleCopiesButNotThoseInUse) {
    res.Release("Prefabs/Never");  // never loaded: nothing happens
    // These references turn false once their object is destroyed, so they can still be asked after
    // Release, when a raw pointer would dangle.
    GameObjectRef idle = res.LoadGoSync("Prefabs/Thing");
    GameObjectRef inUse = res.LoadGoSync("Prefabs/Thing");
    res.PreloadGo("Prefabs/Thing", 3);
    res.RecoveryToPool(idle.Get());
    res.Release("Prefabs/Thing");
    EXPECT_FALSE(idle);
    ASSERT_TRUE(inUse);
    EXPECT_EQ(res.PoolOf("Prefabs/Thing"), nullptr);
    res.RecoveryToPool(inUse.Get());  // its pool is gone: destroyed
    EXPECT_FALSE(inUse);
}

TEST_F(ResMgrTest, FactoryCopiesTemplatesAndRetriesAfterAFailure) {
    // The failure must not be remembered: the same name has to work as soon as its file exists,
    // without any reset.
    EXPECT_EQ(PrefabFactory::createFromPrefab("Late"), nullptr);
    WriteAsset("prefabs/Late.json", std::string(R"({"name": "Late"})"));
    GameObject* a = PrefabFactory::createFromPrefab("Late");
    GameObject* b = PrefabFactory::createFromPrefab("Late");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Late");
}

TEST_F(ResMgrTest, TexturePoolKeepsTheFirstTextureOfAName) {
    const TextureHandle first = Textures::Create("first", 2, 2, nullptr);
    NTexturePool::I().AddToPool("file:///links/1/0.png", first);
    // The name is already taken, so this handle is ignored and the first one stays. The names act
    // as plain keys here; no such files are written.
    NTexturePool::I().AddToPool("file:///links/1/0.png", Textures::Create("second", 4, 4, nullptr));
    EXPECT_EQ(NTexturePool::I().GetTexture("file:///links/1/0.png"), first);
    EXPECT_FALSE(NTexturePool::I().GetTexture("file:///links/2/0.png"));
}

TEST_F(ResMgrTest, BrokenTemplatesAreLoggedAndTheRestBuilds) {
    // Two degrees of damage: Bad is cut-off JSON and yields no template at all, while Odd parses
    // but names an unregistered component, so the object is built without it and the name is
    // logged.
    WriteAsset("prefabs/Bad.json", std::string("{\"name\": "));
    WriteAsset("prefabs/Odd.json", std::string(R"({"name": "Odd", "components": [{"type": "NoSuchThing"}]})"));
    EXPECT_THROW(res.LoadGoSync("Prefabs/Bad"), PrefabNotFound);
    EXPECT_EQ(Count("template Prefabs/Bad cannot be read"), 1);
    GameObject* odd = res.LoadGoSync("Prefabs/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(Count("unknown component NoSuchThing"), 1);
}

}  // namespace
