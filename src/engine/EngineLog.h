// Where the engine's own messages go. The game points the sink at its logger at start-up;
// until then lines go to standard error.
#pragma once

#include <functional>
#include <string>

enum class LogLevel { Info, Warning, Error };

class EngineLog {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void SetSink(Sink sink);  // an empty sink restores standard error
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);
};
