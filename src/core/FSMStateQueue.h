#pragma once
// A sequence of states (with their enter data) for an FSM to run one after the other.

#include <any>
#include <deque>

template <class T>
class FSMStateQueue {
public:
    FSMStateQueue& Add(int id, std::any enterData = {}) {
        stateIds.push_back(id);
        enterDatas.push_back(std::move(enterData));
        return *this;
    }
    bool GetNext(int& id, std::any& enterData) {
        if (IsEmpty()) {
            id = 0;
            enterData.reset();
            return false;
        }
        id = stateIds.front();
        enterData = std::move(enterDatas.front());
        stateIds.pop_front();
        enterDatas.pop_front();
        return true;
    }
    bool IsEmpty() const { return stateIds.empty() || enterDatas.empty(); }
    void Clear() {
        stateIds.clear();
        enterDatas.clear();
    }

    std::deque<int> stateIds;
    std::deque<std::any> enterDatas;
};
