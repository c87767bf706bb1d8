/*
 * Formats a line, writes it to stderr and an optional file, then passes the bare message to the
 * registered handlers. The shared LogState has two locks: one covers output and the log file, the
 * other the handler list. Changes replace the handler list instead of editing it, so Write can
 * call handlers from the list it fetched with no lock held.
 */
#include "core/QLog.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Util.h"

namespace {

using HandlerList = std::vector<std::pair<int, QLog::Handler>>;

// handlerLock guards handlers and nextId; outputLock guards the file fields. OpenLogFile and
// RotateLogFile expect the caller to hold outputLock.
struct LogState {
    std::mutex handlerLock;
    std::shared_ptr<const HandlerList> handlers = std::make_shared<HandlerList>();
    int nextId = 1;

    std::mutex outputLock;  // one line at a time on stderr and in the file
    std::string filePath;
    std::FILE* file = nullptr;
    std::size_t fileSize = 0;
    bool colourTerminal = isatty(STDERR_FILENO) == 1;
};

LogState& State() {
    static LogState* state = new LogState();  // lives past static destruction for late log lines
    return *state;
}

const char* AnsiColour(QLogLevel type) {
    switch (type) {
        case QLogLevel::Warning: return "\x1b[33m";
        case QLogLevel::Error: return "\x1b[31m";
        case QLogLevel::Log: break;
    }
    return "";
}

void OpenLogFile(LogState& s) {
    s.file = std::fopen(s.filePath.c_str(), "a");
    if (!s.file) {
        // Printed directly, because logging through QLog here would try to take outputLock a
        // second time.
        std::fprintf(stderr, "cannot open log file %s\n", s.filePath.c_str());
        return;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(s.filePath, ec);
    // The file is opened for appending, so its existing content counts towards the limit.
    s.fileSize = ec ? 0 : static_cast<std::size_t>(size);
}

void RotateLogFile(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
    OpenLogFile(s);
}

void WriteLine(const std::string& line, QLogLevel type) {
    LogState& s = State();
    std::lock_guard guard(s.outputLock);
    std::string out = s.colourTerminal && type != QLogLevel::Log ? AnsiColour(type) + line + "\x1b[0m\n" : line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
    if (!s.file) return;
    // The 1 is the newline. At 1048500 bytes, a line of 80 makes 1048581, over the limit of
    // 1048576, so the file rotates first. An empty file is not rotated, so a line longer than the
    // limit is still written.
    if (s.fileSize + line.size() + 1 > QLog::LOG_FILE_LIMIT && s.fileSize > 0) RotateLogFile(s);
    // Rotation leaves the file null when the new one cannot be opened.
    if (!s.file) return;
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
    s.fileSize += line.size() + 1;
}

std::shared_ptr<const HandlerList> Handlers() {
    LogState& s = State();
    std::lock_guard guard(s.handlerLock);
    return s.handlers;
}

}  // namespace

std::string QLog::FormatLine(std::string_view log, QLogLevel type) {
    const char* colour = type == QLogLevel::Warning ? WARNING_COLOR
                         : type == QLogLevel::Error ? ERROR_COLOR
                                                    : LOG_COLOR;
    std::string time = "Time: " + Util::Now().Format("yyyy-MM-dd-HH:mm:ss");
    return StrFormat("<color={0}>[{1}][{2}]</color>", colour, time, log);
}

void QLog::Write(std::string_view log, QLogLevel type) {
    if (!LOG_SWITCH) return;
    WriteLine(FormatLine(log, type), type);
    // Handlers run without the lock, so they may log, add or remove handlers themselves. One
    // removed meanwhile can still get this message, as the fetched list does not change.
    auto handlers = Handlers();
    if (handlers->empty()) return;
    std::string message(log);
    for (const auto& [id, handler] : *handlers) handler(message, type);
}

int QLog::AddOnLog(Handler handler) {
    LogState& s = State();
    std::lock_guard guard(s.handlerLock);
    // Works on a copy, since another thread may be looping over the current list.
    auto next = std::make_shared<HandlerList>(*s.handlers);
    int id = s.nextId++;
    next->emplace_back(id, std::move(handler));
    s.handlers = std::move(next);
    return id;
}

void QLog::RemoveOnLog(int id) {
    LogState& s = State();
    std::lock_guard guard(s.handlerLock);
    auto next = std::make_shared<HandlerList>(*s.handlers);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    s.handlers = std::move(next);
}

void QLog::Reset() {
    LogState& s = State();
    std::lock_guard guard(s.handlerLock);
    // nextId keeps counting, so an old id cannot remove a handler added after the reset.
    s.handlers = std::make_shared<HandlerList>();
}

void QLog::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard guard(s.outputLock);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.fileSize = 0;
    s.filePath = path;
    if (!path.empty()) OpenLogFile(s);
}
