#pragma once
// --show WINDOW[:PARAM]: a window to open once the main screen is up, so QA, designers and the
// window tests reach any screen directly.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "ui/UIId.h"

struct ShowRequest {
    UIId id = UIId::None;
    std::any param;  // none, an int, a std::string, or the window's record
};

// "FoodInfo:1001,0,3001" -> the window and its parameter. The parameter is read as the record of
// windows that take one (a comma list of its members in order), else as an integer when it is
// one, else as text. On a name that is no window, or a record that does not read, returns
// nothing and fills `error` (the former with the list of windows).
std::optional<ShowRequest> ParseShowRequest(const std::string& text, std::string& error);

// Opens the requests in order, one a frame once the previous one is up, after the main screen
// has finished coming in. Presses the loading screen's start button so no hand is needed.
class ShowScript {
public:
    explicit ShowScript(std::vector<ShowRequest> requests) : _requests(std::move(requests)) {}
    void Frame();

private:
    bool PressStartOnce();
    std::vector<ShowRequest> _requests;
    size_t _next = 0;
    bool _startPressed = false;
    int _waitFrames = 0;
};
