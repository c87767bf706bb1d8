// Monsters, attribute upgrades and the bag.
#include "ServerTestSupport.h"

#include "core/StrFormat.h"
#include "rules/MonsterControl.h"
#include "server/CompBag.h"
#include "server/CompMonster.h"
#include "server/CompOffline.h"
#include "server/CompUpgrade.h"

using namespace servertest;

// Checks feeding and upgrading monsters, raising attributes, composing items and the GM commands,
// with the bag as the store that most of them draw on. The helpers send one request each, while
// AddItems and Count fill and read the bag around it. The tests look for two things above all: a
// refused request takes nothing, and the answer names the first check that failed. Costs are read
// back as differences in gold or item counts, so a test must know what the user held before the
// request.
class MonsterUpgradeBagTest : public ServerTest {
protected:
    S2CFeedMonsterResponse Feed(int monster, int index) {
        return Answer<S2CFeedMonsterResponse>(
            Send(ActionType::FeedMonster, {std::to_string(monster), std::to_string(index)}), "NetFeedMonsterRep");
    }
    S2CUpgradeMonsterResponse Upgrade(int monster) {
        return Answer<S2CUpgradeMonsterResponse>(Send(ActionType::UpgradeMonster, {std::to_string(monster)}),
                                                 "NetUpgradeMonsterRep");
    }
    S2CEvolutionResponse Evolve(int type, bool free = false) {
        return Answer<S2CEvolutionResponse>(Send(ActionType::Evolution, {std::to_string(type), ToText(free)}),
                                            "NetEvolutionRep");
    }
    S2CComposeResponse Compose(int item) {
        return Answer<S2CComposeResponse>(Send(ActionType::ComposeItem, {std::to_string(item)}), "NetComposeRep");
    }
    void AddItems(int id, int num) {
        Send(ActionType::GM, {"addItem " + std::to_string(id) + " " + std::to_string(num)});
    }
    // A stack that is not in the bag counts as 0, so a used-up item and one never held look the
    // same.
    int Count(int id) {
        const ItemInfo* item = Comp<CompBag>().GetItem(id);
        return item ? item->num : 0;
    }
    // Feeds every slot of the monster's level from fresh items, then upgrades it.
    void FeedAndUpgrade(int monster) {
        const MonsterInfo* info = Comp<CompMonster>().GetMonsterInfo(monster);
        // The slots must be read before the upgrade changes the level. An entry is the id of the
        // item its slot takes, and its position is the index to feed.
        const std::vector<int>* slots = MonsterControl::GetUpgradeCost(monster, info->level);
        for (size_t k = 0; k < slots->size(); ++k) {
            AddItems((*slots)[k], 1);
            // A failed ASSERT leaves this helper but not the test that called it, which goes on
            // with its own checks.
            ASSERT_EQ(Feed(monster, static_cast<int>(k)).result, 0);
        }
        ASSERT_EQ(Upgrade(monster).result, 0);
    }
};

struct FailureCase {
    int monster;
    int index;
    int code;
    const char* text;
};

TEST_F(MonsterUpgradeBagTest, FeedingChecksBeforeItTakes) {
    Login();
    AddItems(3001, 1);
    // Monster 1001 at level 1 has two slots, so index 2 is out of range. Index 1 passes that check
    // and fails because its item is not in the bag, which holds a single 3001 for slot 0. That
    // item must still be there after all the refusals.
    for (const FailureCase& c : {FailureCase{9999, 0, 2, "怪兽配置表不存在"}, FailureCase{1002, 0, 1, "尚未拥有该怪兽"},
                                 FailureCase{1001, 2, 1, "喂食位置不合法"}, FailureCase{1001, -1, 1, "喂食位置不合法"},
                                 FailureCase{1001, 1, 10003, "道具不足"}}) {
        const S2CFeedMonsterResponse rep = Feed(c.monster, c.index);
        EXPECT_EQ(rep.result, c.code) << c.text;
        EXPECT_EQ(rep.errMsg, c.text);
    }
    EXPECT_EQ(Count(3001), 1);

    std::vector<Event> events = Send(ActionType::FeedMonster, {"1001", "0"});
    const auto* sync = Find<S2CSyncProperty>(events, "NetPropChange");
    ASSERT_NE(sync, nullptr);
    ASSERT_EQ(sync->list.size(), 2u);
    EXPECT_EQ(sync->list[0].propType, PropertyType::Monster);
    EXPECT_EQ(sync->list[1].propType, PropertyType::Tool);
    EXPECT_EQ(Count(3001), 0);

    AddItems(3001, 1);
    // The slot is checked before the item is taken, so feeding it twice costs nothing.
    const S2CFeedMonsterResponse again = Feed(1001, 0);
    EXPECT_EQ(again.errMsg, "该位置已喂食");
    EXPECT_EQ(Count(3001), 1);
}

TEST_F(MonsterUpgradeBagTest, UpgradeNeedsEverySlotOfTheLevelFed) {
    Login();
    FeedAndUpgrade(1001);  // level 1 -> 2
    EXPECT_TRUE(Comp<CompMonster>().GetMonsterInfo(1001)->feeded.empty());
    for (int k = 0; k < 3; ++k) {  // level 2 has four slots
        AddItems(3001 + k, 1);
        ASSERT_EQ(Feed(1001, k).result, 0);
    }
    // Three of four slots are not enough, but the refusal keeps them: feeding the fourth alone
    // completes the level below.
    const S2CUpgradeMonsterResponse partly = Upgrade(1001);
    EXPECT_EQ(partly.result, 1);
    EXPECT_EQ(partly.errMsg, "条件不满足");
    AddItems(3004, 1);
    Feed(1001, 3);
    const S2CUpgradeMonsterResponse rep = Upgrade(1001);
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(rep.monsterId, 1001);
    EXPECT_EQ(rep.level, 3);
}

TEST_F(MonsterUpgradeBagTest, HighestLevelKeepsItsFeedingsAndStops) {
    Login();
    for (int level = 1; level < 6; ++level) FeedAndUpgrade(1001);
    const MonsterInfo* monster = Comp<CompMonster>().GetMonsterInfo(1001);
    EXPECT_EQ(monster->level, 6);
    // The list holds slot indices. An ordinary upgrade empties it, but the step to the top level 6
    // leaves the slot 0 that was fed at level 5.
    EXPECT_EQ(monster->feeded, (std::vector<int>{0}));
    AddItems(3001, 1);
    // Slot 0 is still marked as fed, yet the answer names the level, so the top level is checked
    // first.
    EXPECT_EQ(Feed(1001, 0).errMsg, "怪兽已满级");
    EXPECT_EQ(Upgrade(1001).errMsg, "怪兽已满级");
}

TEST_F(MonsterUpgradeBagTest, ChangingMonsterNeedsAnotherOwnedOne) {
    Login();
    auto change = [&](int id) {
        return Answer<S2CChangeMonsterResponse>(Send(ActionType::SelectMonster, {std::to_string(id)}),
                                                "NetChangeMonsterRep");
    };
    // Monster 1001 is the one a new user starts with, and selecting it again is refused.
    EXPECT_EQ(change(1001).errMsg, "该怪兽已出战");
    EXPECT_EQ(change(1002).errMsg, "尚未拥有该怪兽");
    Send(ActionType::GM, {"openAllMonster"});
    const S2CChangeMonsterResponse rep = change(1002);
    EXPECT_EQ(rep.result, 0);
    EXPECT_EQ(rep.monsterId, 1002);
    EXPECT_EQ(Comp<CompMonster>().curMonster, 1002);
}

TEST_F(MonsterUpgradeBagTest, AttributeUpgradesCostTheRowOfTheirLevel) {
    Login();
    Grant(PropertyType::Gold, 99);
    std::vector<Event> events = Send(ActionType::Evolution, {"1", "False"});
    // With 99 gold the price of 100 is missed by one. The view is told of the shortage before the
    // answer arrives, and the 99 stay, since one more is enough below.
    EXPECT_EQ(Names(events), (std::vector<std::string>{"UIGoldLimit", "NetEvolutionRep"}));
    EXPECT_EQ(Answer<S2CEvolutionResponse>(events, "NetEvolutionRep").result, 10001);
    Grant(PropertyType::Gold, 1);
    EXPECT_EQ(Evolve(1).result, 0);
    EXPECT_EQ(User().Info().Gold, 0);
    EXPECT_EQ(Comp<CompUpgrade>().GetItemLevel(1), 1);
    Grant(PropertyType::Gold, 300);
    EXPECT_EQ(Evolve(1).result, 0);  // from level 1: the level-1 row's 100 again
    EXPECT_EQ(User().Info().Gold, 200);
    EXPECT_EQ(Evolve(1).result, 0);  // from level 2: 200
    EXPECT_EQ(User().Info().Gold, 0);
    // Three paid upgrades have reached the top level 3. A free upgrade skips the price but not
    // this limit.
    const S2CEvolutionResponse top = Evolve(1, true);
    EXPECT_EQ(top.result, 2);
    EXPECT_EQ(top.errMsg, "已满级");
    EXPECT_EQ(Evolve(3).result, 2);  // no such attribute
    EXPECT_EQ(Evolve(2, true).result, 0);
    EXPECT_EQ(User().Info().Gold, 0);  // free
}

TEST_F(MonsterUpgradeBagTest, OfflineUpgradeBanksTheGoldAtTheOldRate) {
    Login();
    Util::AdvanceClock(20);
    // Attribute 4 sets the offline gold rate, and True makes the upgrade free. The time so far has
    // to be banked before the level rises; otherwise it would be paid later at the new rate.
    Send(ActionType::Evolution, {"4", "True"});
    EXPECT_EQ(Comp<CompOffline>().offlineGold, 14);  // two periods at 7, level 0
    Util::AdvanceClock(10);
    Send(ActionType::Evolution, {"4", "True"});
    EXPECT_EQ(Comp<CompOffline>().offlineGold, 14 + 11);  // one period at ceil(7 * 1.5)
}

struct ComposeCase {
    const char* what;
    int item;
    std::vector<std::pair<int, int>> bag;  // held before
    int code;
    std::vector<std::pair<int, int>> after;  // held after
};

TEST_F(MonsterUpgradeBagTest, ComposingTakesExactlyTheSummedMaterials) {
    // Item 3003 takes two of 3001 and one of 3002, so 3 and 1 leave 1 and 0. When one 3001 is
    // missing, the 3002 is not taken either. Item 3004 names 3001 twice, one each: the counts are
    // summed to 2 before the bag is checked, since a check entry by entry would accept a single
    // one.
    const std::vector<ComposeCase> cases = {
        {"two materials", 3003, {{3001, 3}, {3002, 1}}, 0, {{3001, 1}, {3002, 0}, {3003, 1}}},
        {"one short", 3003, {{3001, 1}, {3002, 1}}, 10003, {{3001, 1}, {3002, 1}, {3003, 0}}},
        {"a material named twice needs both", 3004, {{3001, 1}}, 10003, {{3001, 1}, {3004, 0}}},
        {"a material named twice", 3004, {{3001, 2}}, 0, {{3001, 0}, {3004, 1}}},
        {"one-entry slot counts once", 3005, {{3002, 1}}, 0, {{3002, 0}, {3005, 1}}},
        {"zero count is left out", 3006, {}, 0, {{3001, 0}, {3006, 1}}},
        {"no materials", 3007, {}, 0, {{3007, 1}}},
    };
    for (const ComposeCase& c : cases) {
        // Reset drops the loaded user and Clear the stored record, so the login starts with an
        // empty bag and not with what the case before left.
        LocalData::I().Reset();
        SettingsStore::I().Clear();
        Login();
        for (auto [id, num] : c.bag) AddItems(id, num);
        std::vector<Event> events = Send(ActionType::ComposeItem, {std::to_string(c.item)});
        const auto rep = Answer<S2CComposeResponse>(events, "NetComposeRep");
        EXPECT_EQ(rep.result, c.code) << c.what;
        for (auto [id, num] : c.after) EXPECT_EQ(Count(id), num) << c.what << " item " << id;
        if (c.code == 0) {
            const auto announce = Answer<S2CUserMsgAnnounce>(events, "NetMsgAnnounce");
            EXPECT_EQ(announce.list.back().reason, static_cast<int>(DataChangeReason::COMPOSE));
            EXPECT_EQ(announce.list.back().etcId, c.item);
        }
    }
    const S2CComposeResponse unknown = Compose(9999);
    EXPECT_EQ(unknown.result, 2);
    EXPECT_EQ(unknown.errMsg, "道具不存在");
}

TEST_F(MonsterUpgradeBagTest, BagIgnoresCountsOfZeroOrLessAndUnknownItems) {
    Login();
    CompBag& bag = Comp<CompBag>();
    // Calls the component directly to see its return values. A refused amount or an unknown id
    // gives 0 and leaves the bag alone.
    EXPECT_EQ(bag.AddItem(3001, 0), 0);
    EXPECT_EQ(bag.AddItem(3001, -3), 0);
    EXPECT_EQ(bag.AddItem(9999, 2), 0);
    EXPECT_EQ(bag.AddItem(3001, 2), 2);
    EXPECT_EQ(bag.SubItem(3001, -5), 0);
    // Asking for 3 of 2 takes nothing, not the 2 that are there.
    EXPECT_EQ(bag.SubItem(3001, 3), 0);
    EXPECT_EQ(Count(3001), 2);
    EXPECT_EQ(bag.SubItem(3001, 2), 1);
    // A stack that reaches 0 is removed, so the lookup gives null.
    EXPECT_EQ(bag.GetItem(3001), nullptr);
}

struct GmCase {
    const char* line;
    int code;
    const char* text;
};

TEST_F(MonsterUpgradeBagTest, GmCommandsGrantAndAnswerWithTheirLine) {
    Login();
    const std::vector<GmCase> cases = {
        {"addGold 500", 0, ""},
        {"addGem 7", 0, ""},
        {"addGold 0", 1, ""},
        {"addGem x", 1, ""},
        {"addItem 3002", 0, ""},
        {"addItem 3001 5", 0, ""},
        {"addItem 3003 1", 0, ""},
        {"addItem", 3, "输入道具id为空"},
        {"addItem 9999 2", 2, "道具 9999 不存在"},
        {"openBattleWin", 1, "暂不支持，后续添加"},
        {"jump", 1, "GM指令不存在"},
        {"openAllItem", 0, ""},
    };
    for (const GmCase& c : cases) {
        const auto rep = Answer<S2CGMResponse>(Send(ActionType::GM, {c.line}), "NetGMRep");
        EXPECT_EQ(rep.result, c.code) << c.line;
        EXPECT_EQ(rep.errMsg, c.text) << c.line;
        // The line comes back unchanged even when the command is refused or unknown.
        EXPECT_EQ(rep.gmMsg, c.line);
    }
    EXPECT_EQ(User().Info().Gold, 500);
    EXPECT_EQ(User().Info().Diamond, 7);
    // The accepted lines add up: 3001 gets 5 + 1 = 6, 3002 gets 1 by default + 1, 3003 gets 1 + 1,
    // and 3007 has just the 1 that openAllItem gives.
    EXPECT_EQ(Count(3001), 6);
    EXPECT_EQ(Count(3002), 2);
    EXPECT_EQ(Count(3003), 2);
    EXPECT_EQ(Count(3007), 1);
}
