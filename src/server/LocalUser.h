#pragma once
// One loaded account: its stored record, its components and the changes the client has not been
// told about yet.
#include "server/LocalUserExtra.h"
#include "server/LocalUserInfo.h"
#include "server/NetMessageBase.h"
#include "server/PropertyMaker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class LocalUser {
public:
    // Reads the user from its stored text; an empty text, or one that does not read, makes a new
    // user (an unreadable text is kept under a backup key first).
    LocalUser(std::string name, std::string_view content);

    void InitDefaultData(const std::string& name);
    std::string toJson();
    void Login();
    void SetLastLoginTime(DateTime time);
    void ChangeNick(const std::string& nick);

    // Gold and Diamond: `value` is a change, applied without going below 0 or overflowing.
    void ChangedProperty(PropertyType type, std::int64_t value);
    // Any other type: the component's client view.
    void ChangedProperty(PropertyType type, const UserExtraInfo& value);
    void SendPropChange();
    UserBaseInfo ParseToUserInfo() const;

    template <class T>
    void SendMessage(const std::string& title, const T& message) {
        SendRecord(title, message);
    }

    // The storage key of this account's record.
    std::string StorageKey() const;
    // Keeps text that could not be read under a key of its own that is never overwritten.
    void BackupUnreadable(std::string_view text, const std::string& reason);

    // Told of every new user (the analytics' registration event); the SDK installs it.
    static inline std::function<void(const std::string& account)> OnRegisterUser;

    const std::string& Account() const { return _account; }
    LocalUserInfo& Info() { return _info; }
    const LocalUserInfo& Info() const { return _info; }
    LocalUserExtra& Extra() { return *_extra; }
    PropertyMaker& DirtyDatas() { return _dirtyDatas; }

private:
    void ReadStored(std::string_view content);

    std::string _account;
    LocalUserInfo _info;
    std::unique_ptr<LocalUserExtra> _extra;
    PropertyMaker _dirtyDatas;
};
