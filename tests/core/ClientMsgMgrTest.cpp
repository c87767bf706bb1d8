/*
 * Checks a message table that maps a number to handlers of one signature. Handlers are added and
 * removed by equality, and Broadcast calls them at once, in the order they were added. Misuse
 * shows in two ways: a wrong signature throws when adding or removing, while an unheard message or
 * a needless removal is only logged as an error. The table is static, so the fixture empties it
 * around each test and collects the logged errors through a hook.
 */
#include "core/ClientMsgMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Hud {
    std::vector<std::string> calls;
    void OnPing() { calls.push_back("ping"); }
    void OnScore(int v) { calls.push_back("score " + std::to_string(v)); }
    void OnPair(int a, const std::string& b) { calls.push_back(std::to_string(a) + b); }
};

class ClientMsgMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientMsgMgr::CleanUp();
        // The hook captures the fixture, so TearDown has to remove it before the fixture is gone.
        hook = QLog::AddOnLog([this](const std::string& log, QLogLevel level) {
            if (level == QLogLevel::Error) errors.push_back(log);
        });
        QLog::LOG_SWITCH = true;
    }
    void TearDown() override {
        QLog::RemoveOnLog(hook);
        ClientMsgMgr::CleanUp();
    }
    Hud hud;
    int hook = 0;
    std::vector<std::string> errors;
};

TEST_F(ClientMsgMgrTest, HandlerAddedTwiceIsCalledOnce) {
    // The two QBind calls build separate callbacks that are equal because object and method are
    // the same.
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnScore));
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnScore));
    ClientMsgMgr::Broadcast<int>(1, 5);
    ClientMsgMgr::AddListener(2, QBind(&hud, &Hud::OnPair));
    // The types are spelled out to match OnPair's signature; deduced from the literal "x", the
    // second one would not be a const std::string&.
    ClientMsgMgr::Broadcast<int, const std::string&>(2, 3, "x");
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"score 5", "3x"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClientMsgMgrTest, RemovingTheLastHandlerDropsTheEntry) {
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnPing));
    ClientMsgMgr::RemoveListener(1, QBind(&hud, &Hud::OnPing));
    ClientMsgMgr::Broadcast(1);
    ASSERT_EQ(errors.size(), 1u);
    // The text says that message 1 without parameters was broadcast with nobody listening, so the
    // last removal left no empty entry behind.
    EXPECT_EQ(errors[0], "不带参数的消息1没有被监听，但被广播了");
    ClientMsgMgr::RemoveListener(1, QBind(&hud, &Hud::OnPing));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Try to delete event listener before add for eventId=1");
}

TEST_F(ClientMsgMgrTest, RemovingAnUnknownHandlerChangesNothing) {
    // The same method on another object is a different handler, so hud's stays registered.
    Hud other;
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnPing));
    ClientMsgMgr::RemoveListener(1, QBind(&other, &Hud::OnPing));
    ClientMsgMgr::Broadcast(1);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"ping"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClientMsgMgrTest, SignatureMismatch) {
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnPing));
    EXPECT_THROW(ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnScore)), ClientMsgMgr::InvalidCast);
    EXPECT_THROW(ClientMsgMgr::RemoveListener(1, QBind(&hud, &Hud::OnScore)), ClientMsgMgr::InvalidCast);
    ClientMsgMgr::Broadcast<int>(1, 4);  // not delivered, logged as unlistened
    ClientMsgMgr::Broadcast(1);          // the table was left as it was
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"ping"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "带一个参数的消息1没有被监听，但被广播了");
}

TEST_F(ClientMsgMgrTest, HandlersInOrderAndAFailureEndsTheBroadcast) {
    ClientMsgMgr::AddListener(1, ClientMsgMgr::Callback<>([&] { hud.calls.push_back("first"); }));
    ClientMsgMgr::AddListener(1, ClientMsgMgr::Callback<>([] { throw std::runtime_error("x"); }));
    ClientMsgMgr::AddListener(1, QBind(&hud, &Hud::OnPing));
    // The exception reaches the caller, and OnPing, third in line, is not called.
    EXPECT_THROW(ClientMsgMgr::Broadcast(1), std::runtime_error);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"first"}));
}

}  // namespace
