#pragma once
// The local game server's entry point: every request of the client arrives here as an action code
// and its arguments, is applied to the loaded user by its action, and ends with a save.
#include "core/DateTime.h"
#include "server/LocalUser.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LocalData {
public:
    static LocalData& I();

    // Runs one request. Arguments are texts in the order of the request's fields (integers in
    // decimal, booleans "True"/"False", a run's result as its JSON object). Nothing escapes: a
    // failure is logged and answered.
    void HandleAction(int type, const std::vector<std::string>& args);
    // Called with each request's code before it is applied (a run recorder); empty: none.
    std::function<void(int type)> beforeAction;
    // Whether a code has an action; a request with any other code only saves.
    static bool HasAction(int type);

    // The loaded user; loads `account` first when none is loaded or another non-empty account is
    // asked for.
    LocalUser& getUser(const std::string& account);
    void loadLocalData(const std::string& account);
    enum class SaveResult { Saved, TooLarge, Failed };
    // Writes the loaded user under its key, retrying a store that does not take it; nothing
    // without a user. A record too large to load back is not written.
    SaveResult save();
    // Empties the stored record and drops the user (the debug panel's wipe).
    void ClearData();
    // Drops everything held in memory, as an app restart does; the store keeps its records.
    void Reset();

    // "Now" of the request under way (read once per request), or the clock outside a request.
    DateTime Now() const;

    // Accounts become part of a storage key: at most 64 characters, no control characters.
    static bool IsValidAccount(std::string_view account);
    static constexpr size_t MAX_ACCOUNT_LENGTH = 64;
    static constexpr const char* DEFAULT_ACCOUNT = "default_accout";

    const std::string& currentKey() const { return _currentKey; }
    bool userLogined() const { return _userLogined; }
    LocalUser* data() { return _data.get(); }

    static constexpr int SAVE_ATTEMPTS = 4;
    static constexpr const char* SAVE_FAILED_TEXT = "存档失败";

private:
    // Answers a request's failure under its event name.
    using Refusal = void (*)(int code, const std::string& message);
    SaveResult SaveSafely();
    // Takes a request back whose result was not saved: drops what it queued, reads the user
    // back from the store and answers the failure.
    void Undo(Refusal refuse, std::size_t queuedBefore, SaveResult saved);

    std::string _currentKey;
    bool _userLogined = false;
    std::unique_ptr<LocalUser> _data;
    std::optional<DateTime> _requestNow;
};
