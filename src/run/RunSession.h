#pragma once
// The client's side of a run until the screens exist (the development keys and the sim use it):
// logs in, sends the start request and starts the run on its answer as the main screen does, and
// hands the battle-over answer back. All through NetUtils and the local server.
#include "core/QEventMgr.h"

#include <functional>
#include <memory>
#include <string>

struct S2CBattleOverResponse;

class RunSession {
public:
    RunSession();
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // The answer fills the client data; then onLogin runs.
    void Login(const std::string& account);
    // Sends the start request for the client's current city, when no run is under way.
    bool RequestStart();
    // The reward screen's COLLECT: takes the run's plain reward, so the record forgets it.
    void CollectReward();
    // The reward screens closed: back to the idle city.
    void Reset();

    bool loggedIn() const { return _loggedIn; }
    bool waitingForStart() const { return _waitingForStart; }

    std::function<void()> onLogin;
    std::function<void(const S2CBattleOverResponse&)> onBattleOver;

private:
    void OnLogin(const QEventArgPtr& data);
    void OnBattleStart(const QEventArgPtr& data);
    void OnBattleOver(const QEventArgPtr& data);

    bool _loggedIn = false;
    bool _waitingForStart = false;
};
