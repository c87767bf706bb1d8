#include "server/LocalData.h"

#include "client/LotteryControl.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "server/ActionBattleOver.h"
#include "server/ActionBattleStart.h"
#include "server/ActionBuy.h"
#include "server/ActionCity.h"
#include "server/ActionCommon.h"
#include "server/ActionCompose.h"
#include "server/ActionEvolution.h"
#include "server/ActionFeed.h"
#include "server/ActionGM.h"
#include "server/ActionGetReward.h"
#include "server/ActionGift.h"
#include "server/ActionGuide.h"
#include "server/ActionLogin.h"
#include "server/ActionMsgRead.h"
#include "server/ActionOffline.h"
#include "server/ActionOpeEgg.h"
#include "server/ActionSelectMonster.h"
#include "server/ActionUpgradeMonter.h"
#include "server/LocalKey.h"

#include <exception>

namespace {

// Reads the request's fields and runs the action; arguments that do not read are answered with
// Param_Invalid and change nothing.
template <class Action>
void Run(const std::vector<std::string>& args) {
    std::optional<typename Action::MessageData> message = Action::MessageData::From(ActionArgs(args));
    if (message) {
        Action::TakeAction(*message);
        return;
    }
    QLog::LogError("request arguments do not read: {0} argument(s)", args.size());
    if constexpr (requires { typename Action::Response; })
        ActionCommon::AnswerInvalid<typename Action::Response>(Action::EVENT);
}

}  // namespace

LocalData& LocalData::I() {
    static LocalData instance;
    return instance;
}

void LocalData::HandleAction(int type, const std::vector<std::string>& args) {
    // Every rule of one request sees the same "now" (a request made from inside another shares it).
    const std::optional<DateTime> outer = _requestNow;
    if (!outer) _requestNow = Util::Now();
    try {
        Dispatch(type, args);
    } catch (const std::exception& e) {
        QLog::LogError("request {0} failed: {1}", type, std::string(e.what()));
    } catch (...) {
        QLog::LogError("request {0} failed", type);
    }
    try {
        save();
    } catch (const std::exception& e) {
        QLog::LogError("saving the user failed: {0}", std::string(e.what()));
    } catch (...) {
        QLog::LogError("saving the user failed");
    }
    _requestNow = outer;
}

void LocalData::Dispatch(int type, const std::vector<std::string>& args) {
    switch (static_cast<ActionType>(type)) {
        case ActionType::GM: return Run<ActionGM>(args);
        case ActionType::Login: return Run<ActionLogin>(args);
        case ActionType::Evolution: return Run<ActionEvolution>(args);
        case ActionType::ChangeCity: return Run<ActionCity>(args);
        case ActionType::SelectMonster: return Run<ActionSelectMonster>(args);
        case ActionType::UpgradeMonster: return Run<ActionUpgradeMonter>(args);
        case ActionType::FeedMonster: return Run<ActionFeed>(args);
        case ActionType::ComposeItem: return Run<ActionCompose>(args);
        case ActionType::GetOfflineGold: return Run<ActionOffline>(args);
        case ActionType::BattleStart: return Run<ActionBattleStart>(args);
        case ActionType::BattleOver: return Run<ActionBattleOver>(args);
        case ActionType::ReadUserMsg: return Run<ActionMsgRead>(args);
        case ActionType::RecieveReward: return Run<ActionGetReward>(args);
        case ActionType::Buy: return Run<ActionBuy>(args);
        case ActionType::OpeEgg: return Run<ActionOpeEgg>(args);
        case ActionType::CheckGift: return Run<ActionGift>(args);
        case ActionType::Guide: return Run<ActionGuide>(args);
        default: return;  // PropChange and unknown codes only save
    }
}

LocalUser& LocalData::getUser(const std::string& account) {
    if (!_data || (!account.empty() && account != _data->Account())) loadLocalData(account);
    return *_data;
}

void LocalData::loadLocalData(const std::string& account) {
    const std::string name = account.empty() ? DEFAULT_ACCOUNT : account;
    _currentKey = std::string(LocalKey::DATA_KEY) + name;
    const std::string stored = QStorage::I().getString(_currentKey, "");
    _data = std::make_unique<LocalUser>(name, stored);
    _userLogined = true;
}

void LocalData::save() {
    if (!_data || _currentKey.empty()) return;
    QStorage::I().setString(_currentKey, _data->toJson());
}

void LocalData::ClearData() {
    if (!_currentKey.empty()) QStorage::I().setString(_currentKey, "");
    _data.reset();
    _userLogined = false;
    QStorage::I().setInt(LocalKey::CONTROL_KEY, 2);
}

void LocalData::Reset() {
    _data.reset();
    _currentKey.clear();
    _userLogined = false;
    _requestNow.reset();
    LotteryControl::ResetCache();
}

DateTime LocalData::Now() const { return _requestNow ? *_requestNow : Util::Now(); }

bool LocalData::IsValidAccount(std::string_view account) {
    size_t characters = 0;
    for (unsigned char c : account) {
        if (c < 0x20 || c == 0x7f) return false;
        if ((c & 0xC0) != 0x80) ++characters;  // UTF-8 continuation bytes belong to one character
    }
    return characters <= MAX_ACCOUNT_LENGTH;
}
