/*
 * Keeps the client's copy of the player's state in step with the server and answers questions
 * about it. InitNetData fills the copy at login; after that, property events pass through
 * UpdateProperties to ApplyProperty, which replaces the part concerned and mostly tells the UI by
 * events. Between those messages Update finishes eggs by the local clock. The query methods
 * combine this state with the data tables. runningEggs points into eggList, so the two have to
 * change together.
 */
#include "client/ClientData.h"

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "rules/ItemControl.h"
#include "rules/MonsterControl.h"
#include "rules/OfflineControl.h"
#include "rules/ShopControl.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* APP_RESUME_EVENT = "OnAppResume";

// Returns a pointer into the list itself, or null when the id is absent; it is const when the list
// is. It lasts only until the list is changed. With duplicate ids the first entry is found.
template <class T>
auto FindById(T& list, int id) -> decltype(&list.front()) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// The whole text must be one integer that fits 64 bits; empty text, a leading space or an overflow
// gives no value.
std::optional<std::int64_t> ReadBalance(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12x" reads as 12 without
    // an error. Only the end position shows the leftover.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// No value means either a JSON null or a record that failed to read; only the failure is logged.
std::optional<UserExtraInfo> ReadExtra(const std::string& text) {
    try {
        const OJson parsed = RecordJson::Parse(text);
        if (parsed.is_null()) return std::nullopt;
        UserExtraInfo info;
        RecordJson::Read(parsed, info);
        return info;
    } catch (const RecordReadError& e) {
        QLog::LogError("property change does not read: {0}", std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace

// loginSuccess stays false until InitNetData has run, which keeps Update idle.
void ClientData::Init() {
    loginSuccess = false;
    hasCheckTip = false;
    Reset();
    QEventMgr::I().addEvent(GameEvent::NetPropChange, this, QBind(this, &ClientData::UpdateProperties));
    QEventMgr::I().addEvent(GameEvent::NetMsgAnnounce, this, QBind(this, &ClientData::OnMsgAnnounce));
    QEventMgr::I().addEvent(APP_RESUME_EVENT, this, QBind(this, &ClientData::OnAppResume));
}

// Empties the collections and the game counters only. Balances, current ids, guide flags and the
// message list are left alone, so InitNetData has to handle them itself.
void ClientData::Reset() {
    GameTotalTimes = 0;
    GameFinishedTimes = 0;
    upgradeDic.Clear();
    itemDic.clear();
    cityDic.clear();
    monsterDic.clear();
    buyGoodsDic.clear();
    // These point into eggList and would dangle if only that list were emptied.
    runningEggs.clear();
    eggList.clear();
    giftList.clear();
}

// Starts from Reset, so a collection absent from the response ends up empty. An absent time is
// different: it keeps the value it had before.
void ClientData::InitNetData(const S2CLoginResponse& response) {
    Reset();
    // Messages of an earlier login (another account, or announced again) are not shown twice.
    msgInfoList.clear();
    const UserExtraInfo& extra = response.extra;
    Gold = response.info.gold;
    Diamond = response.info.diamond;
    if (extra.realRefreshTime) LastCollectTime = *extra.realRefreshTime;
    OfflineGold = extra.offlineGold;
    CurCityId = extra.curCity;
    CurMonsterId = extra.curMonster;
    SuperProgress = extra.superProgress;
    GameTotalTimes = extra.gameTotal;
    GameFinishedTimes = extra.finishedTotal;
    OpenedNum = extra.openedNum;
    GuideOver = extra.guideOver;
    GuideIndex = extra.guideIndex;
    ShowLikeTime = extra.showLikeTime;
    ShowLikePlayNum = extra.showLikePlayNum;
    GuideOffline = extra.guideOffline;
    GuideEgg = extra.guideEgg;
    CacheEggId = extra.cacheEggId;
    if (extra.lastGetJewelWatchTime) LastWatchTime = *extra.lastGetJewelWatchTime;
    if (extra.lastAccHatchWatchTime) LastWatchSpeedTime = *extra.lastAccHatchWatchTime;
    LimitWatchTime = extra.limitWatchTime;
    if (extra.bagItems) itemDic = *extra.bagItems;
    if (extra.monsterOwns) monsterDic = *extra.monsterOwns;
    // Has to precede SetCities, which only ever raises this value.
    FarestCityId = CurCityId;
    if (extra.cityOwns) SetCities(*extra.cityOwns);
    if (extra.eggList) SetEggs(*extra.eggList);
    if (extra.buyGoods) SetBuyGoods(*extra.buyGoods);
    if (extra.upgrades) upgradeDic = *extra.upgrades;
    // Set last, once the eggs are in place, because it lets Update start working on them.
    loginSuccess = true;
    QLog::Log("用户登录成功：账号:{0},登录天数:{1},金币:{2},钻石{3},离线金币:{4}", response.info.name,
              response.info.loginDay, Gold, Diamond, OfflineGold);
}

// Keeps the first entry of a repeated id. FarestCityId is raised to the highest id but never
// lowered, so callers set it to the current city first: current 2 with cities 1, 2 and 5 gives 5.
void ClientData::SetCities(const std::vector<CityInfo>& cities) {
    cityDic.clear();
    for (const CityInfo& c : cities) {
        if (!FindById(cityDic, c.id)) cityDic.push_back(c);
        FarestCityId = std::max(FarestCityId, c.id);
    }
}

void ClientData::SetEggs(const std::vector<EggInfo>& eggs) {
    runningEggs.clear();
    // Copy first, then take addresses: assigning to eggList may move its elements. After this
    // nothing may add to or remove from eggList without rebuilding runningEggs.
    eggList = eggs;
    for (EggInfo& e : eggList)
        if (e.state != EggState::Idle) runningEggs.push_back(&e);
}

// Drops duplicates and keeps the order of first appearance.
void ClientData::SetBuyGoods(const std::vector<int>& goods) {
    buyGoodsDic.clear();
    for (int id : goods)
        if (std::find(buyGoodsDic.begin(), buyGoodsDic.end(), id) == buyGoodsDic.end()) buyGoodsDic.push_back(id);
}

// One message can carry several properties. Whether a monster can be upgraded depends on both bag
// and monsters, so the check waits until the whole list is applied; run earlier, it could pair a
// new bag with old monsters.
void ClientData::UpdateProperties(const QEventArgPtr& data) {
    const S2CSyncProperty* sync = QEventCast<S2CSyncProperty>(data);
    if (!sync) return;
    bool bagOrMonsterChanged = false;
    for (const PropInfo& prop : sync->list) ApplyProperty(prop, bagOrMonsterChanged);
    if (bagOrMonsterChanged) CheckMonsterUpgrade();
}

// Gold and diamonds arrive as a bare number, the other kinds as a JSON record of which only the
// fields belonging to that kind are used. Sets bagOrMonsterChanged when needed but never clears
// it, so it adds up over a list.
void ClientData::ApplyProperty(const PropInfo& prop, bool& bagOrMonsterChanged) {
    QEventMgr& events = QEventMgr::I();
    if (prop.propType == PropertyType::Gold || prop.propType == PropertyType::Diamond) {
        std::optional<std::int64_t> balance = ReadBalance(prop.value);
        // An unreadable balance keeps the old one and raises no event.
        if (!balance) return;
        const bool gold = prop.propType == PropertyType::Gold;
        (gold ? Gold : Diamond) = *balance;
        events.dispatchEvent(gold ? GameEvent::UIUpdateGold : GameEvent::UIUpdateDiamond);
        return;
    }
    std::optional<UserExtraInfo> extra = ReadExtra(prop.value);
    // Without a record the state stays as it was, but the offline and video displays are still
    // told to refresh.
    if (!extra) {
        if (prop.propType == PropertyType::Offline) events.dispatchEvent(GameEvent::UIUpdateOffline);
        if (prop.propType == PropertyType::WatchLimit) events.dispatchEvent(GameEvent::UIUpdateVideo);
        return;
    }
    switch (prop.propType) {
        case PropertyType::Tool:
            // The list replaces the whole bag, and an absent list means an empty one. Monsters,
            // cities, eggs, goods and gifts follow the same rule.
            itemDic = extra->bagItems.value_or(std::vector<ItemInfo>{});
            bagOrMonsterChanged = true;
            events.dispatchEvent(GameEvent::UIUpdateTool);
            break;
        case PropertyType::Monster: {
            monsterDic = extra->monsterOwns.value_or(std::vector<MonsterInfo>{});
            CurMonsterId = extra->curMonster;
            bagOrMonsterChanged = true;
            const bool anyNew =
                std::any_of(monsterDic.begin(), monsterDic.end(), [](const MonsterInfo& m) { return m.isNew; });
            // Sent with false as well, so that a tip already showing can be turned off.
            events.dispatchEvent(GameEvent::UIMonsterTip, MakeEventArg(anyNew));
            events.dispatchEvent(GameEvent::UIUpdateMonster);
            events.dispatchEvent(GameEvent::GAME_MONSTER_CHANGE, MakeEventArg(CurMonsterId));
            break;
        }
        case PropertyType::City:
            CurCityId = extra->curCity;
            // Back to the current city before SetCities raises it, so the farthest city can also
            // go down when the new list is shorter.
            FarestCityId = CurCityId;
            SetCities(extra->cityOwns.value_or(std::vector<CityInfo>{}));
            events.dispatchEvent(GameEvent::UIUpdateCity);
            events.dispatchEvent(GameEvent::GAME_CITY_CHANGE, MakeEventArg(CurCityId));
            break;
        case PropertyType::Upgrades:
            // Unlike the lists above, absent upgrades keep the present levels.
            if (extra->upgrades) upgradeDic = *extra->upgrades;
            break;
        case PropertyType::Offline:
            OfflineGold = extra->offlineGold;
            if (extra->realRefreshTime) LastCollectTime = *extra->realRefreshTime;
            events.dispatchEvent(GameEvent::UIUpdateOffline);
            break;
        case PropertyType::Battle:
            SuperProgress = extra->superProgress;
            GameTotalTimes = extra->gameTotal;
            GameFinishedTimes = extra->finishedTotal;
            break;
        case PropertyType::Egg: {
            SetEggs(extra->eggList.value_or(std::vector<EggInfo>{}));
            OpenedNum = extra->openedNum;
            CacheEggId = extra->cacheEggId;
            // An egg calls for the tip when it is new or has finished hatching.
            const bool tip = std::any_of(eggList.begin(), eggList.end(),
                                         [](const EggInfo& e) { return e.isNew || e.state == EggState::Finish; });
            events.dispatchEvent(GameEvent::UIUpdateEgg);
            events.dispatchEvent(GameEvent::UIEggTip, MakeEventArg(tip));
            break;
        }
        case PropertyType::Shop: SetBuyGoods(extra->buyGoods.value_or(std::vector<int>{})); break;
        case PropertyType::Gift: giftList = extra->giftList.value_or(std::vector<RewardInfo>{}); break;
        case PropertyType::Guide:
            GuideIndex = extra->guideIndex;
            GuideOver = extra->guideOver;
            ShowLikePlayNum = extra->showLikePlayNum;
            GuideOffline = extra->guideOffline;
            ShowLikeTime = extra->showLikeTime;
            GuideEgg = extra->guideEgg;
            break;
        case PropertyType::WatchLimit:
            if (extra->lastGetJewelWatchTime) LastWatchTime = *extra->lastGetJewelWatchTime;
            if (extra->lastAccHatchWatchTime) LastWatchSpeedTime = *extra->lastAccHatchWatchTime;
            LimitWatchTime = extra->limitWatchTime;
            events.dispatchEvent(GameEvent::UIUpdateVideo);
            break;
        default: break;
    }
}

// Collects messages to show until ReadMsg removes them. An id already waiting is skipped, so it is
// neither logged nor stored twice.
void ClientData::OnMsgAnnounce(const QEventArgPtr& data) {
    const S2CUserMsgAnnounce* announce = QEventCast<S2CUserMsgAnnounce>(data);
    if (!announce) return;
    for (const DataMsgInfo& msg : announce->list) {
        if (FindById(msgInfoList, msg.id)) continue;  // announced again at a login
        switch (msg.proType) {
            case PropertyType::Tool: QLog::Log("获取新道具：{0}", msg.etcId); break;
            case PropertyType::Monster: QLog::Log("获取新怪兽：{0}", msg.etcId); break;
            case PropertyType::City: QLog::Log("解锁新城市：{0}", msg.etcId); break;
            case PropertyType::Egg: QLog::Log("获取新怪兽蛋：{0}", msg.etcId); break;
            // Kinds that are not shown are reported as read at once. The continue belongs to the
            // loop, so such a message never reaches push_back.
            default: NetUtils::SendReadMail(msg.id, static_cast<int>(MsgType::Normal)); continue;
        }
        msgInfoList.push_back(msg);
    }
}

void ClientData::OnAppResume() { CheckCacheReward(); }

// CacheEggId is not cleared here. It changes with the next egg property or login, and until then
// each resume asks for the reward again.
void ClientData::CheckCacheReward() {
    if (CacheEggId > 0) NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::ShareEgg), "");
}

// Moves running eggs to Finish once their end time has come, without waiting for the server. The
// next egg property overwrites this local state.
void ClientData::Update(float) {
    if (!loginSuccess) return;
    const DateTime now = Util::Now();
    for (EggInfo* egg : runningEggs) {
        // A finished egg stays in runningEggs, and this state test then passes over it, so the
        // event goes out once per egg. The list must not be rebuilt while the loop walks it.
        if (egg->state != EggState::Running || egg->endTime > now) continue;
        egg->state = EggState::Finish;
        QEventMgr::I().dispatchEvent(GameEvent::UIEggFinishTip, MakeEventArg(true));
    }
}

// The caller gets the stored egg, not a copy: writes change the client's state, and the pointer
// ends with the next SetEggs or Reset.
EggInfo* ClientData::GetEggInfo(int id) { return FindById(eggList, id); }
const ItemInfo* ClientData::GetItemInfo(int id) const { return FindById(itemDic, id); }
const CityInfo* ClientData::GetCityInfo(int id) const { return FindById(cityDic, id); }
const MonsterInfo* ClientData::GetMonsterInfo(int id) const { return FindById(monsterDic, id); }

// An item missing from the bag fails even for a num of 0.
bool ClientData::CheckOwnItem(int id, int num) const {
    const ItemInfo* item = GetItemInfo(id);
    return item && item->num >= num;
}

// The feeded list holds slot positions counted from 0, not item ids.
bool ClientData::CheckMonsterFeeded(int id, int index) const {
    const MonsterInfo* m = GetMonsterInfo(id);
    return m && std::find(m->feeded.begin(), m->feeded.end(), index) != m->feeded.end();
}

// A monster the player does not own is priced as if at level 1.
const std::vector<int>* ClientData::GetMonsterUpgrageCost(int id) const {
    const MonsterInfo* m = GetMonsterInfo(id);
    return MonsterControl::GetUpgradeCost(id, m ? m->level : 1);
}

std::int64_t ClientData::GetOfflineAddition() const {
    return OfflineControl::GetOfflineBaseGold(CurCityId, GetUpgradeLevel(static_cast<int>(EvolutionType::Offline)));
}

// Falls back to 999 when no upgrade has a level above 0 or the table has no row for it.
int ClientData::GetLevelUpMaxCost() const {
    const auto [type, level] = ShopControl::HighestUpgrade(upgradeDic);
    if (level <= 0) return 999;
    // The init-captures copy type and level because structured bindings can't be captured directly
    // before C++20.
    const TableUpgrade* row = DataCache::I().GetTableData<TableUpgrade>(
        [type = type, level = level](const TableUpgrade& u) { return u.type == type && u.level == level; });
    if (!row) return 999;
    // Multiplied as unsigned, where an overflow wraps around instead of being undefined as it is
    // for int.
    return static_cast<int>(static_cast<unsigned>(ShopControl::TruncateCost(row->cost)) *
                            static_cast<unsigned>(GameCfg::SHOP_GOLD_MULTIPLE));
}

// True when every slot of the present level is already fed, has its item in the bag, or has an
// item whose components are all in the bag. A monster with all slots fed therefore passes. Unknown
// monsters, the top level and levels without a cost row fail.
bool ClientData::CheckMonsterUpgrade(int id) const {
    const MonsterInfo* m = GetMonsterInfo(id);
    if (!m || m->level >= GameCfg::MONSTER_MAX_LEVEL) return false;
    const std::vector<int>* slots = MonsterControl::GetUpgradeCost(id, m->level);
    if (!slots) return false;
    for (size_t k = 0; k < slots->size(); ++k) {
        if (CheckMonsterFeeded(id, static_cast<int>(k))) continue;
        const int itemId = (*slots)[k];
        const ItemInfo* have = GetItemInfo(itemId);
        if (have && have->num > 0) continue;
        const std::vector<ItemInfo> needs = ItemControl::SumByItem(ItemControl::GetComposeCost(itemId));
        // No components means the item can't be composed, so a missing one rules the upgrade out.
        if (needs.empty()) return false;
        for (const ItemInfo& need : needs)
            if (!CheckOwnItem(need.id, need.num)) return false;
    }
    return true;
}

// Stops at the first monster that can be upgraded. The event is sent either way, so false
// withdraws the tip.
void ClientData::CheckMonsterUpgrade() {
    bool any = false;
    for (const MonsterInfo& m : monsterDic)
        if ((any = CheckMonsterUpgrade(m.id))) break;
    QEventMgr::I().dispatchEvent(GameEvent::UIMonsterUpgradeTip, MakeEventArg(any));
}

// The gene row is picked by the monster's gene id together with its present level, and the
// argument is compared with that row's type, not with the id.
bool ClientData::CheckGeneExist(int gene) const {
    for (const MonsterInfo& m : monsterDic) {
        const TableMonster* row = DataCache::I().GetById<TableMonster>(m.id);
        if (!row) continue;
        const TableGene* g = DataCache::I().GetTableData<TableGene>(
            [&](const TableGene& t) { return t.id == row->gene && t.level == m.level; });
        if (g && g->type == gene) return true;
    }
    return false;
}

// Needs exactly one egg. The empty test must stay ahead of front(), which has no element to return
// for an empty list.
bool ClientData::CheckGuideEgg() const {
    return !GuideEgg && eggList.size() <= 1 && !eggList.empty() && eggList.front().id == 4006 && eggList.front().isNew;
}

// Not a pure query. With views left, only the cooldown decides. With none left, CheckDayDiff
// either refuses or lets the count be refilled to WATCH_VIDEO_LIMIT, and that refill answers yes
// without looking at the cooldown.
bool ClientData::CheckCanWatch() {
    const DateTime now = Util::Now();
    if (LimitWatchTime > 0) return Util::GetDiffSeconds(LastWatchTime) >= GameCfg::WATCH_VIDEO_CD;
    if (Util::CheckDayDiff(LastWatchTime, now)) return false;
    LimitWatchTime = GameCfg::WATCH_VIDEO_LIMIT;
    return true;
}

// The first call after Init also runs the monster upgrade check, once. The result points into
// msgInfoList and must not be used after ReadMsg.
const DataMsgInfo* ClientData::GetMsgInfo() {
    if (!hasCheckTip) {
        hasCheckTip = true;
        CheckMonsterUpgrade();
    }
    if (msgInfoList.empty()) return nullptr;
    // Cities come before eggs and eggs before monsters; within a kind the reverse search finds the
    // newest. With a monster, a city and then a tool waiting, the city is returned.
    for (PropertyType type : {PropertyType::City, PropertyType::Egg, PropertyType::Monster}) {
        auto it = std::find_if(msgInfoList.rbegin(), msgInfoList.rend(),
                               [type](const DataMsgInfo& m) { return m.proType == type; });
        if (it != msgInfoList.rend()) return &*it;
    }
    // Only tool messages can be left at this point, as OnMsgAnnounce stores no other kinds.
    return &msgInfoList.back();
}

// The server is told even when the id is not in the list.
void ClientData::ReadMsg(int id) {
    auto it = std::find_if(msgInfoList.begin(), msgInfoList.end(), [id](const DataMsgInfo& m) { return m.id == id; });
    if (it != msgInfoList.end()) msgInfoList.erase(it);
    NetUtils::SendReadMail(id, static_cast<int>(MsgType::Normal));
}
