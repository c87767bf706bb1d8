/*
 * Runs the client's requests against one loaded user and stores the outcome. HandleAction fixes
 * the time, finds the action by its code, runs it and saves; if the outermost request cannot be
 * saved, Undo drops the events it queued, reloads the user from the store and answers with a
 * failure. The table of handlers hides the action classes behind plain function pointers. The
 * loaded user, its storage key and the request time are shared state, so loading another account
 * redirects later saves to that account's key.
 */
#include "server/LocalData.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "rules/LotteryControl.h"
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
#include <unordered_map>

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
    // An action that declares no Response type has nothing to answer with, so for it the log entry
    // is the only trace.
    if constexpr (requires { typename Action::Response; })
        ActionCommon::AnswerInvalid<typename Action::Response>(Action::EVENT);
}

// The answer to a request that was undone.
template <class Action>
void Refuse(int code, const std::string& message) {
    if constexpr (requires { typename Action::Response; })
        ActionCommon::AnswerFailure<typename Action::Response>(Action::EVENT, code, message);
}

// One entry type for unrelated action classes: the templates above are instantiated per action,
// and only their addresses are kept.
struct Handler {
    void (*run)(const std::vector<std::string>&);
    void (*refuse)(int code, const std::string& message);
};

template <class Action>
constexpr Handler HandlerOf() {
    return {&Run<Action>, &Refuse<Action>};
}

// PropChange and unknown codes have none: they only save.
const Handler* FindHandler(int type) {
    // Built on the first lookup and not changed afterwards, so the pointers handed out stay valid.
    static const std::unordered_map<int, Handler> handlers = {
        {static_cast<int>(ActionType::GM), HandlerOf<ActionGM>()},
        {static_cast<int>(ActionType::Login), HandlerOf<ActionLogin>()},
        {static_cast<int>(ActionType::Evolution), HandlerOf<ActionEvolution>()},
        {static_cast<int>(ActionType::ChangeCity), HandlerOf<ActionCity>()},
        {static_cast<int>(ActionType::SelectMonster), HandlerOf<ActionSelectMonster>()},
        {static_cast<int>(ActionType::UpgradeMonster), HandlerOf<ActionUpgradeMonter>()},
        {static_cast<int>(ActionType::FeedMonster), HandlerOf<ActionFeed>()},
        {static_cast<int>(ActionType::ComposeItem), HandlerOf<ActionCompose>()},
        {static_cast<int>(ActionType::GetOfflineGold), HandlerOf<ActionOffline>()},
        {static_cast<int>(ActionType::BattleStart), HandlerOf<ActionBattleStart>()},
        {static_cast<int>(ActionType::BattleOver), HandlerOf<ActionBattleOver>()},
        {static_cast<int>(ActionType::ReadUserMsg), HandlerOf<ActionMsgRead>()},
        {static_cast<int>(ActionType::RecieveReward), HandlerOf<ActionGetReward>()},
        {static_cast<int>(ActionType::Buy), HandlerOf<ActionBuy>()},
        {static_cast<int>(ActionType::OpeEgg), HandlerOf<ActionOpeEgg>()},
        {static_cast<int>(ActionType::CheckGift), HandlerOf<ActionGift>()},
        {static_cast<int>(ActionType::Guide), HandlerOf<ActionGuide>()},
    };
    auto it = handlers.find(type);
    return it == handlers.end() ? nullptr : &it->second;
}

}  // namespace

LocalData& LocalData::I() {
    static LocalData instance;
    return instance;
}

void LocalData::HandleAction(int type, const std::vector<std::string>& args) {
    if (beforeAction) beforeAction(type);
    // Every rule of one request sees the same "now" (a request made from inside another shares it).
    const std::optional<DateTime> outer = _requestNow;
    // Left alone in a nested request, which keeps the time of the outer one.
    if (!outer) _requestNow = Util::Now();
    // Taken before the action runs, so that Undo removes this request's events and leaves the
    // earlier ones queued.
    const std::size_t queuedBefore = QEventMgr::I().queuedCount();
    const Handler* handler = FindHandler(type);
    try {
        if (handler) handler->run(args);
    } catch (const std::exception& e) {
        QLog::LogError("request {0} failed: {1}", type, std::string(e.what()));
    } catch (...) {
        QLog::LogError("request {0} failed", type);
    }
    // Also reached when no handler exists or the action threw.
    const SaveResult saved = SaveSafely();
    // A request made from inside another is undone with it.
    if (saved != SaveResult::Saved && !outer) Undo(handler ? handler->refuse : nullptr, queuedBefore, saved);
    // Empty again after the outermost request, which returns Now() to the real clock; a nested
    // request hands the time back to its outer one.
    _requestNow = outer;
}

// Turns an exception into Failed, so that the caller can undo the request the same way as after a
// refused write.
LocalData::SaveResult LocalData::SaveSafely() {
    try {
        return save();
    } catch (const std::exception& e) {
        QLog::LogError("saving the user failed: {0}", std::string(e.what()));
    } catch (...) {
        QLog::LogError("saving the user failed");
    }
    return SaveResult::Failed;
}

// The order matters: the refusal comes last, so that dropping the queue cannot remove it and it is
// sent with the restored user in place.
void LocalData::Undo(Refusal refuse, std::size_t queuedBefore, SaveResult saved) {
    QEventMgr::I().dropQueuedFrom(queuedBefore);
    // The store still holds the user as before the request.
    if (_data) loadLocalData(_data->Account());
    // Null for a code without an action, which has no event to answer under.
    if (!refuse) return;
    if (saved == SaveResult::TooLarge) refuse(ActionErrorCode::Param_Invalid, "");
    else refuse(ActionErrorCode::Save_Failed, SAVE_FAILED_TEXT);
}

bool LocalData::HasAction(int type) { return FindHandler(type) != nullptr; }

// An empty account means whichever user is loaded, or the default account if there is none.
LocalUser& LocalData::getUser(const std::string& account) {
    if (!_data || (!account.empty() && account != _data->Account())) loadLocalData(account);
    return *_data;
}

// Replaces the user object, so references obtained from getUser before this call no longer hold.
// The name is copied first because account may refer to text inside the user being replaced.
void LocalData::loadLocalData(const std::string& account) {
    const std::string name = account.empty() ? DEFAULT_ACCOUNT : account;
    _currentKey = LocalKey::Record(name);
    const std::string stored = QStorage::I().getString(_currentKey, "");
    _data = std::make_unique<LocalUser>(name, stored);
    _userLogined = true;
}

LocalData::SaveResult LocalData::save() {
    // Having nothing to write counts as success; otherwise HandleAction would undo a request that
    // had no user.
    if (!_data || _currentKey.empty()) return SaveResult::Saved;
    const std::string text = _data->toJson();
    // Tested before the write, so the store keeps its last readable record.
    if (text.size() > RecordJson::MAX_TEXT_BYTES) {
        QLog::LogError("request refused: the user record would grow to {0} bytes, more than can be read back",
                       text.size());
        return SaveResult::TooLarge;
    }
    // Each attempt waits up to the store's lock timeout (250 ms) for another connection.
    for (int attempt = 1; attempt <= SAVE_ATTEMPTS; ++attempt)
        if (QStorage::I().setString(_currentKey, text)) return SaveResult::Saved;
    // With 4 attempts of up to 250 ms each, the caller may have waited about one second by now.
    QLog::LogError("saving the user failed {0} times; the request is undone", SAVE_ATTEMPTS);
    return SaveResult::Failed;
}

// The key stays set, but without a user save() writes nothing, so the save that ends the request
// does not bring the old record back.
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
    // Read as unsigned, because where char is signed the bytes from 0x80 up would be negative and
    // fail the control character test.
    for (unsigned char c : account) {
        if (c < 0x20 || c == 0x7f) return false;
        // For example, "é" is stored as C3 A9: C3 is counted, A9 is not, so two bytes make one
        // character. An empty account counts 0 and is valid.
        if ((c & 0xC0) != 0x80) ++characters;  // UTF-8 continuation bytes belong to one character
    }
    return characters <= MAX_ACCOUNT_LENGTH;
}
