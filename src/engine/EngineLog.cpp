/*
 * Sends each message to one replaceable sink, or to standard error while none is set.
 */
#include "engine/EngineLog.h"

#include <cstdio>

namespace {
// A function-local static is built on first use, so logging during static initialisation works
// too.
EngineLog::Sink& CurrentSink() {
    static EngineLog::Sink sink;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void EngineLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void EngineLog::Write(LogLevel level, const std::string& text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[engine %s] %s\n", LevelName(level), text.c_str());
}
