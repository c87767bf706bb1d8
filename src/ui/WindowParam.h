#pragma once
// Reading a window's show parameter, which arrives either as the record itself or as the event
// payload it came in (a response handed straight on to the window).
#include <any>

#include "core/QEventMgr.h"

template <class T>
const T* WindowParam(const std::any& param) {
    if (const T* direct = std::any_cast<T>(&param)) return direct;
    if (const auto* pointer = std::any_cast<const T*>(&param)) return *pointer;
    if constexpr (std::is_base_of_v<QEventArg, T>) {
        if (const auto* payload = std::any_cast<QEventArgPtr>(&param)) return QEventCast<T>(*payload);
        if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&param)) return shared->get();
    }
    return nullptr;
}

// One payment per showing of a reward window: the first tap (or video) that pays wins, and
// every later one, however quick, is ignored.
class RewardOnce {
public:
    void Reset() { _paid = false; }
    bool Take() {
        if (_paid) return false;
        _paid = true;
        return true;
    }
    bool paid() const { return _paid; }

private:
    bool _paid = false;
};
