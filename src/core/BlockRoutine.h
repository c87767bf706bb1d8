#pragma once
// A step a routine can wait on until someone breaks it or marks it done:
//   co_await block.Wait();

#include <any>

#include "engine/Routine.h"

enum class RoutineStatus { Unstart = 0, Active = 1, Broken = 2, Done = 3 };

class BlockRoutine {
public:
    RoutineStatus status = RoutineStatus::Unstart;
    std::any Current;

    void Start() { status = RoutineStatus::Active; }
    void Break() {
        if (status == RoutineStatus::Active) status = RoutineStatus::Broken;
    }
    void Finish() { status = RoutineStatus::Done; }
    // True while the waiting routine should keep waiting.
    bool MoveNext() const { return status != RoutineStatus::Broken && status != RoutineStatus::Done; }
    void Reset() {}
    // The wait itself; the block must outlive the waiting routine.
    WaitUntil Wait() const {
        return WaitUntil{[this] { return !MoveNext(); }};
    }
};
