#pragma once
// The game's one logger. Every line reads
//   <color=#000000>[Time: 2026-01-01-10:00:00][message]</color>
// and goes to stderr (wrapped in an ANSI colour when stderr is a terminal) and, when set, to a
// rotating log file. The OnLog hook hands the bare message to developer views such as the debug
// panel; handlers may be added and removed from any thread.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "core/StrFormat.h"

enum class QLogLevel { Log = 0, Warning = 1, Error = 2 };

class QLog {
public:
    using Handler = std::function<void(const std::string& log, QLogLevel type)>;

    static inline std::atomic<bool> LOG_SWITCH{true};
    static constexpr const char* LOG_COLOR = "#000000";
    static constexpr const char* WARNING_COLOR = "orange";
    static constexpr const char* ERROR_COLOR = "#cc0000";
    static constexpr std::size_t LOG_FILE_LIMIT = 1024 * 1024;  // bytes before the file rotates

    static void Log(std::string_view log) { Write(log, QLogLevel::Log); }
    static void LogWarning(std::string_view log) { Write(log, QLogLevel::Warning); }
    static void LogError(std::string_view log) { Write(log, QLogLevel::Error); }

    template <class A0, class... Args>
    static void Log(std::string_view format, const A0& a0, const Args&... args) {
        if (LOG_SWITCH) Write(StrFormat(format, a0, args...), QLogLevel::Log);
    }
    template <class A0, class... Args>
    static void LogWarning(std::string_view format, const A0& a0, const Args&... args) {
        if (LOG_SWITCH) Write(StrFormat(format, a0, args...), QLogLevel::Warning);
    }
    template <class A0, class... Args>
    static void LogError(std::string_view format, const A0& a0, const Args&... args) {
        if (LOG_SWITCH) Write(StrFormat(format, a0, args...), QLogLevel::Error);
    }

    // Returns an id for RemoveOnLog.
    static int AddOnLog(Handler handler);
    static void RemoveOnLog(int id);
    static void Reset();  // removes every OnLog handler

    // Also writes every line to `path`; at LOG_FILE_LIMIT the file moves to `path`.1 (replacing the
    // older one) and a new file starts. An empty path stops file logging.
    static void SetLogFile(const std::string& path);

    // The full line as written, without terminal colour: "<color=..>[Time: ..][log]</color>".
    static std::string FormatLine(std::string_view log, QLogLevel type);

private:
    static void Write(std::string_view log, QLogLevel type);
};
