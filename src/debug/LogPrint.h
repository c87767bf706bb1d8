#pragma once
// The debug panel's log view: the logger's lines as they come, the last MAX_LINES kept, the
// newest at the bottom; the mouse wheel scrolls back.
//
// Lines may be logged on a worker thread (web requests), so the logger's hook only queues them;
// the view takes them over on the main thread in its frame update.
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "core/QLog.h"
#include "engine/gui/Gui.h"

class LogPrint : public GComponent {
public:
    static constexpr const char* URL = "ui://Debug/LogPrint";
    static constexpr size_t MAX_LINES = 300;
    static constexpr int VISIBLE_LINES = 14;

    GTextField* logLabel = nullptr;

    ~LogPrint() override;
    void OnConstruct() override;
    void Update(float dt) override;

    // Any thread: queues one line.
    void PrintLog(const std::string& content, QLogLevel level);
    void Clear();
    // Deletes the stored bundle manifest, so the next start copies the shipped one again.
    void Delete();

    const std::deque<std::string>& lines() const { return _lines; }

private:
    // Shared with the logger's hook, which may still run on a worker while the view goes away.
    struct Inbox {
        std::mutex lock;
        std::deque<std::string> lines;
    };
    static void Queue(Inbox& inbox, const std::string& content);
    void TakeQueued();
    void ShowLines();

    std::shared_ptr<Inbox> _inbox = std::make_shared<Inbox>();
    std::deque<std::string> _lines;
    int _scroll = 0;  // lines back from the newest
    bool _dirty = true;
    int _logHandler = 0;
};
