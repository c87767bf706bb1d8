/*
 * Turns window requests from text into typed parameters and opens them one by one.
 * ParseShowRequest looks up the window, then lets RecordWindows decide whether the parameter is a
 * record, a number or text. ShowScript::Frame, called once a frame, presses the start button until
 * the main screen is open and afterwards sends at most one request per call.
 */
#include "app/ShowRequest.h"

#include <charconv>
#include <functional>
#include <map>

#include "client/ClientData.h"
#include "core/QLog.h"
#include "run/BattleMgr.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"

namespace {

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12a" stops at the letter and is refused, as is a value
    // too large for int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The integers of "1,2,3"; none when a member is not one.
std::optional<std::vector<int>> ReadInts(std::string_view text) {
    std::vector<int> values;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // A missing member is refused too: "1,,3" and "1,2," both hand ReadInt an empty piece.
        auto v = ReadInt(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!v) return std::nullopt;
        values.push_back(*v);
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

using RecordReader = std::function<std::optional<std::any>(const std::vector<int>& members)>;

std::optional<std::any> ReadFeedInfo(const std::vector<int>& m) {
    if (m.size() != 3) return std::nullopt;
    return std::any(FeedInfo{m[0], m[1], m[2]});
}

// Windows whose parameter is a record, with the members the comma list gives in order.
const std::map<UIId, std::pair<const char*, RecordReader>>& RecordWindows() {
    // The member names are used only in the error message; their order must match the order in
    // which the reader fills the record.
    static const std::map<UIId, std::pair<const char*, RecordReader>> windows = {
        {UIId::FoodInfo, {"monster,feedIndex,itemId", ReadFeedInfo}},
        {UIId::PropSynthesis, {"monster,feedIndex,itemId", ReadFeedInfo}},
    };
    return windows;
}

// Frames a window may take to come up before the next request goes anyway.
constexpr int kMaxWaitFrames = 90;

}  // namespace

std::optional<ShowRequest> ParseShowRequest(const std::string& text, std::string& error) {
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    const std::optional<UIId> id = UIIdFromName(name);
    if (!id) {
        error = "--show: '" + name + "' is not a window; the windows are: " + UIIdNames();
        return std::nullopt;
    }
    ShowRequest request{*id, {}};
    // Without a colon the parameter stays empty, even for windows that take a record.
    if (colon == std::string::npos) return request;
    const std::string param = text.substr(colon + 1);
    if (auto record = RecordWindows().find(*id); record != RecordWindows().end()) {
        const auto& [members, read] = record->second;
        std::optional<std::any> value;
        // A member that is no integer and a wrong count both leave value empty, so one message
        // covers both.
        if (auto ints = ReadInts(param)) value = read(*ints);
        if (!value) {
            error = "--show " + name + " takes " + members + ", not '" + param + "'";
            return std::nullopt;
        }
        request.param = std::move(*value);
    } else if (auto number = ReadInt(param)) {
        request.param = *number;
    } else {
        // from_chars accepts a minus but no plus, so "-5" arrives as an int and "+5" as text.
        request.param = param;
    }
    return request;
}

void ShowScript::Frame() {
    if (_next >= _requests.size()) return;
    UIManager& ui = UIManager::I();
    if (!ui.CheckUIOpen(UIId::Main)) {
        PressStartOnce();
        return;
    }
    // The main screen can be open while still animating in or while a run is on; requests wait for
    // both to end.
    if (!MainUI::actionOver || !BattleMgr::I().IsOutSide()) return;
    // The previous window is up (or will never be): the next one goes.
    if (_next > 0 && !ui.CheckUIOpen(_requests[_next - 1].id) && ++_waitFrames < kMaxWaitFrames) return;
    // Reached when the previous window is open, or on the 90th frame of waiting for it. The count
    // starts afresh for each request.
    _waitFrames = 0;
    const ShowRequest& request = _requests[_next++];
    QLog::Log("--show " + std::string(UIIdName(request.id)));
    // A full screen leaves the main screen as its button would; the rest open over it.
    UIWindow* win = ui.GetUI(request.id);
    // A window that GetUI does not return has no type to check and goes through ShowUI.
    if (win && win->_uiType == UIType::Normal) MainUI::ShowUIByHideMain(request.id, request.param);
    else ui.ShowUI(request.id, request.param);
}

bool ShowScript::PressStartOnce() {
    if (_startPressed) return false;
    UIWindow* loading = UIManager::I().GetShownUI(UIId::Loading);
    GButton* start = loading ? loading->GetButton("btn_start") : nullptr;
    // A button that is absent, hidden or not touchable is tried again on a later frame; only a
    // real press sets _startPressed.
    if (!start || !start->visibleInHierarchy() || !start->touchable()) return false;
    _startPressed = true;
    EventContext context;
    context.sender = start;
    // Calls the click handlers directly, with the button as sender, so no touch position is
    // involved.
    start->onClick.Call(context);
    return true;
}
