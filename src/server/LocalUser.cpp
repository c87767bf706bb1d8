/*
 * Holds one account in memory and turns it to and from its stored text. The constructor either
 * reads that text or falls back to a new user; from then on _info holds the base data and _extra
 * the components, which reach back to this object through a reference. Changes pile up in
 * _dirtyDatas until SendPropChange dispatches them, followed by the player's messages. toJson
 * joins both halves again, with the components as JSON text under Extra.
 */
#include "server/LocalUser.h"

#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "server/LocalData.h"
#include "server/LocalKey.h"
#include "server/S2CResponses.h"

#include <algorithm>
#include <limits>

LocalUser::LocalUser(std::string name, std::string_view content) : _account(std::move(name)) {
    if (content.empty()) {
        InitDefaultData(_account);
        return;
    }
    try {
        ReadStored(content);
    } catch (const RecordReadError& e) {
        QLog::LogError("user record {0} cannot be read: {1}", StorageKey(), std::string(e.what()));
        BackupUnreadable(content, e.what());
        // ReadStored can fail after it has replaced _info and _extra, so both go back to their
        // initial state before the defaults are filled in.
        _extra.reset();
        _info = LocalUserInfo{};
        InitDefaultData(_account);
    }
}

void LocalUser::ReadStored(std::string_view content) {
    const OJson parsed = RecordJson::Parse(content);
    if (!parsed.is_object()) throw RecordReadError("the record is not an object");
    // The fields go to a local record first, so a member that does not read leaves _info as it
    // was.
    LocalUserInfo info;
    RecordJson::ReadFields(parsed, info);
    _info = std::move(info);
    // The components exist and can be reached through Extra() before they parse, since parsing
    // hands them this user.
    _extra = std::make_unique<LocalUserExtra>(*this);
    _extra->ParseFromString(_info.Extra);
}

void LocalUser::InitDefaultData(const std::string& name) {
    // Also runs when an unreadable record is replaced, not just for an account without a record.
    if (OnRegisterUser) OnRegisterUser(name);
    const DateTime now = LocalData::I().Now();
    _info.RoleName = name;
    _info.RegisterTime = now;
    _info.LoginTime = now;
    _info.LoginDayNum = 1;
    _info.LoginCount = 0;
    _info.Gold = 0;
    _info.Diamond = 0;
    _info.Extra.clear();
    _extra = std::make_unique<LocalUserExtra>(*this);
    _extra->SetDefaultData();
    QStorage::I().setInt(LocalKey::CONTROL_KEY, 2);
}

namespace {
// The stored record keeps Extra as a JSON text inside the outer JSON, last. Escaping that long
// text through the outer dump took longer than writing it: it is appended here with the very
// escapes a dump gives it (a dump holds no raw control characters, so only quotes and
// backslashes), and anything unexpected takes the dump's own way.
constexpr std::string_view kEmptyExtraEnd = "\"Extra\":\"\"}";

bool AppendEscapedDump(std::string& out, std::string_view dumped) {
    out.reserve(out.size() + dumped.size() + dumped.size() / 8 + 2);
    size_t plainFrom = 0;
    for (size_t i = 0; i < dumped.size(); ++i) {
        if (dumped[i] != '"' && dumped[i] != '\\') continue;
        out.append(dumped, plainFrom, i - plainFrom);
        out += '\\';
        // The run restarts at the quote or backslash itself, so the next append copies it right
        // after its escape: {"a":1} comes out as {\"a\":1}.
        plainFrom = i;
    }
    out.append(dumped, plainFrom);
    return std::none_of(dumped.begin(), dumped.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
}  // namespace

std::string LocalUser::toJson() {
    std::string extra = _extra->ToText();
    // Extra is emptied so that the outer dump ends in an empty value, the place where the escaped
    // text goes in. It is put back below, before the fallback dump needs it.
    _info.Extra.clear();
    std::string text;
    RecordJson::AppendText(text, _info);
    _info.Extra = std::move(extra);
    if (text.ends_with(kEmptyExtraEnd)) {
        text.resize(text.size() - 2);  // keeps the opening quote of the empty value
        if (AppendEscapedDump(text, _info.Extra)) return text += "\"}";
    }
    return RecordJson::Write(_info).dump();
}

void LocalUser::Login() {
    _info.LoginCount += 1;
    SetLastLoginTime(LocalData::I().Now());
    _extra->LoginRefresh();
    // The login answer carries the whole state.
    _dirtyDatas.Clear();
}

void LocalUser::SetLastLoginTime(DateTime time) {
    // Compares with the previous login, so it has to run before LoginTime is overwritten.
    if (!Util::CheckDayDiff(_info.LoginTime, time)) _info.LoginDayNum += 1;
    _info.LoginTime = time;
}

void LocalUser::ChangeNick(const std::string& nick) { _info.RoleName = nick; }

void LocalUser::ChangedProperty(PropertyType type, std::int64_t value) {
    if (type != PropertyType::Gold && type != PropertyType::Diamond) {
        _dirtyDatas.AddProp(type, value);
        return;
    }
    // The pending entry gets the resulting balance, not the change: with 100 Gold, a value of -30
    // queues 70.
    std::int64_t& balance = type == PropertyType::Gold ? _info.Gold : _info.Diamond;
    balance = Util::ValueChangeLimit(balance, value, std::numeric_limits<std::int64_t>::max());
    _dirtyDatas.AddProp(type, balance);
}

void LocalUser::ChangedProperty(PropertyType type, const UserExtraInfo& value) { _dirtyDatas.AddProp(type, value); }

void LocalUser::SendPropChange() {
    if (_dirtyDatas.IsDirty()) _dirtyDatas.Send(*this);
    std::optional<std::vector<DataMsgInfo>> messages = _extra->GetExtraMessageList();
    if (messages && !messages->empty()) {
        S2CUserMsgAnnounce announce;
        announce.list = std::move(*messages);
        SendMessage(GameEvent::NetMsgAnnounce, announce);
    }
}

UserBaseInfo LocalUser::ParseToUserInfo() const {
    return {_info.RoleName, _info.Gold, _info.Diamond, _info.LoginDayNum};
}

std::string LocalUser::StorageKey() const { return LocalKey::Record(_account); }

void LocalUser::BackupUnreadable(std::string_view text, const std::string& reason) {
    const std::string base = StorageKey() + ".corrupt." + std::to_string(Util::TimeToSeconds(LocalData::I().Now()));
    std::string key = base;
    // Two backups within the same second share the base key; the second one gets .1 appended, the
    // next .2.
    for (int n = 1; QStorage::I().hasKey(key); ++n) key = base + "." + std::to_string(n);
    QStorage::I().setString(key, std::string(text));
    QLog::LogError("unreadable user data kept under {0} ({1})", key, reason);
}
