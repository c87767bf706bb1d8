/*
 * Holds the owned monsters and takes each through feeding and upgrading. FeedMonster fills one
 * food slot of the current level from CompBag, and UpgradeMonster raises the level once all slots
 * are filled. Both, like ChangeMonster, first pass CheckMonsterOwn and change state only after
 * every check has succeeded. Each id appears once in monsterOwns.
 */
#include "server/CompMonster.h"

#include "rules/MonsterControl.h"
#include "server/CompBag.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <algorithm>

// The pointer goes stale when monsterOwns grows, so it must not be kept across AddNewMonster.
MonsterInfo* CompMonster::GetMonsterInfo(int id) {
    auto it = std::find_if(monsterOwns.begin(), monsterOwns.end(), [id](const MonsterInfo& m) { return m.id == id; });
    return it == monsterOwns.end() ? nullptr : &*it;
}

bool CompMonster::AddNewMonster(int id, bool isNew) {
    if (GetMonsterInfo(id)) return false;
    // Starts at level 1 with no slot fed.
    monsterOwns.push_back({id, 1, {}, isNew});
    return true;
}

void CompMonster::UnlockMonter(LocalUser& user, int id) {
    // Hatching a monster that is already owned ends here, with no message and no report.
    if (!AddNewMonster(id, true)) return;
    user.ChangedProperty(PropertyType::Monster, GetClientInfo());
    user.Extra().PushUserMessage(PropertyType::Monster, DataChangeReason::GAME, id, 0, 0);
}

bool CompMonster::CheckMonsterOwn(int id, NetMessageBase* response) {
    // The row is checked before ownership, so an owned monster whose row is gone is refused as
    // well.
    if (!DataCache::I().GetById<TableMonster>(id)) {
        if (response) response->SetActionError(2, "怪兽配置表不存在", false);
        return false;
    }
    if (!GetMonsterInfo(id)) {
        if (response) response->SetActionError(1, "尚未拥有该怪兽", false);
        return false;
    }
    return true;
}

bool CompMonster::ChangeMonster(LocalUser& user, int monsterId, NetMessageBase& response) {
    if (monsterId == curMonster) {
        response.SetActionError(1, "该怪兽已出战", false);
        return false;
    }
    if (!CheckMonsterOwn(monsterId, &response)) return false;
    curMonster = monsterId;
    user.ChangedProperty(PropertyType::Monster, GetClientInfo());
    return true;
}

bool CompMonster::FeedMonster(LocalUser& user, int monsterId, int index, NetMessageBase& response) {
    if (!CheckMonsterOwn(monsterId, &response)) return false;
    // CheckMonsterOwn has just found this id, so the pointer is not null.
    MonsterInfo& monster = *GetMonsterInfo(monsterId);
    if (monster.level >= GameCfg::MONSTER_MAX_LEVEL) {
        response.SetActionError(1, "怪兽已满级", false);
        return false;
    }
    // The cost list holds one item id per slot, and index is a position in that list, not an item
    // id.
    const std::vector<int>* slots = MonsterControl::GetUpgradeCost(monsterId, monster.level);
    if (!slots || index < 0 || index >= static_cast<int>(slots->size())) {
        response.SetActionError(1, "喂食位置不合法", false);
        return false;
    }
    // feeded stores slot positions, so one item can fill several slots. With slots {5, 5, 8},
    // feeding index 1 takes one of item 5 and stores 1, leaving index 0 open for another.
    if (std::find(monster.feeded.begin(), monster.feeded.end(), index) != monster.feeded.end()) {
        response.SetActionError(1, "该位置已喂食", false);
        return false;
    }
    CompBag& bag = user.Extra().GetComp<CompBag>();
    const int itemId = (*slots)[static_cast<size_t>(index)];
    const ItemInfo* food = bag.GetItem(itemId);
    if (!food || food->num <= 0) {
        response.SetActionError(10003, "道具不足", false);
        return false;
    }
    // Taking the last one erases the bag entry, so food must not be used after this.
    bag.SubItem(itemId, 1);
    monster.feeded.push_back(index);
    user.ChangedProperty(PropertyType::Monster, GetClientInfo());
    user.ChangedProperty(PropertyType::Tool, bag.GetClientInfo());
    return true;
}

bool CompMonster::UpgradeMonster(LocalUser& user, int monsterId, NetMessageBase& response) {
    if (!CheckMonsterOwn(monsterId, &response)) return false;
    MonsterInfo& monster = *GetMonsterInfo(monsterId);
    if (monster.level >= GameCfg::MONSTER_MAX_LEVEL) {
        response.SetActionError(1, "怪兽已满级", false);
        return false;
    }
    const std::vector<int>* slots = MonsterControl::GetUpgradeCost(monsterId, monster.level);
    const size_t needed = slots ? slots->size() : 0;
    // Comparing sizes is enough because FeedMonster stores only valid positions, each once: with
    // three slots, positions 2, 0 and 1 make 3 and pass. A level without a cost list needs no
    // food.
    if (monster.feeded.size() < needed) {
        response.SetActionError(1, "条件不满足", false);
        return false;
    }
    monster.level += 1;
    // At the highest level the last level's feedings stay, so the stars stay full.
    if (monster.level < GameCfg::MONSTER_MAX_LEVEL) monster.feeded.clear();
    user.ChangedProperty(PropertyType::Monster, GetClientInfo());
    return true;
}

void CompMonster::OpenAllMonster() {
    // Added without the new mark, and owned monsters keep their level; nothing is reported to the
    // client here.
    for (const TableMonster& m : DataCache::I().GetTable<TableMonster>()) AddNewMonster(m.id, false);
}

void CompMonster::SetDefaultData(LocalUser&) {
    monsterOwns.clear();
    const std::vector<TableMonster>& monsters = DataCache::I().GetTable<TableMonster>();
    // A new user owns and runs the first monster of the table; with an empty table the id is 0 and
    // none is owned.
    curMonster = monsters.empty() ? 0 : monsters.front().id;
    if (!monsters.empty()) monsterOwns.push_back({curMonster, 1, {}, false});
}

void CompMonster::FillClient(UserExtraInfo& extra) const {
    extra.curMonster = curMonster;
    extra.monsterOwns = monsterOwns;
}
