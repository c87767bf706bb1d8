/*
 * Shows recent log lines in a text field. The log handler only appends to a locked inbox; Update
 * moves those lines into _lines, handles the mouse wheel and rewrites the label when something
 * changed. Both stores drop their oldest lines beyond MAX_LINES.
 */
#include "debug/LogPrint.h"

#include <algorithm>
#include <filesystem>

#include "engine/Input.h"
#include "engine/Paths.h"
#include "res/ResUpdate.h"

namespace {
template <class Lines>
void KeepLast(Lines& lines, size_t count) {
    while (lines.size() > count) lines.pop_front();
}
}  // namespace

void LogPrint::Queue(Inbox& inbox, const std::string& content) {
    std::lock_guard guard(inbox.lock);
    inbox.lines.push_back(content);
    KeepLast(inbox.lines, MAX_LINES);
}

LogPrint::~LogPrint() { QLog::RemoveOnLog(_logHandler); }

void LogPrint::OnConstruct() {
    logLabel = GetChildAs<GTextField>("txt_log");
    if (auto* clear = GetChildAs<GButton>("btn_clear")) clear->AddClick([this] { Clear(); });
    if (auto* del = GetChildAs<GButton>("btn_delete")) del->AddClick([this] { Delete(); });
    // Captures the inbox, not the component, so logging touches just the locked queue and not the
    // lines or label.
    _logHandler = QLog::AddOnLog([inbox = _inbox](const std::string& content, QLogLevel) { Queue(*inbox, content); });
}

void LogPrint::PrintLog(const std::string& content, QLogLevel) { Queue(*_inbox, content); }

void LogPrint::Update(float dt) {
    GComponent::Update(dt);
    TakeQueued();
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0 && HitTest(GlobalToLocal(ScreenToRoot(Input::mousePosition())))) {
        // Scrolling stops when the oldest lines fill the view: 100 lines with 20 visible would
        // allow 80.
        const int most = std::max(0, int(_lines.size()) - VISIBLE_LINES);
        _scroll = std::clamp(_scroll + (wheel.y > 0 ? 3 : -3), 0, most);
        _dirty = true;
    }
    if (_dirty) ShowLines();
}

void LogPrint::TakeQueued() {
    std::deque<std::string> taken;
    {
        std::lock_guard guard(_inbox->lock);
        // Swapping keeps the lock short; the lines are moved after it is released.
        taken.swap(_inbox->lines);
    }
    if (taken.empty()) return;
    for (std::string& line : taken) _lines.push_back(std::move(line));
    KeepLast(_lines, MAX_LINES);
    _dirty = true;
}

void LogPrint::ShowLines() {
    _dirty = false;
    if (!logLabel) return;
    const int end = std::max(0, int(_lines.size()) - _scroll);
    const int begin = std::max(0, end - VISIBLE_LINES);
    std::string text;
    for (int i = begin; i < end; ++i) {
        if (!text.empty()) text += '\n';
        text += _lines[size_t(i)];
    }
    logLabel->SetText(std::move(text));
}

void LogPrint::Clear() {
    {
        // Lines still waiting here would otherwise reappear at the next Update.
        std::lock_guard guard(_inbox->lock);
        _inbox->lines.clear();
    }
    _lines.clear();
    _scroll = 0;
    _dirty = true;
}

void LogPrint::Delete() {
    const std::filesystem::path manifest = Paths::DataDir() / ResUpdate::AB_CONFIG_NAME;
    std::error_code ec;
    // An absent file gives false with no error, so neither message is logged.
    if (std::filesystem::remove(manifest, ec)) QLog::Log("deleted " + manifest.string());
    else if (ec) QLog::LogError("cannot delete " + manifest.string() + ": " + ec.message());
}
