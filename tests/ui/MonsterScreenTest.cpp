// The monster screen in the headless game: the list, what the selected monster shows, taking it
// into the runs, and the share that earns an egg.
#include "MonsterScreensFixture.h"

#include "engine/native/DesktopNative.h"
#include "sdk/SDKEvent.h"
#include "table/GameCfg.h"
#include "table/TableMonster.h"
#include "ui/BottomList.h"
#include "ui/CellRow.h"
#include "ui/MonsterCell.h"
#include "ui/MonsterUI.h"
#include "ui/StarNode.h"

namespace {

// Each test logs in, seeds the player by GM commands or by writing to the client data, then opens
// the real window and reads back its controller page, loader urls and cells. Seeding comes before
// Open where the list or page depends on it; after a later change the monster is selected again.
class MonsterScreen : public MonsterScreensTest {
protected:
    // A `select` of 0 leaves the current selection alone. The window is fetched before it is
    // shown, so the choice is already made when it opens, and ShowUI must hand back that same
    // object. The half second lets the opening settle.
    MonsterUI* Open(int select = 0) {
        auto* win = dynamic_cast<MonsterUI*>(ui.GetUI(UIId::Monster));
        if (select) win->OnTouchMonsterCell(select);  // the selection is kept between shows
        EXPECT_EQ(ui.ShowUI(UIId::Monster), win);
        StepSeconds(0.5f);
        return win;
    }
    static int Page(UIWindow* win) { return win->getController("state")->selectedIndex(); }
    // Reads the list's own sorted rows, so the order can be checked without scrolling every cell
    // into view.
    static std::vector<int> Ids(const BottomList* list) {
        std::vector<int> ids;
        for (const TableMonster* row : list->SortedList()) ids.push_back(row->id);
        return ids;
    }
    static BottomList* ListOf(UIWindow* win) { return dynamic_cast<BottomList*>(win->GetChildByName("bottomList")); }
    int Requests(const char* event) const { return Count(event); }
    // Adds one to the event's count at each dispatch from this call on, so calling it after LogIn
    // leaves the login's traffic out. The callback keeps the pointer and not the text: pass
    // constants that outlive the test.
    void CountEvents(std::initializer_list<const char*> names) {
        for (const char* name : names)
            QEventMgr::I().addEvent(name, this, QEventCallback0([this, name] { ++_events[name]; }));
    }
};

TEST_F(MonsterScreen, ListsOwnedMonstersFirstEachGroupInTableOrder) {
    LogIn();
    ClientData& cd = ClientData::I();
    // 1001 is owned from the start; 1009 and 1003 join (in that order) through the mirror.
    cd.monsterDic.push_back({1009, 1});
    // Joining as 1009 then 1003 but being listed as 1003, 1009 shows that the table decides the
    // order, not the time of joining. 1002 then leads the monsters not owned.
    cd.monsterDic.push_back({1003, 1});
    MonsterUI* win = Open();
    const std::vector<int> ids = Ids(ListOf(win));
    ASSERT_EQ(ids.size(), 16u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{1001, 1003, 1009, 1002}));
    EXPECT_EQ(ListOf(win)->List()->numItems(), 4) << "16 monsters, four a row";
    // A list item is a row of four cells, so row 0 holds 1001, 1003, 1009, 1002 and Cells()[3] is
    // the first monster not owned.
    auto* first = dynamic_cast<CellRow*>(ListOf(win)->List()->GetChildAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Cells()[0]->GetController("state")->selectedIndex(), MonsterCell::STATE_IN_USE);
    EXPECT_TRUE(first->Cells()[0]->selected()) << "the monster in use is selected at first";
    EXPECT_EQ(first->Cells()[3]->GetController("state")->selectedIndex(), MonsterCell::STATE_NOT_OWNED);

    // A monster that is not owned can still be selected, which is how its way to get it is shown.
    Tap(first->Cells()[3]);
    Step(2);
    EXPECT_EQ(win->SelectedMonster(), 1002);
    EXPECT_TRUE(first->Cells()[3]->selected());
    EXPECT_FALSE(first->Cells()[0]->selected()) << "the mark moved";
}

TEST_F(MonsterScreen, AMonsterNotOwnedShowsTheWayToGetIt) {
    LogIn();
    struct Case {
        int monster;
        int page;
        const char* icon;
    };
    MonsterUI* win = Open();
    // A null icon means the case checks the page alone. The ids 0 and 4242 come last, after 1005
    // has shown the city page, so PAGE_NONE has to replace a page already on show.
    for (const Case& c : {Case{1002, MonsterUI::PAGE_SHOP, "icon/monster/mon_1002_big"},
                          Case{1003, MonsterUI::PAGE_FACEBOOK, nullptr}, Case{1004, MonsterUI::PAGE_TWITTER, nullptr},
                          Case{1009, MonsterUI::PAGE_INSTAGRAM, nullptr}, Case{1005, MonsterUI::PAGE_CITY, nullptr},
                          Case{0, MonsterUI::PAGE_NONE, nullptr}, Case{4242, MonsterUI::PAGE_NONE, nullptr}}) {
        win->OnTouchMonsterCell(c.monster);
        EXPECT_EQ(Page(win), c.page) << c.monster;
        if (c.icon) {
            EXPECT_EQ(win->GetLoader("icon")->url(), c.icon);
        }
    }
    win->OnTouchMonsterCell(1005);  // its egg comes from the 7th city, 2007
    EXPECT_EQ(win->GetLoader("loader_city")->url(), "icon/city/c7_icon");

    GM("openAllEgg");
    // Selecting 1005 again makes the window choose its page with the egg now held. The same
    // monster gave PAGE_CITY above.
    win->OnTouchMonsterCell(1005);
    EXPECT_EQ(Page(win), MonsterUI::PAGE_EGG) << "holding its egg beats the way to get it";
    EXPECT_EQ(win->GetLoader("icon")->url(), "icon/eggBig/4005");
    EXPECT_GE(CountLines("有怪物蛋"), 1);
}

TEST_F(MonsterScreen, TakingAMonsterIntoTheRunsSendsOnceAndGoesBack) {
    LogIn();
    GM("openAllMonster");
    CountEvents({GameEvent::NetChangeMonsterRep});
    MonsterUI* win = Open(1004);
    ASSERT_EQ(Page(win), MonsterUI::PAGE_OWNED);
    EXPECT_EQ(win->GetLoader("loader_monster_name")->url(), "icon/monsterName_2/name_1004");
    GButton* take = win->GetButton("btn_attack");
    Tap(take);
    Tap(take);
    Step(2);
    // Requests are counted by their answers, so one answer to two taps means the second tap sent
    // nothing.
    EXPECT_EQ(Requests(GameEvent::NetChangeMonsterRep), 1) << "a double tap takes once";
    EXPECT_EQ(ClientData::I().CurMonsterId, 1004);
    StepSeconds(0.5f);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster)) << "back to where it was opened from";
}

TEST_F(MonsterScreen, TheShareOpensOnlyAnHttpsPageAndEarnsTheEggOnce) {
    std::vector<std::string> opened;
    auto native = std::make_unique<DesktopNative>();
    // Records each url in place of opening a browser, and returns true so that the share counts as
    // opened.
    native->openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Native::Use(std::move(native));
    LogIn();
    CountEvents({GameEvent::NetEggRep});
    MonsterUI* win = Open(1003);  // its egg is shared on Facebook
    ASSERT_EQ(Page(win), MonsterUI::PAGE_FACEBOOK);
    // The last url has the right scheme and is refused for its space alone.
    for (const char* unsafe : {"", "http://fb.example/game", "javascript:alert(1)", "https://fb.example/a b"}) {
        GameCfg::FB_URL = unsafe;
        Tap(win->GetButton("btn_share"));
    }
    Step(2);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Requests(GameEvent::NetEggRep), 0) << "no page, no share, no egg";

    GameCfg::FB_URL = "https://fb.example/megastompers";
    Tap(win->GetButton("btn_share"));
    // Each tap opens the page, hence two urls, but both shares lead to a single egg below.
    Tap(win->GetButton("btn_share"));
    Step(2);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened.back(), "https://fb.example/megastompers");
    // The egg waits for the player to come back from the network's page, once however often
    // it was shared.
    QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume);
    Step(4);
    // Counts the eggs instead of finding one, so a second 4003 would fail the test.
    EXPECT_EQ(std::count_if(ClientData::I().eggList.begin(), ClientData::I().eggList.end(),
                            [](const EggInfo& e) { return e.id == 4003; }),
              1);
    // The page moves from Facebook to the egg without the monster being selected again: the open
    // window follows the new egg.
    EXPECT_EQ(Page(win), MonsterUI::PAGE_EGG);
    // FB_URL is static and would carry over into the next test.
    GameCfg::FB_URL.clear();
    // The recording callback refers to this test's local vector, so a plain DesktopNative takes
    // its place before the vector goes.
    Native::Use(std::make_unique<DesktopNative>());
}

TEST_F(MonsterScreen, TheUpgradeScreenOpensForTheSelectedMonster) {
    LogIn();
    GM("openAllMonster");
    // 1006 is not the monster in use, so the upgrade screen can show its name only by following
    // the selection.
    MonsterUI* win = Open(1006);
    Tap(win->GetButton("btn_upgrade"));
    StepSeconds(0.5f);
    UIWindow* upgrade = ui.GetShownUI(UIId::Upgrade);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetLoader("txt_name")->url(), "icon/monsterName/name_1006");
    EXPECT_FALSE(ui.CheckUIOpen(UIId::Monster));
    ui.UIBack();
    StepSeconds(0.5f);
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Monster)) << "back returns to the monster screen";
    // The window object outlives being hidden, and its selection with it.
    EXPECT_EQ(win->SelectedMonster(), 1006);
}

// The virtual list keeps the rows in view only, however often it is refreshed while it scrolls.
TEST_F(MonsterScreen, ScrollingWhileRefreshingKeepsAConstantNumberOfRows) {
    LogIn();
    GM("openAllMonster");
    MonsterUI* win = Open();
    GList* list = ListOf(win)->List();
    // Without room to scroll no row would leave the view, and the counts below would prove
    // nothing.
    ASSERT_GT(list->maxScroll(), 0);
    // Rows on show plus rows waiting in the pool: a row that moves between the two leaves the sum
    // unchanged.
    auto rows = [&] { return list->numChildren() + int(list->poolSize()); };
    auto scrollEndToEnd = [&] {
        for (float pos :
             {0.0f, list->maxScroll() / 3, list->maxScroll() / 2, list->maxScroll(), list->maxScroll() / 2}) {
            list->SetScrollPos(pos);
            // Refreshes at each position before the frame runs, so the refresh meets a list that
            // has just moved.
            ListOf(win)->UpdateList(UIId::Monster, 0);
            Step();
        }
    };
    scrollEndToEnd();  // every position has been in view once
    const int before = rows();
    // Also catches objects that are neither in the list nor in its pool, which rows() would miss.
    const int64_t objects = GObjectCount();
    // Ten passes over five positions make 50 refreshes, so even one object lost at each would add
    // 50.
    for (int pass = 0; pass < 10; ++pass) scrollEndToEnd();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(GObjectCount(), objects);
}

}  // namespace
