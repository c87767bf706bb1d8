/*
 * Steps coroutine routines and timers through fixed frames of 1/30 s and checks on which frame
 * they go on. Routine bodies write marks such as "frame@2" into the fixture's log, so an expected
 * log states both the order of events and their frames. Routines, scene and time are global, which
 * is why the fixture resets them around a test. Starting a routine runs none of its body; the
 * frames stepped afterwards do.
 */
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// 30 frames a second, fixed.
constexpr double kDt = 1.0 / 30;

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        EngineLog::SetSink({});
    }
    static void Reset() {
        Routines::Clear();
        Scene::I().Clear();
        Time::Reset();
    }
    // Frame n's routine phase happens with Time::frameCount() == n.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) App::StepFrame(kDt);
    }
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    std::vector<std::string> log;
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
    bool flag = false;
    auto child = [this]() -> Routine {
        Mark("child");
        co_await WaitFrame{};
        Mark("child done");
    };
    // body holds its own copy of child, and body itself must outlive the routine: a coroutine
    // lambda reaches its captures through the lambda object, not through its frame.
    auto body = [this, &flag, child]() -> Routine {
        Mark("start");
        co_await WaitFrame{};
        Mark("frame");
        // Entered on frame 2, so 30 frames of 1/30 s end it on frame 32. The flag is still false
        // there, which leaves the next wait pending until frame 33.
        co_await WaitSeconds{1.0f};
        Mark("1s");
        co_await WaitUntil{[&flag] { return flag; }};
        Mark("until");
        co_await WaitUntil{[] { return true; }};  // already true: goes straight on
        co_await child();
        Mark("after child");
    };
    Routines::Start(body());
    EXPECT_TRUE(log.empty());  // never inside the caller's code
    StepFrames(32);
    flag = true;
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "frame@2", "1s@32", "until@33", "child@33", "child done@34",
                                             "after child@34"}));
}

TEST_F(RoutineTest, ScaledWaitsHoldWhileThePauseLastsAndUnscaledOnesGoOn) {
    auto waiter = [this](bool unscaled) -> Routine {
        if (unscaled) co_await WaitSecondsUnscaled{0.5f};
        else co_await WaitSeconds{0.5f};
        Mark(unscaled ? "unscaled" : "scaled");
    };
    // Both waits begin on frame 1 and need 15 frames. The unscaled one ends on 16; the scaled one
    // stands still for the 20 frames at scale 0 and ends on 1 + 20 + 15 = 36.
    Routines::Start(waiter(false));
    Routines::Start(waiter(true));
    StepFrames(1);
    Time::SetTimeScale(0);
    StepFrames(20);
    Time::SetTimeScale(1);
    StepFrames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled@16", "scaled@36"}));
}

TEST_F(RoutineTest, StoppedRoutinesEndAndReleaseTheirLocals) {
    auto token = std::make_shared<int>(0);
    // The token is a parameter, so the coroutine frame holds its own copy. A use count of 1 right
    // after Stop therefore shows that the frame was destroyed at once, not at the next step.
    auto looping = [](std::shared_ptr<int> held) -> Routine {
        for (;;) {
            ++*held;
            co_await WaitFrame{};
        }
    };
    RoutineHandle h = Routines::Start(looping(token));
    StepFrames(3);
    EXPECT_EQ(*token, 3);
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(token.use_count(), 1);
    StepFrames(2);
    EXPECT_EQ(*token, 3);

    // A routine that stops itself ends at its next wait.
    RoutineHandle self;
    auto selfStopping = [this, &self]() -> Routine {
        Mark("a");
        self.Stop();
        co_await WaitFrame{};
        Mark("never");
    };
    // The handle is assigned before the body first runs, so the body, which captured it by
    // reference, stops the right routine. Five frames have passed, hence a@6.
    self = Routines::Start(selfStopping());
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a@6"}));
}

TEST_F(RoutineTest, RoutinesOfADestroyedBehaviourStop) {
    struct Ticker : Behaviour {
        int ticks = 0;
        static Routine Tick(Ticker* t) {
            for (;;) {
                ++t->ticks;
                co_await WaitFrame{};
            }
        }
        void Start() override { StartRoutine(Tick(this)); }
    };
    GameObject* obj = GameObject::Create("ticker");
    auto* ticker = obj->AddComponent<Ticker>();
    StepFrames(3);
    // Three ticks in three frames: a routine started in Start gets its first run within that same
    // frame.
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(Routines::runningCount(), 1u);
    GameObject::Destroy(obj);
    EXPECT_EQ(Routines::runningCount(), 0u);
    StepFrames(2);  // would touch freed memory if the routine went on
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnChain) {
    std::vector<std::string> errors;
    EngineLog::SetSink([&](LogLevel, const std::string& text) { errors.push_back(text); });
    auto failing = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("table missing");
    };
    auto parent = [this, failing]() -> Routine {
        co_await failing();
        Mark("parent went on");
    };
    auto healthy = [this]() -> Routine {
        co_await WaitSeconds{0.1f};
        Mark("healthy");
    };
    Routines::Start(parent());
    Routines::Start(healthy());
    // failing throws on frame 2; healthy waits three frames from frame 1 and marks on 4, after the
    // throw.
    StepFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"healthy@4"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("table missing"), std::string::npos);
    EXPECT_EQ(Routines::runningCount(), 0u);
}

TEST_F(RoutineTest, TimersFireOnceAndCanBeCancelled) {
    int fired = 0, cancelled = 0;
    Timers::Delay(1.0f, [&] { ++fired; });
    RoutineHandle c = Timers::Delay(1.0f, [&] { ++cancelled; });
    // 29 frames are 0.97 s, just short of the delay, so the cancel comes while c is still pending.
    StepFrames(29);
    EXPECT_EQ(fired, 0);
    Timers::Cancel(c);
    StepFrames(40);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}
}  // namespace
