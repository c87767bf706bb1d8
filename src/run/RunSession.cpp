/*
 * Turns the server's answers into the stages of a run. Requests go out through NetUtils, and their
 * answers come back as events to the handlers subscribed in the constructor. A successful login
 * must come before RequestStart, and _waitingForStart then holds back a second request until the
 * first is answered.
 */
#include "run/RunSession.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "records/ServerTypes.h"
#include "run/BattleMgr.h"
#include "server/S2CResponses.h"

namespace {
constexpr int GUIDE_NORMAL = 0;
}

RunSession::RunSession() {
    QEventMgr& events = QEventMgr::I();
    events.addEvent(GameEvent::NetLoginRep, this, QBind(this, &RunSession::OnLogin));
    events.addEvent(GameEvent::NetBattleStartRep, this, QBind(this, &RunSession::OnBattleStart));
    events.addEvent(GameEvent::NetBattleOverRep, this, QBind(this, &RunSession::OnBattleOver));
}

// The handlers are bound to this object, so they must go with it.
RunSession::~RunSession() { QEventMgr::I().removeAllEvent(this); }

void RunSession::Login(const std::string& account) { NetUtils::AccountLogin(account); }

void RunSession::OnLogin(const QEventArgPtr& data) {
    const auto* response = QEventCast<S2CLoginResponse>(data);
    if (!response || response->result != 0) {
        QLog::LogError("login failed: {0}", response ? response->errMsg : std::string("no answer"));
        return;
    }
    // The client data is filled before onLogin runs, so the callback can already read it.
    ClientData::I().InitNetData(*response);
    _loggedIn = true;
    if (onLogin) onLogin();
}

bool RunSession::RequestStart() {
    if (!_loggedIn || _waitingForStart || !BattleMgr::I().IsOutSide() || !BattleMgr::I().GetMap()) return false;
    _waitingForStart = true;
    NetUtils::SendGameStart(ClientData::I().CurCityId);
    return true;
}

void RunSession::OnBattleStart(const QEventArgPtr& data) {
    // Cleared before the checks, so a refused start can be requested again.
    _waitingForStart = false;
    const auto* response = QEventCast<S2CBattleStartResponse>(data);
    if (!response || response->result != 0) {
        QLog::LogError("the run cannot start: {0}", response ? response->errMsg : std::string("no answer"));
        return;
    }
    // The state is tested again because it may have changed since the request; a late answer then
    // starts nothing.
    if (!BattleMgr::I().IsOutSide()) return;
    if (!ClientData::I().GuideOver) NetUtils::Guide(GUIDE_NORMAL);
    QEventMgr::I().dispatchEvent(GameEvent::GAME_START, MakeEventArg(response->gameTimes));
}

void RunSession::OnBattleOver(const QEventArgPtr& data) {
    const auto* response = QEventCast<S2CBattleOverResponse>(data);
    if (!response) return;
    // A refusal is logged but still handed on, so whoever waits for the end of the run hears of
    // it.
    if (response->result != 0) QLog::LogError("the run's result was refused: {0}", response->errMsg);
    if (onBattleOver) onBattleOver(*response);
}

void RunSession::CollectReward() { NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Battle), ""); }

void RunSession::Reset() { QEventMgr::I().dispatchEvent(GameEvent::GAME_RESET); }
