/*
 * Checks an event manager that queues events and delivers them on the next Update. Handlers are
 * grouped per event and target in a bridge; bridges run in the order they were created, and within
 * one the handlers without an argument go first. The tests cover that order, the forms of removal,
 * changes made by handlers during delivery, and handlers that throw. The last part checks payload
 * casts and the equality of callbacks, on which adding once and removing rely. The manager is a
 * singleton, so the fixture removes the handlers and empties the queue around each test.
 */
#include "core/QEventMgr.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/QLog.h"

namespace {

// Records every call as "<name>:<event>" so orders can be compared as one list.
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnEvent() { calls->push_back(name + ":0"); }
    void OnData(const QEventArgPtr& data) {
        // Null comes back both for a missing payload and for one of another type, and both are
        // recorded as "null".
        const int* v = QEventValue<int>(data);
        calls->push_back(name + ":" + (v ? std::to_string(*v) : std::string("null")));
    }
};

class QEventMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Handlers go first, so that the events still queued find nobody when Drain delivers them.
        mgr.removeAllEvent();
        Drain();
    }
    void TearDown() override {
        mgr.removeAllEvent();
        Drain();
    }
    // Stops after three updates even if events are left, so a queue that keeps refilling cannot
    // hang the tests.
    void Drain() {
        // Anything left from a previous test is delivered to nobody.
        for (int i = 0; i < 3 && mgr.pendingCount() > 0; ++i) mgr.Update();
    }
    QEventMgr& mgr = QEventMgr::I();
    std::vector<std::string> calls;
    // Both listeners write to the same list, which makes the order between targets visible too.
    Listener a{"a", &calls}, b{"b", &calls};
};

// The first event carries 1 and gives a:0, a:1, b:0. OnData was registered before OnEvent, yet a:0
// comes first because the handlers without an argument lead within a bridge.
TEST_F(QEventMgrTest, DeliversNextFrameInDispatchAndRegistrationOrder) {
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnData));
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));  // joins a's bridge, which stays first
    mgr.dispatchEvent("E", MakeEventArg(1));
    mgr.dispatchEvent("E");
    EXPECT_TRUE(calls.empty());  // queued only
    mgr.Update();
    // a: no-argument handlers before one-argument ones; a payload-free event gives an empty argument.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "a:1", "b:0", "a:0", "a:null", "b:0"}));
}

TEST_F(QEventMgrTest, SameHandlerTwiceIsHeldOnceAtTheEnd) {
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    // Wrapped once and kept in a variable, so that the second registration is recognized as the
    // same handler.
    auto lambda = QEventCallback0([&] { calls.push_back("lambda"); });
    mgr.addEvent("E", &a, lambda);
    // Adding a handler again moves it to the end of its bridge: the order becomes lambda, a:0, and
    // the next line turns it back to a:0, lambda.
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("E", &a, lambda);
    mgr.addEvent("E", &a, [&] { calls.push_back("other"); });  // a new lambda is a new handler
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "lambda", "other"}));
}

TEST_F(QEventMgrTest, ReRegisteringMovesATargetBehind) {
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    // Removing a whole target drops its bridge, so a starts a new one behind b.
    mgr.removeEvent("E", &a);
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:0", "a:0"}));
}

TEST_F(QEventMgrTest, EmptiedBridgeKeepsItsPlace) {
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    // Removing a single handler leaves the bridge in place even when it is empty. The handler
    // added next therefore runs before b's, unlike after a removal by target.
    mgr.removeEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnData));
    mgr.dispatchEvent("E", MakeEventArg(7));
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:0"}));
}

TEST_F(QEventMgrTest, RemovalForms) {
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("F", &a, QBind(&a, &Listener::OnEvent));
    mgr.addEvent("F", &b, QBind(&b, &Listener::OnEvent));
    // Without an event name the target is removed from all events, here E and F.
    mgr.removeEvent(&a);
    mgr.removeEvent(nullptr);                                 // nothing to do
    mgr.removeEvent("G", &b);                                 // unknown type
    mgr.removeEvent("F", &b, QBind(&a, &Listener::OnEvent));  // other object: not b's handler
    mgr.dispatchEvent("E");
    mgr.dispatchEvent("F");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:0"}));
}

TEST_F(QEventMgrTest, EventFromAHandlerWaitsOneFrame) {
    mgr.addEvent("E", &a, [&] {
        calls.push_back("E");
        // Dispatched during an Update, F goes to the next one. An event that dispatches itself
        // thus runs once per frame and does not keep one Update going forever.
        mgr.dispatchEvent("F");
    });
    mgr.addEvent("F", &a, [&] { calls.push_back("F"); });
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"E"}));
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"E", "F"}));
}

TEST_F(QEventMgrTest, DispatchWhileNothingIsRegisteredIsDropped) {
    // With no registrations at all the event is dropped on dispatch, so the handler added
    // afterwards does not get it.
    mgr.dispatchEvent("E");
    mgr.addEvent("E", &a, QBind(&a, &Listener::OnEvent));
    mgr.Update();
    EXPECT_TRUE(calls.empty());
    // After removeAllEvent() the map is empty again.
    mgr.removeAllEvent();
    mgr.dispatchEvent("E");
    // The count is read before an Update, so it shows that the event was not queued in the first
    // place.
    EXPECT_EQ(mgr.pendingCount(), 0u);
}

TEST_F(QEventMgrTest, RegistrationChecks) {
    EXPECT_THROW(
        try { mgr.addEvent("", &a, QBind(&a, &Listener::OnEvent)); } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "event type can not be null");
            // Thrown on so that the outer EXPECT_THROW can still check the type after the text was
            // compared.
            throw;
        },
        std::invalid_argument);
    EXPECT_THROW(
        try { mgr.addEvent("E", nullptr, QBind(&a, &Listener::OnEvent)); } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "event target can not be null");
            throw;
        },
        std::invalid_argument);
}

// ---- Delivery that survives its handlers ----

TEST_F(QEventMgrTest, FailingHandlerIsLoggedAndTheRestComesNextFrame) {
    std::vector<std::string> logged;
    // The hook writes to a local list, so it has to be removed before the test ends.
    int hook = QLog::AddOnLog([&](const std::string& log, QLogLevel level) {
        if (level == QLogLevel::Error) logged.push_back(log);
    });
    mgr.addEvent("Boom", &a, [] { throw std::runtime_error("bad record"); });
    mgr.addEvent("NetBattleOverRep", &a, [&] { calls.push_back("over"); });
    mgr.dispatchEvent("Boom");
    mgr.dispatchEvent("NetBattleOverRep");
    // The exception stays inside Update and is logged with the event's name and the message. The
    // rest of the queue is kept for the next call, so one failing handler delays the other events
    // by a frame and loses none.
    mgr.Update();
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Boom"), std::string::npos);
    EXPECT_NE(logged[0].find("bad record"), std::string::npos);
    mgr.Update();  // nothing new was dispatched, the leftover still arrives
    EXPECT_EQ(calls, (std::vector<std::string>{"over"}));
    QLog::RemoveOnLog(hook);
}

TEST_F(QEventMgrTest, ThrowingLogHookDoesNotStallDelivery) {
    // The hook throws while the handler's failure is being logged, so here an exception does leave
    // Update.
    int hook = QLog::AddOnLog([](const std::string&, QLogLevel) { throw std::runtime_error("panel gone"); });
    mgr.addEvent("Boom", &a, [] { throw std::runtime_error("bad"); });
    mgr.addEvent("X", &a, [&] { calls.push_back("X"); });
    mgr.dispatchEvent("Boom");
    mgr.dispatchEvent("X");
    testing::internal::CaptureStderr();
    EXPECT_THROW(mgr.Update(), std::runtime_error);
    testing::internal::GetCapturedStderr();
    // Removed before the next Update and the tests that follow, since it would throw again at the
    // next log entry.
    QLog::RemoveOnLog(hook);
    // X still arrives, so the remaining events must be put aside before anything is logged that
    // could throw.
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"X"}));
}

TEST_F(QEventMgrTest, LeftoversComeBeforeNewerEvents) {
    // An int is not a std::exception. Update has to catch it too, or the call below would end the
    // test.
    mgr.addEvent("Boom", &a, [] { throw 1; });
    mgr.addEvent("X", &a, [&] { calls.push_back("X"); });
    mgr.addEvent("Y", &a, [&] { calls.push_back("Y"); });
    QLog::LOG_SWITCH = false;
    mgr.dispatchEvent("Boom");
    mgr.dispatchEvent("X");
    mgr.Update();
    QLog::LOG_SWITCH = true;
    // Y is dispatched while X is still waiting. X was queued first and is delivered first, both in
    // the same Update.
    mgr.dispatchEvent("Y");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"X", "Y"}));
}

TEST_F(QEventMgrTest, TargetRemovedDuringDeliveryDoesNotFire) {
    // A window that closes in answer to an event removes its own and another's registrations.
    mgr.addEvent("E", &a, [&] {
        calls.push_back("a");
        // This drops the registration of the lambda that is running, which afterwards still uses
        // its captured pointer to reach mgr. Delivery therefore has to keep the callback alive
        // until it returns.
        mgr.removeEvent(&a);
        mgr.removeEvent(&b);
    });
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnData));
    // Dispatched twice: the first event must skip b's bridge, which was still to come, and the
    // second must find nobody.
    mgr.dispatchEvent("E");
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(QEventMgrTest, HandlerRemovedFromItsOwnBridgeDuringDeliveryDoesNotFire) {
    // Kept in a variable because removal compares handlers, and a lambda written out again would
    // not be equal.
    QEventCallback0 second([&] { calls.push_back("second"); });
    mgr.addEvent("E", &a, [&] {
        calls.push_back("first");
        mgr.removeEvent("E", &a, second);
    });
    mgr.addEvent("E", &a, second);
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(QEventMgrTest, BridgeAddedDuringDeliveryWaitsForTheNextEvent) {
    mgr.addEvent("E", &a, [&] {
        calls.push_back("a");
        // Runs for both events. The first call creates b's bridge, too late for the event being
        // delivered. The second event was already queued but sees the bridge, and adding the same
        // handler again does not double it, so b:0 appears once.
        mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    });
    mgr.dispatchEvent("E");
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b:0"}));
}

TEST_F(QEventMgrTest, RemoveAllDuringDeliveryStopsEverything) {
    mgr.addEvent("E", &a, [&] {
        calls.push_back("a");
        // Ends the current event before b and also keeps the second queued E from calling anyone.
        mgr.removeAllEvent();
    });
    mgr.addEvent("E", &b, QBind(&b, &Listener::OnEvent));
    mgr.dispatchEvent("E");
    mgr.dispatchEvent("E");
    mgr.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// ---- Payloads ----

struct Reward : QEventArg {
    int gold = 0;
    nlohmann::json ToJson() const override { return {{"gold", gold}}; }
};

TEST(QEventArgTest, CastsAndJson) {
    auto reward = std::make_shared<Reward>();
    reward->gold = 30;
    // Held as the base type from here on, the way a handler receives it, so the cast has to find
    // the real type.
    QEventArgPtr data = reward;
    ASSERT_NE(QEventCast<Reward>(data), nullptr);
    EXPECT_EQ(QEventCast<Reward>(data)->gold, 30);
    EXPECT_EQ(data->ToJson().dump(), R"({"gold":30})");
    // A payload class of its own is not a wrapped value, so reading it as an int gives null and
    // does not throw.
    EXPECT_EQ(QEventValue<int>(data), nullptr);
    EXPECT_EQ(QEventCast<Reward>(nullptr), nullptr);

    // The literal is stored as a std::string, so that is the type to ask for when reading it.
    QEventArgPtr text = MakeEventArg("hello");
    ASSERT_NE(QEventValue<std::string>(text), nullptr);
    EXPECT_EQ(*QEventValue<std::string>(text), "hello");
    EXPECT_EQ(text->ToJson(), "hello");
    EXPECT_EQ(QEventValue<int>(text), nullptr);
}

TEST(QEventCallbackTest, Equality) {
    // The null list is never used: the callbacks are only compared here, not called.
    Listener a{"a", nullptr}, b{"b", nullptr};
    EXPECT_EQ(QBind(&a, &Listener::OnEvent), QBind(&a, &Listener::OnEvent));
    EXPECT_FALSE(QBind(&a, &Listener::OnEvent) == QBind(&b, &Listener::OnEvent));
    EXPECT_FALSE(QBind(&a, &Listener::OnData) == QBind(&b, &Listener::OnData));
    QEventCallback0 lambda([] {});
    // A copy counts as the same callback. Two lambdas wrapped separately differ even with the same
    // empty body, so whoever wants to remove one later must keep the wrapped object.
    QEventCallback0 copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == QEventCallback0([] {}));
}

}  // namespace
