/*
 * Drives runs from the keyboard or from a timed script; both end in Press, so a scripted key acts
 * as a real one does. Update does nothing until the session is logged in, so _frame counts only
 * frames after that. _resultReported links the session's battle-over callback to the R key.
 */
#include "app/DevRun.h"

#include "core/QLog.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "run/BattleMgr.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

DevRun* DevRun::Install() { return GameObject::Create("DevRun")->AddComponent<DevRun>(); }

void DevRun::Awake()
{
    _bombLine.Listen();
    // The callbacks are in place before Login, so an answer that comes at once still finds them.
    _session.onLogin = [] {
        BattleMgr::I().InitScene();
        QLog::Log("dev keys: Return starts a run, Left/Right steer, R resets after the result");
    };
    _session.onBattleOver = [this](const S2CBattleOverResponse& r) {
        _resultReported = true;
        QLog::Log("run reported: coin {0}, progress {1}; R for the next run", r.coin, r.progress);
    };
    _session.Login(LocalData::DEFAULT_ACCOUNT);
    ReadScript();
}

void DevRun::ReadScript()
{
    const char* text = std::getenv("MEGASTOMPERS_DEV_SCRIPT");
    if (!text) return;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        const size_t colon = item.find(':');
        ScriptStep step;
        // Without a colon the range is empty and the item is refused below. from_chars skips no
        // blanks, so in "60:Return, 90:Left" the second item is dropped with a warning.
        const char* end = item.data() + (colon == std::string::npos ? 0 : colon);
        auto [p, ec] = std::from_chars(item.data(), end, step.frame);
        if (colon == std::string::npos || ec != std::errc() || p != end) {
            QLog::LogWarning("dev script: '{0}' is not frame:key", item);
            continue;
        }
        step.key = item.substr(colon + 1);
        _script.push_back(step);
    }
}

void DevRun::Press(const std::string& key)
{
    if (key == "Return") _session.RequestStart();
    else if (key == "Left") Steer(-1);
    else if (key == "Right") Steer(1);
    else if (key == "R" && _resultReported) {
        // Cleared first, so a second R does nothing until another result is reported.
        _resultReported = false;
        _session.Reset();
    } else if (key == "shot") {
        App::RequestScreenshot(Paths::DataDir() / ("devrun-" + std::to_string(_frame) + ".png"));
    } else if (key != "R") {
        // An R pressed before the result is ignored without this warning, since the key itself is
        // known.
        QLog::LogWarning("dev script: unknown key '{0}'", key);
    }
}

void DevRun::PlayScript()
{
    // The first logged-in frame is 1. Steps play in the order listed, not sorted:
    // "90:Left,60:Right" plays both at frame 90.
    ++_frame;
    while (_nextStep < _script.size() && _script[_nextStep].frame <= _frame) Press(_script[_nextStep++].key);
}

void DevRun::Steer(int side)
{
    // On a screen 800 wide the touches land at 200 and 600, the middle of each half.
    const float x = static_cast<float>(side < 0 ? Screen::width() / 4 : Screen::width() / 4 * 3);
    BattleMgr::I().OnTouch(x, Screen::height() * 0.5f);
}

void DevRun::Update()
{
    if (!_session.loggedIn()) return;
    PlayScript();
    if (Input::GetKeyDown(Key::Return)) Press("Return");
    if (Input::GetKeyDown(Key::Left)) Press("Left");
    if (Input::GetKeyDown(Key::Right)) Press("Right");
    if (Input::GetKeyDown(Key::R)) Press("R");
}
