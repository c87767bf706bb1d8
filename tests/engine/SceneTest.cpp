/*
 * Exercises the scene tree: how transforms combine, how activity passes down, how children keep
 * their order, and when behaviours start, update and are destroyed. Tests build objects straight
 * in the global scene, call Step to run one App frame, and read the outcome from the objects or
 * from the fixture's log, where Recorder behaviours note their callbacks in the order of the
 * calls. Destroy acts at once on the tree and the callbacks, while the memory stays readable until
 * the frame ends; two tests rely on that when they query destroyed objects before the next Step.
 */
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Routines::Clear();
        Scene::I().Clear();
        Time::Reset();
    }
    // One frame of the loop as it matters for scene objects.
    static void Step(double dt = 0.1) { App::StepFrame(dt); }
    std::vector<std::string> log;  // outlives the objects, which are destroyed in TearDown
};

// Writes its callbacks to a shared log. The pointer is used unchecked, in OnDestroy too, so a test
// must set log before the first Step or Destroy. A clone carries log and tag over, so it writes to
// the same place under the same tag.
struct Recorder : Cloneable<Recorder, Behaviour> {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Start() override { log->push_back(tag + ".Start"); }
    void Update() override { log->push_back(tag + ".Update"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};

TEST_F(SceneTest, TransformsComposeScaleRotationAndPosition) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);  // counter-clockwise: +x turns into +y
    parent->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent);
    child->SetLocalPosition({1, 0, 0.5f});
    child->SetLocalScale({-1, 1, 1});  // mirrored, as the monster is

    // Local (1, 0) is doubled to (2, 0), turned to (0, 2) and moved by (10, 0); z is just added, 1
    // + 0.5.
    ExpectNear(child->position(), {10, 2, 1.5f});
    // The mirror comes first: (1, 0) becomes (-1, 0), the child's own offset brings it to (0, 0),
    // and so it lands on the parent's position.
    ExpectNear(child->LocalToWorld({1, 0, 0}), {10, 0, 1.5f});
    ExpectNear(child->WorldToLocal(child->LocalToWorld({0.3f, -0.7f, 2})), {0.3f, -0.7f, 2});

    // Re-parenting while keeping the world position.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->position(), {10, 2, 1.5f});
}

// World positions are kept between asks: each way an ancestor or the object itself can move must
// reach a child whose position was already asked for.
TEST_F(SceneTest, WorldPositionsFollowEveryMoveAboveAndReparenting) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* other = GameObject::Create("other");
    other->SetLocalPosition({100, 0, 0});
    leaf->SetLocalPosition({1, 0, 0});
    ExpectNear(leaf->position(), {1, 0, 0});
    top->SetLocalPosition({0, 5, 0});
    ExpectNear(leaf->position(), {1, 5, 0});
    mid->SetLocalScale({3, 3, 1});
    ExpectNear(leaf->position(), {3, 5, 0});
    top->SetLocalRotation(90);
    // The turn takes (3, 0) to (0, 3), and top's own offset then adds 5 to y.
    ExpectNear(leaf->position(), {0, 8, 0});
    ExpectNear(mid->position(), {0, 5, 0});  // asked after its child: already up to date
    leaf->SetLocalPosition({2, 0, 0});
    ExpectNear(leaf->position(), {0, 11, 0});
    mid->SetParent(other);
    // Without the keep-world argument mid keeps its local transform under the new parent: 2 * 3 =
    // 6, plus other's 100. The turn and offset of top no longer count.
    ExpectNear(leaf->position(), {106, 0, 0});
    other->SetLocalPosition({0, 0, 0});
    ExpectNear(leaf->position(), {6, 0, 0});
    GameObject* copy = mid->Clone(top);
    // The clone hangs under top again, so its leaf is where leaf was before mid moved: 2 * 3 = 6,
    // turned into y, plus 5.
    ExpectNear(copy->Find("leaf")->position(), {0, 11, 0});
}

TEST_F(SceneTest, FindActiveAndLayers) {
    GameObject* map = GameObject::Create("CityMap");
    GameObject* stage = GameObject::Create("stage", map);
    GameObject* inner = GameObject::Create("building", stage);
    EXPECT_EQ(map->Find("stage"), stage);
    EXPECT_EQ(map->Find("stage/building"), inner);
    EXPECT_EQ(map->Find("building"), nullptr);  // direct children only
    EXPECT_EQ(map->Find(""), nullptr);

    map->SetActive(false);
    // An inactive ancestor leaves the child's own flag alone and just holds back the effective
    // state, so the child needs no call of its own to come back with map.
    EXPECT_TRUE(inner->activeSelf());
    EXPECT_FALSE(inner->activeInHierarchy());

    map->SetLayerRecursively(9);
    EXPECT_EQ(inner->layer(), 9);
}

TEST_F(SceneTest, ActiveInHierarchyFollowsActivityReparentingAndDestroy) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* top = GameObject::Create("top", off);
    GameObject* leaf = GameObject::Create("leaf", top);
    GameObject* hidden = GameObject::Create("hidden", top);
    hidden->SetActive(false);
    GameObject* below = GameObject::Create("below", hidden);
    auto states = [&] {
        return std::vector<bool>{top->activeInHierarchy(), leaf->activeInHierarchy(), hidden->activeInHierarchy(),
                                 below->activeInHierarchy()};
    };
    using S = std::vector<bool>;
    EXPECT_EQ(states(), (S{false, false, false, false}));
    top->SetParent(nullptr);
    EXPECT_EQ(states(), (S{true, true, false, false}));
    hidden->SetActive(true);
    EXPECT_EQ(states(), (S{true, true, true, true}));
    top->SetParent(off);
    EXPECT_EQ(states(), (S{false, false, false, false}));
    off->SetActive(true);
    EXPECT_EQ(states(), (S{true, true, true, true}));
    // hidden is switched off while top already is. Its effective state does not change at that
    // moment, yet the flag must be remembered, or hidden would come on again with top.
    top->SetActive(false);
    hidden->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(states(), (S{true, true, false, false}));
    EXPECT_FALSE(GameObject::Create("late", hidden)->activeInHierarchy());
    // The clone copies hidden's own flag, so it is off even under the active top.
    EXPECT_FALSE(hidden->Clone(top)->activeInHierarchy());

    GameObject::Destroy(top);
    // No frame has run since Destroy, so the pointers are still readable. Destroyed objects count
    // as inactive, and setting leaf's flag again does not revive it.
    EXPECT_EQ(states(), (S{false, false, false, false}));
    leaf->SetActive(true);
    EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST_F(SceneTest, ChildrenKeepTheirOrderWhileOthersLeaveFromAnywhere) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* elsewhere = GameObject::Create("elsewhere");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) kids.push_back(GameObject::Create(name, parent));
    auto names = [parent] {
        std::string out;
        for (size_t i = 0; i < parent->childCount(); ++i) out += parent->GetChild(i)->name();
        return out;
    };
    kids[0]->SetParent(elsewhere);  // first
    kids[3]->SetParent(elsewhere);  // middle, before the holes close
    kids[5]->SetParent(elsewhere);  // last
    GameObject::Create("g", parent);
    EXPECT_EQ(names(), "bceg");
    EXPECT_EQ(parent->Find("e"), kids[4]);
    kids[4]->SetParent(elsewhere);  // found by its place after the others moved down
    // elsewhere held a, d, f, e; a's return leaves d, f, e there and puts a behind g. With b
    // destroyed the names are c, g, a.
    kids[0]->SetParent(parent);
    GameObject::Destroy(kids[1]);
    EXPECT_EQ(names(), "cga");
    EXPECT_EQ(elsewhere->childCount(), 3u);
    EXPECT_EQ(elsewhere->GetChild(2), kids[4]);
}

TEST_F(SceneTest, BehavioursStartBeforeUpdateInCreationOrderAndStopWhenInactive) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* rb = b->AddComponent<Recorder>();
    rb->log = &log, rb->tag = "b";
    auto* ra = a->AddComponent<Recorder>();
    ra->log = &log, ra->tag = "a";

    Step();
    // The order is that of the components, not of the objects: b's was added first. Both Start
    // calls come before the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"b.Start", "a.Start", "b.Update", "a.Update"}));

    log.clear();
    b->SetActive(false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update"}));

    log.clear();
    GameObject::Destroy(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDestroy"}));
    EXPECT_EQ(Scene::I().Lookup(a->id()), nullptr);
    EXPECT_EQ(Scene::I().root()->childCount(), 1u);  // gone from the tree, memory lives till frame end
}

TEST_F(SceneTest, ABehaviourThatStartsLateStillUpdatesInCreationOrder) {
    GameObject* early = GameObject::Create("early");
    early->SetActive(false);
    auto* re = early->AddComponent<Recorder>();
    re->log = &log, re->tag = "early";
    GameObject* late = GameObject::Create("late");
    auto* rl = late->AddComponent<Recorder>();
    rl->log = &log, rl->tag = "late";
    Step();
    log.clear();

    // early was made first but did not start while inactive. Once active it starts and updates
    // ahead of late, so the order goes by creation and not by first start.
    early->SetActive(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"early.Start", "early.Update", "late.Update"}));

    // Destroyed while started, and while never started: neither runs again.
    log.clear();
    GameObject* idle = GameObject::Create("idle");
    idle->SetActive(false);
    // The tag stays empty, which gives the bare ".OnDestroy" below: OnDestroy runs even for a
    // behaviour that never started.
    idle->AddComponent<Recorder>()->log = &log;
    GameObject::Destroy(idle);
    GameObject::Destroy(early);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{".OnDestroy", "early.OnDestroy", "late.Update"}));
}

// Woken by another behaviour's update, a made, a reactivated and a re-enabled behaviour all wait
// for the next frame, whatever their place in creation order: a reused object keeps a new one's
// time.
struct Waker : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::function<void()> wake;
    void Update() override {
        log->push_back("waker.Update");
        if (wake) wake();
        // Dropped after one call, so the following frame does not wake the others again and create
        // a second "made".
        wake = nullptr;
    }
};

TEST_F(SceneTest, ABehaviourWokenDuringTheUpdatesJoinsInTheNextFrame) {
    auto recorder = [this](const char* tag) {
        auto* r = GameObject::Create(tag)->AddComponent<Recorder>();
        r->log = &log, r->tag = tag;
        return r;
    };
    Waker* waker = GameObject::Create("waker")->AddComponent<Waker>();
    waker->log = &log;
    Recorder* reactivated = recorder("reactivated");
    Recorder* reenabled = recorder("reenabled");
    Step();
    reactivated->gameObject()->SetActive(false);
    reenabled->SetEnabled(false);
    Step();
    log.clear();

    // waker was created first, so a plain walk over the behaviours would reach the woken ones
    // later in the same frame; the log shows that none of them runs. In the next frame made gets
    // its Start, while the other two do not, having started before.
    waker->wake = [&] {
        reactivated->gameObject()->SetActive(true);
        reenabled->SetEnabled(true);
        recorder("made");
    };
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waker.Update"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"made.Start", "waker.Update", "reactivated.Update", "reenabled.Update",
                                             "made.Update"}));
}

TEST_F(SceneTest, DelayedDestroyHitsOnlyTheObjectItWasGiven) {
    // A finish line is destroyed 2 s after a reset; a new run makes the next one meanwhile.
    GameObject* old = GameObject::Create("finish");
    GameObjectRef oldRef(old);
    GameObject::Destroy(old, 2.0f);
    Step(0.5);
    GameObject::Destroy(old);  // the reset path destroys it early
    Step(0.5);
    GameObject* fresh = GameObject::Create("finish");  // may take the freed memory
    GameObjectRef freshRef(fresh);
    // 0.5 + 0.5 + 30 * 0.1 = 4 s, well past the 2 s delay given for the first object. Its pending
    // destroy must not fall on fresh, even at the same address.
    for (int i = 0; i < 30; ++i) Step(0.1);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(freshRef);

    // And a plain delayed destroy still fires, on scaled time.
    GameObject::Destroy(fresh, 1.0f);
    Time::SetTimeScale(0);
    // Twenty frames are 2 s of unscaled time but no scaled time; the ten after them add up to the
    // full 1 s.
    for (int i = 0; i < 20; ++i) Step(0.1);
    EXPECT_TRUE(freshRef);
    Time::SetTimeScale(1);
    for (int i = 0; i < 10; ++i) Step(0.1);
    EXPECT_FALSE(freshRef);
}

TEST_F(SceneTest, CloneCopiesTreeAndComponentsButNotState) {
    GameObject* tmpl = GameObject::Create("CityMap");
    tmpl->SetLocalScale({-1, 2, 1});
    GameObject* arrow = GameObject::Create("arrow", tmpl);
    arrow->SetActive(false);
    arrow->SetLocalRotation(30);
    auto* r = tmpl->AddComponent<Recorder>();
    r->log = &log, r->tag = "t";
    Step();  // the template's behaviour has started

    GameObject* holder = GameObject::Create("holder");
    GameObject* copy = tmpl->Clone(holder);
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->name(), "CityMap");
    EXPECT_EQ(copy->localScale(), (Vector3{-1, 2, 1}));
    GameObject* copiedArrow = copy->Find("arrow");
    ASSERT_NE(copiedArrow, nullptr);
    EXPECT_NE(copiedArrow, arrow);
    EXPECT_FALSE(copiedArrow->activeSelf());
    EXPECT_FLOAT_EQ(copiedArrow->localRotation(), 30);
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_NE(cr, r);
    EXPECT_EQ(cr->gameObject(), copy);
    EXPECT_FALSE(cr->started());

    log.clear();
    Step();
    // The one Start is the clone's, as the template had started earlier; both then update under
    // the copied tag.
    EXPECT_EQ(log, (std::vector<std::string>{"t.Start", "t.Update", "t.Update"}));
}
}  // namespace
