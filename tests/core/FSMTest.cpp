/*
 * Drives a state machine with states that log their entries and exits, so a test can compare the
 * order of transitions with a list. A change comes from ChangeState, from a queue of states with
 * enter data, or from the default successor of a state that is over. OnUpdate makes the latter two
 * moves, and the queue goes before the default successor. The tests also fix what leaves the
 * machine untouched: the current state, an unknown id, and an empty or null queue.
 */
#include "core/FSM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Owner {
    std::vector<std::string> log;
};

// Logs its calls; is over once `finish` is set, and names `next` as its default successor.
class LoggedState : public FSMState<Owner> {
public:
    // The id belongs to the base class, so it is assigned in the body and cannot stand in the
    // initializer list.
    LoggedState(FSM<Owner>* owner, int stateId, int nextId = 0) : FSMState(owner), _next(nextId) { id = stateId; }
    void OnEnter(const std::any& data) override {
        // The pointer form of any_cast gives null for empty data where the reference form would
        // throw. The type must match exactly: a queued literal such as "hit fly" arrives as const
        // char*.
        const char* const* text = std::any_cast<const char*>(&data);
        owner()->log.push_back("enter " + std::to_string(id) + (text ? std::string(" ") + *text : ""));
    }
    void OnExit() override { owner()->log.push_back("exit " + std::to_string(id)); }
    void OnUpdate(float) override {
        // Setting finish does nothing by itself; the state is over only after the next update.
        if (finish) isOver = true;
    }
    bool GetDefaultNext(int& nextId, std::any& enterData) override {
        nextId = _next;
        enterData.reset();
        return _next != 0;
    }
    bool finish = false;

private:
    int _next;
};

class FSMTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only state 5 has a successor, 6. For the others 0 stands for none, and GetDefaultNext
        // returns false.
        for (int id : {1, 4, 5, 6}) {
            auto state = std::make_shared<LoggedState>(&fsm, id, id == 5 ? 6 : 0);
            // The raw pointers stay valid because the machine holds the states as long as the
            // fixture lives.
            states[id] = state.get();
            fsm.AddState(state);
        }
    }
    Owner owner;
    FSM<Owner> fsm{&owner};
    std::map<int, LoggedState*> states;
};

TEST_F(FSMTest, ChangingToTheCurrentStateDoesNothing) {
    fsm.ChangeState(1);
    fsm.ChangeState(1);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"enter 1"}));
    fsm.ChangeState(4);
    EXPECT_EQ(fsm.lastState.get(), states[1]);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"enter 1", "exit 1", "enter 4"}));
}

TEST_F(FSMTest, QueueRunsItsStatesThenTheDefaultSuccessorDecides) {
    fsm.ChangeState(1);
    auto queue = std::make_shared<FSMStateQueue<Owner>>();
    queue->Add(4, "hit fly").Add(5, "slide");
    // Starting the queue enters its first state at once, without waiting for an update.
    EXPECT_TRUE(fsm.RunStateQueue(queue));
    EXPECT_EQ(owner.log.back(), "enter 4 hit fly");
    fsm.OnUpdate(0.1f);
    EXPECT_EQ(owner.log.back(), "enter 4 hit fly");  // not over yet
    // State 4 has no default successor, so the move to 5 can only come from the queue.
    states[4]->finish = true;
    fsm.OnUpdate(0.1f);
    EXPECT_EQ(owner.log.back(), "enter 5 slide");
    states[5]->finish = true;
    fsm.OnUpdate(0.1f);
    EXPECT_EQ(owner.log.back(), "enter 6");  // queue empty: 5's default successor
    EXPECT_FALSE(fsm.RunStateQueue(std::make_shared<FSMStateQueue<Owner>>()));
    EXPECT_FALSE(fsm.RunStateQueue(nullptr));
}

TEST_F(FSMTest, ChangeStateInTheMiddleOfAQueueDropsTheRest) {
    fsm.ChangeState(1);
    auto queue = std::make_shared<FSMStateQueue<Owner>>();
    queue->Add(4).Add(5);
    fsm.RunStateQueue(queue);
    fsm.ChangeState(1);
    states[1]->finish = true;
    fsm.OnUpdate(0.1f);
    EXPECT_EQ(fsm.currentState.get(), states[1]);  // 1 has no successor, 5 was dropped
}

TEST_F(FSMTest, UnknownStateThrowsAndTheMachineStays) {
    fsm.ChangeState(1);
    try {
        fsm.ChangeState(9);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "change to state 9 failed , not find in states!");
    }
    // Still in state 1, and the log has no "exit 1": the id is looked up before the old state is
    // left.
    EXPECT_EQ(fsm.currentState.get(), states[1]);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"enter 1"}));
}

}  // namespace
