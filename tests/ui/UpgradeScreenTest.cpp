// The upgrade screen and its pop-ups in the headless game: feeding every food of a level
// (composing one on the way), the reaction, the upgrade to the next star, and following a
// food's source to another city. Taps go through the real windows.
#include "MonsterScreensFixture.h"

#include "ui/FoodSource.h"
#include "ui/ItemCell.h"
#include "ui/MainUI.h"
#include "ui/UpgradeUI.h"

namespace {

// Adds counters for four more answers to the base fixture, and helpers that open the upgrade
// screen and tap it. Only answers with result 0 are counted, so a request the server refuses does
// not show up in Count.
class UpgradeScreen : public MonsterScreensTest {
protected:
    void SetUp() override {
        // The base sets up the game first, and the listeners are added to what it leaves behind.
        MonsterScreensTest::SetUp();
        for (const char* name : {GameEvent::NetFeedMonsterRep, GameEvent::NetUpgradeMonsterRep,
                                 GameEvent::NetComposeRep, GameEvent::NetChangeCityRep})
            QEventMgr::I().addEvent(name, this, QEventCallback1([this, name](const QEventArgPtr& arg) {
                                        // A payload that is not a net message gives null here and
                                        // is skipped. The name is captured by value because the
                                        // loop variable is gone by the time the callback runs.
                                        const auto* rep = QEventCast<NetMessageBase>(arg);
                                        if (rep && rep->result == 0) ++_events[name];
                                    }));
    }
    UpgradeUI* Open(std::any param = {}) {
        auto* win = dynamic_cast<UpgradeUI*>(ui.ShowUI(UIId::Upgrade, std::move(param)));
        // Only an EXPECT is possible here, since the ASSERT macros return without a value and this
        // function has one to return. The half second lets the window finish opening before a test
        // taps it.
        EXPECT_NE(win, nullptr);
        StepSeconds(0.5f);
        return win;
    }
    static int Page(UIWindow* win, const char* ctrl = "upgrade") { return win->getController(ctrl)->selectedIndex(); }
    UIWindow* Shown(UIId id) { return ui.GetShownUI(id); }
    // Two taps as quick as a player's double tap: the second lands before anything answers.
    static void DoubleTap(const GObject* o) {
        // The point is worked out once, so the second tap lands on the same spot even if the first
        // has moved or closed the window.
        const Vector2 at = GObject::RootToScreen(o->LocalToGlobal({o->width() / 2, o->height() / 2}));
        for (int i = 0; i < 2; ++i) {
            Input::InjectTouch(0, TouchPhase::Began, at);
            Step();
            Input::InjectTouch(0, TouchPhase::Ended, at);
            Step();
        }
    }
};

TEST_F(UpgradeScreen, FeedingTheLevelsFoodThenUpgradingReachesTheNextStarOnce) {
    LogIn();  // 1001 at level 1 eats one apple
    // Two apples, so that a double feed would show: one must be left after the double tap.
    GM("addItem 3001 2");
    UpgradeUI* win = Open();
    ItemCell* apple = win->FoodCells()[0];
    EXPECT_EQ(apple->state(), ItemCell::STATE_OWNED);
    for (int k = 1; k < UpgradeUI::FOOD_CELLS; ++k)
        EXPECT_FALSE(win->FoodCells()[size_t(k)]->TouchEable) << "level 1 has one food";
    EXPECT_EQ(Page(win), UpgradeUI::PAGE_FEEDING);

    Tap(apple);
    StepSeconds(0.5f);
    UIWindow* card = Shown(UIId::FoodInfo);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Page(card, "c1"), 1) << "can be fed";
    DoubleTap(card->GetButton("btn_feed"));
    Step(2);
    EXPECT_EQ(Count(GameEvent::NetFeedMonsterRep), 1);
    EXPECT_EQ(Owned(3001), 1) << "one apple eaten";
    EXPECT_EQ(Page(win, "spine"), 1) << "the reaction plays";
    // Long enough for the reaction to play to its end, which is logged once and puts the
    // controller back on page 0.
    StepSeconds(4);
    EXPECT_EQ(Page(win, "spine"), 0);
    EXPECT_EQ(CountLines("播放结束！！"), 1);
    EXPECT_EQ(apple->state(), ItemCell::STATE_PLAIN);
    // The only food of level 1 has been fed, so the screen moves from feeding to ready.
    EXPECT_EQ(Page(win), UpgradeUI::PAGE_READY);

    Tap(apple);  // a fed food opens its card on the fed page
    StepSeconds(0.5f);
    ASSERT_NE(Shown(UIId::FoodInfo), nullptr);
    EXPECT_EQ(Page(Shown(UIId::FoodInfo), "c1"), 0);
    ui.HideUI(UIId::FoodInfo);
    StepSeconds(0.5f);

    DoubleTap(win->GetButton("upgrade"));
    Step(3);
    EXPECT_EQ(Count(GameEvent::NetUpgradeMonsterRep), 1);
    EXPECT_EQ(Monster(1001)->level, 2);
    // The star controller's page is the monster's level, so level 2 shows page 2.
    EXPECT_EQ(dynamic_cast<GComponent*>(win->GetChildByName("starNode"))->GetController("star")->selectedIndex(), 2);
    EXPECT_EQ(Page(win), UpgradeUI::PAGE_FEEDING) << "level 2 has its own foods";
    EXPECT_TRUE(win->FoodCells()[1]->TouchEable) << "two foods at level 2";
}

TEST_F(UpgradeScreen, AComposableFoodIsComposedOnceThenItsCardFeedsIt) {
    // Monster 1001's first level eats a fruit salad: two apples and a carrot.
    LoadPatchedTables([](const std::string& table, nlohmann::json& rows) {
        if (table == "TableMonster") SetRow(rows, {{"id", 1001}, {"food1", {3021}}});
    });
    LogIn();
    GM("addItem 3001 3");
    GM("addItem 3005 1");
    UpgradeUI* win = Open();
    ItemCell* salad = win->FoodCells()[0];
    // No salad is owned but its materials are, which is what gives the cell the compose state
    // instead of the owned one.
    ASSERT_EQ(salad->state(), ItemCell::STATE_COMPOSE);
    Tap(salad);
    StepSeconds(0.5f);
    UIWindow* compose = Shown(UIId::PropSynthesis);
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(Page(compose, "status"), 1) << "two materials";
    auto* apples = dynamic_cast<ItemCell*>(compose->GetChildByName("n1"));
    ASSERT_NE(apples, nullptr);
    EXPECT_EQ(apples->ItemId(), 3001);
    EXPECT_EQ(apples->GetChildAs<GTextField>("txt_own")->text(), "3");
    EXPECT_EQ(apples->GetChildAs<GTextField>("txt_need")->text(), "2");
    EXPECT_EQ(dynamic_cast<ItemCell*>(compose->GetChildByName("n2"))->ItemId(), 3005);

    DoubleTap(compose->GetButton("btn_produce"));
    Step(2);
    EXPECT_EQ(Count(GameEvent::NetComposeRep), 1);
    EXPECT_EQ(Owned(3021), 1);
    // Three apples less the two for one salad leave one.
    EXPECT_EQ(Owned(3001), 1) << "two apples for one salad";
    StepSeconds(0.5f);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::PropSynthesis));
    UIWindow* card = Shown(UIId::FoodInfo);
    ASSERT_NE(card, nullptr) << "the card follows the composition";
    Tap(card->GetButton("btn_feed"));
    Step(2);
    // The monster remembers the place of a fed food in its level's list, not the item's id, so the
    // salad in the first cell is stored as 0.
    EXPECT_EQ(Monster(1001)->feeded, std::vector<int>{0});
}

TEST_F(UpgradeScreen, AMonsterAtTheTopLevelWithEveryFoodFedShowsTheMaximum) {
    LogIn();
    // Only the client's copy is changed, which is all the screen reads. Level 6 with all four
    // places fed leaves nothing to feed or upgrade to, and the stars show page 6.
    MonsterInfo& m = ClientData::I().monsterDic.front();
    m.level = 6;
    m.feeded = {0, 1, 2, 3};
    UpgradeUI* win = Open();
    EXPECT_EQ(Page(win), UpgradeUI::PAGE_MAX);
    EXPECT_EQ(dynamic_cast<GComponent*>(win->GetChildByName("starNode"))->GetController("star")->selectedIndex(), 6);
}

TEST_F(UpgradeScreen, ListsOnlyOwnedMonstersAndLeavesOutOnesTheTablesLack) {
    LogIn();
    ClientData& cd = ClientData::I();
    // With 1001 from the login, the player owns eight entries, of which seven are known. They fill
    // one row of four and three places of the second, so index 2 is visible there and index 3 is
    // not. The unknown 4242 is logged and leaves no gap.
    for (int id : {1007, 1002, 1005, 4242, 1003, 1006, 1004}) cd.monsterDic.push_back({id, 1});
    UpgradeUI* win = Open();
    auto* list = dynamic_cast<GComponent*>(win->GetChildByName("bottomList"));
    auto* rows = list->GetChildAs<GList>("list");
    EXPECT_EQ(rows->numItems(), 2) << "seven monsters the tables know, four a row";
    EXPECT_EQ(CountLines("owned monster 4242 is not in the monster table"), 1);
    auto* second = dynamic_cast<GComponent*>(rows->GetChildAt(1));
    ASSERT_NE(second, nullptr);
    auto* cells = second->GetChildAs<GList>("list");
    EXPECT_TRUE(cells->GetChildAt(2)->visible());
    EXPECT_FALSE(cells->GetChildAt(3)->visible()) << "the eighth place stays empty";
}

// The table lists the bone's cities as 2001, 2005, 2003. With cities up to 2003 unlocked, the
// order becomes 2003, 2001, then the locked 2005. A gift that holds the item goes in front as -1.
TEST_F(UpgradeScreen, AFoodsSourcesListUnlockedCitiesFarthestFirstThenLockedOnesAndTheGift) {
    LogIn();
    GM("openAllCity");
    ClientData& cd = ClientData::I();
    // The player has reached city 2003 (the server holds them all, for the trip below).
    std::erase_if(cd.cityDic, [](const CityInfo& c) { return c.id > 2003; });
    cd.FarestCityId = 2003;
    Open();  // the upgrade screen the source is looked up from

    auto* source = dynamic_cast<FoodSource*>(ui.ShowUI(UIId::FoodSource, 3003));  // a bone: 2001, 2005, 2003
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->entries(), (std::vector<int>{2003, 2001, 2005}));
    ui.HideUI(UIId::FoodSource);
    StepSeconds(0.5f);
    // The list is built when the window opens, so the gift is set while it is closed and seen on
    // the next showing.
    cd.giftList = {RewardInfo{RewardType::Item, 3003, 1}};
    ui.ShowUI(UIId::FoodSource, 3003);
    StepSeconds(0.5f);
    EXPECT_EQ(source->entries(), (std::vector<int>{-1, 2003, 2001, 2005})) << "the gift on offer holds a bone";

    GList* list = source->GetList("list_city");
    // A cell's place among the children can differ from its item index, as the list may keep only
    // the cells near the view. So each entry is scrolled into view, and a frame run, before it is
    // looked up.
    auto entry = [&](int index) { return list->GetChildAt(list->ItemIndexToChildIndex(index)); };
    ASSERT_EQ(list->numItems(), 4);
    list->ScrollToView(3);
    Step();
    ASSERT_NE(entry(3), nullptr);
    EXPECT_EQ(dynamic_cast<GComponent*>(entry(3))->GetController("open")->selectedIndex(), 1) << "2005 is locked";
    Tap(entry(3));
    Step(2);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::FoodSource)) << "a locked city does nothing";

    list->ScrollToView(2);
    Step();
    ASSERT_NE(entry(2), nullptr);
    Tap(entry(2));  // 2001, where the player is
    StepSeconds(0.5f);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::FoodSource));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Upgrade)) << "back on the main screen";
    EXPECT_TRUE(ui.history().empty());
    EXPECT_EQ(Count(GameEvent::NetChangeCityRep), 0) << "without a request";

    // The last tap closed both windows, so the upgrade screen has to be opened again. The source
    // window and its list are the same objects as before, so the pointers still hold.
    Open();
    ui.ShowUI(UIId::FoodSource, 3003);
    StepSeconds(0.5f);
    list->ScrollToView(1);
    Step();
    ASSERT_NE(entry(1), nullptr);
    Tap(entry(1));  // 2003
    StepSeconds(0.5f);
    // One request in the whole test: the locked city and the current city sent none, and only the
    // trip to 2003 did.
    EXPECT_EQ(Count(GameEvent::NetChangeCityRep), 1);
    EXPECT_EQ(cd.CurCityId, 2003);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::FoodSource));
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Upgrade));
}

TEST_F(UpgradeScreen, TheMainScreensButtonsOpenTheMonsterAndUpgradeScreens) {
    LogIn();
    // These values are set before the main screen opens, so that it already shows its side columns
    // when the buttons are looked for.
    ClientData::I().GuideOver = true;
    ClientData::I().ShowLikeTime = 2;
    ClientData::I().FarestCityId = 2003;  // far enough for the side columns to show
    auto* main = ui.ShowUI(UIId::Main);
    StepSeconds(1);
    for (auto [button, id] : {std::pair{"btn_monster", UIId::Monster}, std::pair{"btn_upgrade", UIId::Upgrade}}) {
        GObject* found = nullptr;
        // Searches the window depth first, because the buttons sit inside nested components. It is
        // a std::function so that the lambda can call itself by name. The cast to GButton passes
        // over other objects with the same name.
        std::function<void(GComponent*)> find = [&, button = button](GComponent* c) {
            for (GObject* child : c->children()) {
                if (child->name == button && dynamic_cast<GButton*>(child)) found = child;
                if (auto* sub = dynamic_cast<GComponent*>(child); sub && !found) find(sub);
            }
        };
        find(main->contentPane());
        ASSERT_NE(found, nullptr) << button;
        Tap(found);
        StepSeconds(1);
        EXPECT_TRUE(ui.CheckUIOpen(id)) << button;
        // Going back brings the main screen in again for the next button. The second after it lets
        // the slide end, as a button still on the move could miss the tap.
        ui.UIBack();
        StepSeconds(1);
        EXPECT_TRUE(MainUI::actionOver);
    }
}

}  // namespace
