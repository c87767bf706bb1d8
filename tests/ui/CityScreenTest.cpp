// The city screen through its window: the winding path with its lines, the frame of the chosen
// city, travelling, and a list that keeps each drawn cell once however often it scrolls.
#include "MetaScreensFixture.h"

#include "table/TableMap.h"
#include "ui/CityCell.h"
#include "ui/CityInfoFrame.h"
#include "ui/CityUI.h"

namespace {

// Checks the winding order of the cities, the lines that join them, travelling, and the reuse of
// cells while scrolling. The list recycles its cells, so CellOfCity scrolls a city into view,
// steps, and then searches for the cell now showing it. A cell found this way should be read
// before the next scroll, which may give it to another city. A login with openAllCity starts a
// case with cities unlocked, while a plain one leaves the second city locked.
TEST(CityPath, RowsRunLeftToRightThenRightToLeft) {
    // With three cities to a row, positions 3, 4 and 5 hold indexes 5, 4 and 3, so index 3 at
    // position 5 sits right below index 2 at position 2.
    const int expected[] = {0, 1, 2, 5, 4, 3, 6, 7, 8, 11, 10, 9};
    for (int p = 0; p < 12; ++p) EXPECT_EQ(CityUI::CityIndexOfPosition(p), expected[p]) << p;
}

class CityScreen : public MetaScreens {
protected:
    CityCell* CellOfCity(CityUI* win, int cityIndex) {
        // Cities count from 1 and positions from 0. The row mapping is its own inverse, so it also
        // turns an index into a position: city 4 has index 3 and lies at position 5.
        win->list->ScrollToView(CityUI::CityIndexOfPosition(cityIndex - 1));
        Step();
        // A cell the list has put away may still carry an old cityIndex, so only a visible cell
        // with a parent counts.
        for (CityCell* cell : win->cityList)
            if (cell->cityIndex == cityIndex && cell->visible() && cell->parent()) return cell;
        return nullptr;
    }
};

TEST_F(CityScreen, LinesJoinEachCityToTheNextAndLightUpToTheFarthestUnlocked) {
    LogIn();
    auto* win = Open<CityUI>(UIId::City);
    ASSERT_NE(win, nullptr);
    const int cities = int(win->citys.size());
    ASSERT_GE(cities, 7);
    EXPECT_EQ(win->list->numItems() % CityUI::PER_ROW, 0) << "whole rows";

    struct Case {
        int city;
        // A pointer to member lets each case name the one controller that should draw its line.
        Controller* CityCell::*line;
    };
    // The first row runs right and city 3 leads down, the second runs left and city 6 leads down,
    // and city 7 heads right again.
    const Case cases[] = {{1, &CityCell::lineRight}, {2, &CityCell::lineRight}, {3, &CityCell::lineDown},
                          {4, &CityCell::lineLeft},  {5, &CityCell::lineLeft},  {6, &CityCell::lineDown},
                          {7, &CityCell::lineRight}};
    for (const Case& c : cases) {
        CityCell* cell = CellOfCity(win, c.city);
        ASSERT_NE(cell, nullptr) << c.city;
        EXPECT_EQ((cell->*c.line)->selectedIndex(), CityCell::LINE_LOCKED) << c.city;
        int lines = 0;
        // A city draws only the line to its successor, so just one of the three controllers may
        // leave page 0.
        for (Controller* l : {cell->lineDown, cell->lineLeft, cell->lineRight}) lines += l->selectedIndex() != 0;
        EXPECT_EQ(lines, 1) << c.city;
    }
    CityCell* first = CellOfCity(win, 1);
    EXPECT_EQ(first->state->selectedIndex(), CityCell::CURRENT);
    EXPECT_EQ(CellOfCity(win, 2)->state->selectedIndex(), CityCell::LOCKED);
    CityCell* last = CellOfCity(win, cities);
    ASSERT_NE(last, nullptr) << "the last city is on the path";
    for (Controller* l : {last->lineDown, last->lineLeft, last->lineRight})
        EXPECT_EQ(l->selectedIndex(), CityCell::NO_LINE);

    // Every city unlocked: the lines light up.
    ui.HideUI(UIId::City);
    // Gives the window time to finish closing, so that the next opening builds its cells from the
    // new unlocks.
    Step(12);
    NetUtils::SendGM("openAllCity");
    Step(3);
    win = Open<CityUI>(UIId::City);
    EXPECT_EQ(CellOfCity(win, 1)->lineRight->selectedIndex(), CityCell::LINE_UNLOCKED);
    EXPECT_EQ(CellOfCity(win, 2)->state->selectedIndex(), CityCell::OPEN);
}

TEST_F(CityScreen, TravellingGoesBackToTheScreenItCameFromInTheNewCityAndAFailedTripStays) {
    LogIn({"openAllCity"});
    ui.ShowUI(UIId::Egg);
    Step(12);
    auto* win = Open<CityUI>(UIId::City);
    ASSERT_EQ(win->_preUiId, UIId::Egg);
    CityInfoFrame* frame = win->cityInfoFrame;
    EXPECT_EQ(frame->cityId, ClientData::I().CurCityId) << "the current city is chosen on the first opening";
    EXPECT_EQ(frame->state->selectedIndex(), CityInfoFrame::CURRENT);

    // A locked city's trip is refused by the server: the screen stays.
    const TableMap* beyond = nullptr;
    // Ends with the last city the player does not have, or null when all are unlocked, in which
    // case the refusal check is skipped.
    for (const TableMap* row : win->citys)
        if (!ClientData::I().GetCityInfo(row->id)) beyond = row;
    if (beyond) {
        frame->UpdateCityInfo(*beyond);
        EXPECT_EQ(frame->state->selectedIndex(), CityInfoFrame::LOCKED);
        EventContext click;
        // Calls the click handlers directly, so no hit test stands between the click and the
        // request.
        frame->btnWreck->onClick.Call(click);
        Step(3);
        EXPECT_TRUE(ui.CheckUIOpen(UIId::City));
    }

    CityCell* third = CellOfCity(win, 3);
    ASSERT_NE(third, nullptr);
    Tap(third);
    EXPECT_EQ(frame->cityId, third->cfg->id);
    EXPECT_EQ(frame->state->selectedIndex(), CityInfoFrame::UNLOCKED);
    // Counted only now, because the refused trip above may already have been answered with the
    // same event.
    const int trips = Count(GameEvent::NetChangeCityRep);
    DoubleTap(frame->btnWreck);
    Step(12);
    EXPECT_EQ(Count(GameEvent::NetChangeCityRep), trips + 1) << "one trip for two taps";
    EXPECT_EQ(ClientData::I().CurCityId, third->cfg->id);
    EXPECT_FALSE(ui.CheckUIOpen(UIId::City));
    EXPECT_TRUE(ui.CheckUIOpen(UIId::Egg));
}

TEST_F(CityScreen, ScrollingEndToEndTenTimesKeepsEachCellOnce) {
    LogIn({"openAllCity"});
    auto* win = Open<CityUI>(UIId::City);
    win->list->ScrollToTop();
    Step();
    size_t cells = 0;
    int64_t objects = 0;
    for (int pass = 0; pass < 10; ++pass) {
        for (float pos = 0; pos <= win->list->maxScroll(); pos += 40) {
            win->list->SetScrollPos(pos);
            Step();
        }
        win->list->ScrollToTop();
        Step();
        // Passes count from 0, so the baseline is taken at the end of the second one and eight
        // more must not add a cell or an object.
        if (pass == 1) {  // after one pass the list has made every cell it needs
            cells = win->cityList.size();
            objects = GObjectCount();
        }
    }
    EXPECT_EQ(win->cityList.size(), cells);
    // Drawn children and pooled cells together are the most the screen may track; a cell
    // registered twice would exceed that.
    EXPECT_LE(cells, size_t(win->list->numChildren()) + win->list->poolSize()) << "only the list's own cells";
    EXPECT_EQ(GObjectCount(), objects);
    ui.HideUI(UIId::City);
    Step(3);
    // The window object is still read after hiding, so hiding must empty its cell list without
    // destroying it.
    EXPECT_TRUE(win->cityList.empty());
}

}  // namespace
