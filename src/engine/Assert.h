#pragma once
// MEGA_ASSERT(cond) states what the code itself guarantees: a false condition is a programmer's
// error, never a player's input or a missing file (those are logged and survived). Debug and
// sanitizer builds check it: a failure logs the condition, file and line and aborts there, where
// the fault is. The release build leaves the condition unevaluated.
#include <cstdlib>
#include <string>

#include "engine/EngineLog.h"

[[noreturn]] inline void MegaAssertFailed(const char* condition, const char* file, int line) {
    EngineLog::Error(std::string("assertion failed: ") + condition + " at " + file + ":" + std::to_string(line));
    std::abort();
}

#if defined(MEGA_ASSERTS)
#define MEGA_ASSERT(cond) ((cond) ? void(0) : MegaAssertFailed(#cond, __FILE__, __LINE__))
#else
#define MEGA_ASSERT(cond) ((void)sizeof(!(cond)))
#endif
