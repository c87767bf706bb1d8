/*
 * Steps the tween engine by hand and checks the values it writes, the order of its callbacks and
 * the life of its handles. The engine is global, so the fixture kills all tweens before and after
 * each test. Most tests animate the fixture's value with a linear tween, advance it by frames of
 * 0.1 s and compare it with the point it should have reached. Callbacks note their turn in the log
 * or in a counter. The ease curves are checked by themselves, without any tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::KillAll(); }
    void TearDown() override {
        // Tweens go first, as they may still point at objects that clearing the scene destroys.
        Tweens::KillAll();
        Scene::I().Clear();
    }
    // Frames of a fixed step, as the game's loop gives them.
    static void Run(int frames, float dt = 0.1f) {
        // Scaled and unscaled time advance alike here. A test that needs them to differ calls
        // Update itself.
        for (int i = 0; i < frames; ++i) Tweens::Update(dt, dt);
    }
    // Runs from what value holds when the tween starts, not when it is built, so two in a row
    // chain: the second begins where the first ended. The callbacks hold the fixture, so the tween
    // must not be stepped after the test.
    Tween FloatTween(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
    }
    float value = 0.0f;
    std::vector<std::string> log;
};

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

TEST(EaseTest, EndPointsAndMidpoints) {
    // The middles follow from the curves: InQuart is 0.5 to the fourth, 0.0625; OutQuad is 1 - 0.5
    // * 0.5 = 0.75; InExpo is 2 to the power -5, 0.03125.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},      {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f}, {Ease::OutQuad, 0.75f},
        {Ease::InQuart, 0.0625f},  {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},  {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f}, {Ease::OutBack, 1.0876975f},  // overshoots past the end before settling
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends must be exact. The plain exponential formula would give about 0.001 at 0, and a
        // tween would start or stop slightly off its value.
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_FLOAT_EQ(EaseValue(c.ease, 2.0f), 1.0f);  // clamped, never extrapolated
    }
}

TEST_F(TweenTest, FloatTweenReachesTargetAndCompletesOnce) {
    value = 2.0f;
    int completed = 0;
    Tween t = FloatTween(4.0f, 1.0f).OnComplete([&] { ++completed; });
    // Half of the second takes value halfway from 2 to 4. The comparison is loose because repeated
    // steps of 0.1 add up rounding.
    Run(5);
    EXPECT_NEAR(value, 3.0f, 1e-5f);
    // Runs to 1.5 s, well past the end: value must stay at 4 and the completion must not be called
    // again.
    Run(10);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendJoinIntervalAndCallbacks) {
    float joined = 0.0f;
    Sequence s = Tweens::NewSequence();
    // Append fills 0 to 0.5 s and Join starts with it at 0, adding no length as it is shorter. The
    // first callback sits at 0.5, the interval ends at 0.8 and the last callback sits there.
    s.Append(FloatTween(1.0f, 0.5f))
        .Join(Tweens::To([&] { return joined; }, [&](float v) { joined = v; }, 1.0f, 0.2f).OnComplete([&] {
            log.push_back("joined");
        }))
        .AppendCallback([&] { log.push_back("mid@" + std::to_string(value)); })
        .AppendInterval(0.3f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);

    Run(2);  // 0.2 s: the joined tween ran alongside the first one
    EXPECT_FLOAT_EQ(joined, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"joined"}));
    Run(3);  // 0.5 s: the first tween ends, the middle callback sees its end value
    EXPECT_EQ(log, (std::vector<std::string>{"joined", "mid@1.000000"}));
    Run(2);  // 0.7 s: still inside the interval
    EXPECT_EQ(log.size(), 2u);
    // At 0.9 s the end is passed. The callback placed at the end runs before the completion of the
    // whole sequence.
    Run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"joined", "mid@1.000000", "end", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopsRepeatTheWholeSequenceFromItsStartValues) {
    int flashes = 0;
    Sequence s = Tweens::NewSequence();
    // One pass lasts 0.2 s, so three last 0.6 s. The callback closes each pass and therefore
    // counts them.
    s.Append(FloatTween(1.0f, 0.1f)).Append(FloatTween(0.0f, 0.1f)).AppendCallback([&] { ++flashes; }).SetLoops(3);
    Run(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // At 0.5 s two passes are over and the third is half done, hence two flashes.
    Run(4);
    EXPECT_EQ(flashes, 2);
    Run(1);
    EXPECT_EQ(flashes, 3);
    EXPECT_FALSE(s.IsActive());
    Run(5);
    EXPECT_EQ(flashes, 3);
}

TEST_F(TweenTest, KeptSequenceRestartsFromCurrentValues) {
    int ends = 0;
    Sequence s = Tweens::NewSequence();
    // Without auto kill the sequence outlives its end: it stays active but no longer plays, and
    // the same handle can start it again.
    s.Append(FloatTween(10.0f, 0.2f)).AppendCallback([&] { ++ends; }).SetAutoKill(false);
    s.Pause();
    Run(3);
    EXPECT_EQ(value, 0.0f);  // built paused: nothing moves

    s.Restart();
    Run(3);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.IsActive());
    EXPECT_FALSE(s.IsPlaying());

    value = 4.0f;  // the effect puts its object back, then replays
    // The start value is read afresh: from 4 to 10, half of the 0.2 s gives 7. With the first
    // start value of 0 it would be 5.
    s.Restart();
    Run(1);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Run(1);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int aDone = 0;
    Sequence a = Tweens::NewSequence();
    a.Append(FloatTween(1.0f, 1.0f)).AppendCallback([&] { log.push_back("a-end"); }).OnComplete([&] { ++aDone; });
    Run(5);
    // A plain kill drops everything still ahead, callbacks and completion included.
    a.Kill();
    Run(10);
    EXPECT_NEAR(value, 0.5f, 1e-5f);  // stopped where it was
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(aDone, 0);

    Sequence b = Tweens::NewSequence();
    b.Append(FloatTween(3.0f, 1.0f)).AppendCallback([&] { log.push_back("b-end"); }).OnComplete([&] {
        log.push_back("b-done");
    });
    Run(1);
    // Killing with completion jumps to the end values, then runs the callbacks not yet reached and
    // lastly the completion.
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b-end", "b-done"}));
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotTouchTheTweenThatReusedItsSlot) {
    Tween old = FloatTween(1.0f, 0.1f);
    Run(2);  // finished and recycled
    Tween fresh = FloatTween(5.0f, 1.0f);
    // The old handle names a finished tween. Both calls must do nothing, even if the new tween now
    // sits in its slot.
    old.Kill();
    old.Pause();
    Run(1);
    EXPECT_TRUE(fresh.IsPlaying());
    // The new tween starts at 1 and one frame takes it to about 1.4, so it was neither killed nor
    // paused.
    EXPECT_GT(value, 1.0f);
}

TEST_F(TweenTest, ZeroTimeScaleFreezesScaledTweensOnly) {
    float real = 0.0f;
    FloatTween(1.0f, 1.0f);
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime(true);
    int calls = 0;
    Tweens::DelayedCall(0.3f, [&] { ++calls; });
    // Only unscaled time moves, so the tween that asked for it gets halfway while the other tween
    // and the delayed call stand still.
    for (int i = 0; i < 5; ++i) Tweens::Update(0.0f, 0.1f);  // the game is paused
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    // The call needs its full 0.3 s from here, as the frozen frames did not count towards it.
    // Three frames more show that it fires once.
    Run(3);
    EXPECT_EQ(calls, 1);
    Run(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = FloatTween(1.0f, 1.0f);
    Run(2);
    t.Pause();
    // The paused half second is not caught up later: 0.2 s before and 0.2 s after give 0.4.
    Run(5);
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    t.Play();
    Run(2);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
}

TEST_F(TweenTest, ObjectTweensMoveSingleAxesAndDieWithTheirTarget) {
    GameObject* obj = GameObject::Create("mover");
    obj->SetLocalPosition({1, 2, 3});
    Tweens::MoveY(obj, 4.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::ScaleX(obj, 3.0f, 0.2f).SetEase(Ease::Linear);
    // Half the time takes y from 2 to 3 and the x scale from 1 to 2. The other axes keep their
    // values, so two such tweens can share one object.
    Run(1);
    EXPECT_EQ(obj->localPosition(), (Vector3{1, 3, 3}));
    EXPECT_EQ(obj->localScale(), (Vector3{2, 1, 1}));

    auto* sprite = obj->AddComponent<SpriteRenderer>();
    sprite->color = Color{1, 0, 0, 1};
    Tweens::Fade(sprite, 0.0f, 0.4f).SetEase(Ease::Linear);
    bool called = false;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Move(obj, {0, 0, 0}, 0.2f)).AppendCallback([&] { called = true; });
    Run(1);
    EXPECT_EQ(sprite->color, (Color{1, 0, 0, 0.75f}));  // only the alpha moves
    GameObject::Destroy(obj);
    Run(3);  // must not write through the dead object, nor run the rest of the sequence
    EXPECT_FALSE(called);
    EXPECT_FALSE(s.IsActive());
    // The fade on the sprite has to be gone too, although its target is the component and not the
    // object itself.
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenTest, KeptSequenceKeepsItsCallbacksAcrossRestarts) {
    int steps = 0, ends = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.1f)
        .AppendCallback([&] {
            ++steps;
            // Adding may move the stored callbacks in memory while this one is running from there.
            // The zero length leaves the duration at 0.1 s.
            s.AppendInterval(0.0f);  // growing the list from inside must not break the running call
        })
        .OnComplete([&] { ++ends; })
        .SetAutoKill(false);
    Run(2);
    // Callbacks must not be used up by the first run: both counters reach 2.
    s.Restart();
    Run(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenTest, CallbackMayStartAndKillTweensDuringUpdate) {
    Tween second;
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.1f).AppendCallback([&] {
        // Adds a tween while the engine is walking through its tweens, then ends the sequence
        // whose callback is still running. Neither may upset the walk.
        second = FloatTween(2.0f, 0.2f);
        s.Kill();
    });
    Run(1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(value, 0.0f);  // started during the update: steps from the next frame
    // Two frames cover the whole 0.2 s, counted from the frame after the start.
    Run(2);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

}  // namespace
