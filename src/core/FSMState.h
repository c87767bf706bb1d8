#pragma once
// Base of the states of an FSM<T>. A derived state sets its `id`, does its work in the virtual
// hooks and sets `isOver` when done; the machine then moves on to the next queued state or to
// the state's default successor.

#include <any>

template <class T>
class FSM;

enum class FSMStateType { None = 0 };

template <class T>
class FSMState {
public:
    explicit FSMState(FSM<T>* _fsm) : fsm(_fsm) {}
    virtual ~FSMState() = default;

    int id = 0;
    FSM<T>* fsm;
    bool isOver = false;
    T* owner() const { return fsm ? fsm->owner : nullptr; }

    void Enter(const std::any& data) {
        isOver = false;
        OnEnter(data);
    }

    virtual void OnEnter(const std::any& /*data*/) {}
    virtual void OnExit() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    // The state to go to when this one is over and no queue decides; false for none.
    virtual bool GetDefaultNext(int& nextId, std::any& enterData) {
        nextId = 0;
        enterData.reset();
        return false;
    }
};
