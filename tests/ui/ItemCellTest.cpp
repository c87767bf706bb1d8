// The food cells of a monster's level: what each shows, and which pop-up a tap opens.
#include "MonsterScreensFixture.h"

#include "ui/ItemCell.h"

namespace {

// Runs the cell against patched tables and the real inventory of the local server, with the cell
// created from its package but not placed in a window.
class ItemCells : public MonsterScreensTest {
protected:
    // Monster 1001's first level eats an apple (dropped in cities), a fruit salad (composed
    // from two apples and a carrot), item 3040 (below) and an item the tables lack.
    void SetUp() override {
        MonsterScreensTest::SetUp();
        // The callback is offered tables by name and changes only the two it recognises; the patch
        // comes before the login, so the player starts on the patched rows.
        LoadPatchedTables([](const std::string& table, nlohmann::json& rows) {
            if (table == "TableMonster") SetRow(rows, {{"id", 1001}, {"food1", {3001, 3021, 3040, 9999}}});
            // A one-entry material counts once, the same material twice adds up, a count of 0
            // is left out: 3040 takes two fish.
            if (table == "TableItem")
                SetRow(rows, {{"id", 3040},
                              {"name", "Fish Pair"},
                              {"pic", "item_3022"},
                              {"word", ""},
                              {"frommap", nlohmann::json::array()},
                              {"material1", {3002}},
                              {"material2", {3002, 1}},
                              {"material3", {3003, 0}},
                              {"material4", nlohmann::json::array()}});
        });
        LogIn();
        cell.reset(dynamic_cast<ItemCell*>(UIPackage::CreateObjectFromURL(ItemCell::URL)));
        ASSERT_NE(cell, nullptr);
    }
    // Sets the slot anew on each call, so the state reflects what the player owns now and not at
    // an earlier call.
    int StateOf(int slot) {
        cell->SetFeedInfo(1001, slot);
        return cell->state();
    }
    std::unique_ptr<ItemCell> cell;
};

TEST_F(ItemCells, EachFoodShowsWhetherItIsFedOwnedComposableOrToBeFound) {
    EXPECT_EQ(StateOf(0), ItemCell::STATE_FIND) << "an apple not owned drops in cities";
    EXPECT_EQ(StateOf(1), ItemCell::STATE_FIND) << "no apples for the salad";
    GM("addItem 3001 2");
    GM("addItem 3005 1");
    EXPECT_EQ(StateOf(0), ItemCell::STATE_OWNED);
    EXPECT_EQ(StateOf(1), ItemCell::STATE_COMPOSE) << "two apples and a carrot make the salad";
    EXPECT_EQ(cell->GetController("item")->selectedIndex(), 1);

    // Feeding slot 0 eats one of the two apples. One apple and one carrot remain, so the salad,
    // which needs two apples, falls back from composable to be found.
    NetUtils::FeedMonster(1001, 0);
    Step(2);
    EXPECT_EQ(StateOf(0), ItemCell::STATE_PLAIN) << "fed";
    EXPECT_EQ(StateOf(1), ItemCell::STATE_FIND) << "one apple was eaten: one short for the salad";
}

TEST_F(ItemCells, MaterialsAreSummedPerItemAsTheUpgradeCheckReadsThem) {
    GM("addItem 3002 1");
    EXPECT_EQ(StateOf(2), ItemCell::STATE_FIND) << "one fish, two needed across the two slots";
    GM("addItem 3002 1");
    // Item 3003 is never added here, so this would fail if a count of 0 were read as a need for
    // one.
    EXPECT_EQ(StateOf(2), ItemCell::STATE_COMPOSE) << "the bone slot with count 0 asks for nothing";
}

TEST_F(ItemCells, AnUnknownItemOrAnEmptySlotLeavesTheCellEmptyAndDeaf) {
    // The line may already have been logged before this point, so only the increase by one is
    // checked.
    const int errors = CountLines("no item 9999");
    cell->SetFeedInfo(1001, 3);
    EXPECT_EQ(CountLines("no item 9999"), errors + 1);
    // Slot 3 holds the unknown item 9999, slot 4 lies past the end of the four foods and -1 before
    // their start; all three must end up the same.
    for (int slot : {3, 4, -1}) {
        cell->SetFeedInfo(1001, slot);
        EXPECT_FALSE(cell->TouchEable) << slot;
        EXPECT_EQ(cell->icon(), "") << slot;
        EXPECT_EQ(cell->GetController("item")->selectedIndex(), 0) << slot;
    }
}

TEST_F(ItemCells, AMaterialLineShowsOwnedAgainstNeededAndRedWhenShort) {
    GM("addItem 3001 1");
    cell->SetItemCost(3001, 2);
    EXPECT_EQ(cell->GetChildAs<GTextField>("txt_own")->text(), "1");
    EXPECT_EQ(cell->GetChildAs<GTextField>("txt_need")->text(), "2");
    EXPECT_EQ(cell->GetController("color")->selectedIndex(), 1);
    EXPECT_EQ(cell->GetController("num")->selectedIndex(), 1);
    // Owning exactly the needed number counts as enough: 1 of 1 turns the colour page back to 0,
    // where 1 of 2 gave page 1.
    cell->SetItemCost(3001, 1);
    EXPECT_EQ(cell->GetController("color")->selectedIndex(), 0);
    cell->SetItemCost(3002, 1);
    EXPECT_EQ(cell->GetChildAs<GTextField>("txt_own")->text(), "0") << "none owned";
}

}  // namespace
