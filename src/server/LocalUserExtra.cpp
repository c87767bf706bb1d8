/*
 * Owns the components of one user and treats them as a unit: defaults, login refresh, storing and
 * the client view each walk the same list in registration order. Stored members are matched to
 * components by Name(), so that name is part of the save format. Rewards change the bag or a
 * balance, report it through LocalUser, then leave a message in CompMessage, which
 * GetExtraMessageList later hands out.
 */
#include "server/LocalUserExtra.h"

#include "core/QStorage.h"
#include "server/CompBag.h"
#include "server/CompBattle.h"
#include "server/CompCity.h"
#include "server/CompEgg.h"
#include "server/CompGuide.h"
#include "server/CompMessage.h"
#include "server/CompMonster.h"
#include "server/CompOffline.h"
#include "server/CompReward.h"
#include "server/CompShop.h"
#include "server/CompUpgrade.h"
#include "server/LocalKey.h"
#include "server/LocalUser.h"

#include <algorithm>

LocalUserExtra::LocalUserExtra(LocalUser& user) : _userData(user) {
    RegisterComp<CompBattle>();
    RegisterComp<CompCity>();
    RegisterComp<CompReward>();
    RegisterComp<CompUpgrade>();
    RegisterComp<CompBag>();
    RegisterComp<CompMonster>();
    RegisterComp<CompMessage>();
    RegisterComp<CompOffline>();
    RegisterComp<CompShop>();
    RegisterComp<CompEgg>();
    RegisterComp<CompGuide>();
}

void LocalUserExtra::ParseFromString(const std::string& data) {
    // Empty text becomes a null value, which takes the same default path as an empty object
    // without reaching the parser.
    const OJson parsed = data.empty() ? OJson() : RecordJson::Parse(data);
    if (!parsed.is_object() || parsed.empty()) {
        SetDefaultData();
        return;
    }
    const bool migrated = QStorage::I().getBool(LocalKey::VERSION_1_0_8);
    std::vector<IUserComp*> seen;
    bool allRead = true;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        auto comp = std::find_if(_comps.begin(), _comps.end(), [&](const auto& c) { return it.key() == c->Name(); });
        if (comp == _comps.end()) continue;
        // Parse stands to the left of && so that it still runs after an earlier component has
        // failed.
        allRead = (*comp)->Parse(_userData, it.value()) && allRead;
        if (!migrated) (*comp)->SetNewVersion();
        seen.push_back(comp->get());
    }
    // A component the text does not mention gets its defaults, as one added after the record was
    // saved would.
    for (const auto& comp : _comps)
        if (std::find(seen.begin(), seen.end(), comp.get()) == seen.end()) comp->SetDefaultData(_userData);
    // The next save writes the components as they are now, so the text they came from is kept
    // first.
    if (!allRead) _userData.BackupUnreadable(data, "a component of the record does not read");
    QStorage::I().setBool(LocalKey::VERSION_1_0_8, true);
}

void LocalUserExtra::SetDefaultData() {
    for (const auto& comp : _comps) comp->SetDefaultData(_userData);
}

void LocalUserExtra::LoginRefresh() {
    for (const auto& comp : _comps) comp->FreshOnLogin(_userData);
}

std::string LocalUserExtra::ToText() const {
    std::string text = "{";
    for (const auto& comp : _comps) {
        // Only the opening brace is there before the first component, so a size above 1 means a
        // comma is due.
        if (text.size() > 1) text += ',';
        RecordJson::AppendText(text, std::string_view(comp->Name()));
        text += ':';
        comp->AppendText(text);
    }
    return text += '}';
}

UserExtraInfo LocalUserExtra::ToClient() {
    UserExtraInfo extra;
    for (const auto& comp : _comps) comp->ParseToClient(_userData, extra);
    return extra;
}

// For an Item, value is the item id and count the amount; for Gold and Diamond, value is the
// amount and count is not used. Other types pay nothing here.
void LocalUserExtra::GainReward(RewardType type, std::int64_t value, int count, DataChangeReason dataReason,
                                int reasonEtc) {
    if (type == RewardType::Item) {
        CompBag& bag = GetComp<CompBag>();
        const int itemId = static_cast<int>(value);
        const std::int64_t added = bag.AddItem(itemId, count);
        // The bag reports how much it added; with nothing added there is no change to send and no
        // message.
        if (added <= 0) return;
        _userData.ChangedProperty(PropertyType::Tool, bag.GetClientInfo());
        const ItemInfo* item = bag.GetItem(itemId);
        PushUserMessage(PropertyType::Tool, dataReason, itemId, added, item ? item->num : 0, reasonEtc);
    } else if (type == RewardType::Gold || type == RewardType::Diamond) {
        const auto prop = type == RewardType::Gold ? PropertyType::Gold : PropertyType::Diamond;
        _userData.ChangedProperty(prop, value);
        // Read after the change, so the message shows the new balance: 100 Gold and a value of 50
        // give changeV 50 and currentV 150.
        const std::int64_t balance = type == RewardType::Gold ? _userData.Info().Gold : _userData.Info().Diamond;
        PushUserMessage(prop, dataReason, 0, value, balance, reasonEtc);
    }
}

void LocalUserExtra::PushUserMessage(PropertyType proType, DataChangeReason reason, int etcId, std::int64_t changeV,
                                     std::int64_t currentV, int reasonEtc, const std::string& extra) {
    DataMsgInfo info;
    info.proType = proType;
    info.etcId = etcId;
    info.changeV = changeV;
    info.currentV = currentV;
    info.reason = static_cast<int>(reason);
    info.reasonEtc = reasonEtc;
    info.extra = extra;
    GetComp<CompMessage>().Add(std::move(info));
}

std::optional<std::vector<DataMsgInfo>> LocalUserExtra::GetExtraMessageList() {
    return GetComp<CompMessage>().GetMsgListSend(_userData);
}
