#pragma once
// A small finite-state machine driven by its owner with the frame time. States are registered by
// id; a change to an unknown id throws and leaves the machine where it was.
//
//   FSM<Monster> fsm(this);
//   fsm.AddState(std::make_shared<RunState>(&fsm)).AddState(std::make_shared<HitState>(&fsm));
//   fsm.ChangeState(RUN);
//   fsm.OnUpdate(dt);

#include <any>
#include <map>
#include <memory>
#include <stdexcept>

#include "core/FSMState.h"
#include "core/FSMStateQueue.h"
#include "core/StrFormat.h"

template <class T>
class FSM {
public:
    using State = FSMState<T>;
    using StatePtr = std::shared_ptr<State>;
    using Queue = FSMStateQueue<T>;

    explicit FSM(T* _owner) : owner(_owner) {}

    FSM& AddState(StatePtr state) {
        if (state) states[state->id] = std::move(state);
        return *this;
    }

    // Forgets any running queue, then changes state.
    void ChangeState(int id, const std::any& enterData = {}) {
        stateQueue.reset();
        _ChangeState(id, enterData);
    }

    // Enters the queue's first state and keeps the queue for the states after it; false when the
    // queue is absent or empty.
    bool RunStateQueue(std::shared_ptr<Queue> queue) {
        int id = 0;
        std::any data;
        if (!queue || !queue->GetNext(id, data)) return false;
        stateQueue = std::move(queue);
        _ChangeState(id, data);
        return true;
    }

    void OnUpdate(float deltaTime) {
        if (!currentState) return;
        currentState->OnUpdate(deltaTime);
        if (!currentState || !currentState->isOver) return;
        if (RunStateQueue(stateQueue)) return;
        int id = 0;
        std::any data;
        if (currentState->GetDefaultNext(id, data)) _ChangeState(id, data);
    }

    T* owner;
    State* destState = nullptr;
    StatePtr currentState;
    StatePtr lastState;
    std::map<int, StatePtr> states;
    std::shared_ptr<Queue> stateQueue;

private:
    void _ChangeState(int id, const std::any& enterData) {
        auto it = states.find(id);
        if (it == states.end())
            throw std::out_of_range(StrFormat("change to state {0} failed , not find in states!", id));
        if (currentState && currentState->id == id) return;
        StatePtr next = it->second;
        destState = next.get();
        if (currentState) {
            lastState = currentState;
            currentState->OnExit();
        }
        destState = nullptr;
        currentState = std::move(next);
        currentState->Enter(enterData);
    }
};
