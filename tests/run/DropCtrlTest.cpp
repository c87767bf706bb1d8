#include "core/Util.h"
#include "run/DropCtrl.h"

#include <gtest/gtest.h>

namespace {
// The generator's next draw after a run's breaks at these distances.
int NextDrawAfter(uint32_t seed, const std::vector<int>& breaks, DropCtrl& d) {
    Util::SetSeed(seed);
    d.SetDropAbleList(10, {3001, 3002});
    int item = 0;
    for (int distance : breaks) d.TryDrop(distance, item);
    return Util::RandomInt(0, 1 << 30);
}
}  // namespace

TEST(DropCtrlTest, AMarkIsRolledOnceAtTheFirstBreakPastIt) {
    int bothRolled = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        DropCtrl once, twice, thrice;
        NextDrawAfter(seed, {700}, once);
        EXPECT_EQ(once.DropStates()[0].state, 1);
        EXPECT_EQ(once.DropStates()[2].state, 0);
        bothRolled += once.DropStates()[1].state;  // 600 too, in the same break, when 300 missed
        // A mark left after a drop waits for the next break; once both are rolled, a further
        // break at that distance rolls nothing: it draws nothing.
        EXPECT_EQ(NextDrawAfter(seed, {700, 700}, twice), NextDrawAfter(seed, {700, 700, 700}, thrice)) << seed;
        EXPECT_EQ(twice.DropStates()[1].state, 1);
    }
    EXPECT_GT(bothRolled, 20);
    DropCtrl d;
    d.SetDropAbleList(10, {3001});
    int item = 0;
    d.TryDrop(1000, item);
    d.SetDropAbleList(11, {3001});  // a new run rolls every mark again
    for (const DropState& s : d.DropStates()) EXPECT_EQ(s.state, 0);
}

TEST(DropCtrlTest, WeightsHalveUntilAnItemCanNoLongerDrop) {
    DropCtrl d;
    d.SetDropAbleList(10, {3001});
    EXPECT_EQ(d.Drop(), 3001);
    EXPECT_EQ(d.DropAbles()[0].weight, 50);
    for (int i = 0; i < 6; ++i) d.Drop();
    EXPECT_EQ(d.DropAbles()[0].weight, 0);  // 100 50 25 12 6 3 1 0
    EXPECT_EQ(d.Drop(), 0);
    EXPECT_EQ(d.CurDrops().size(), 7u);
}

TEST(DropCtrlTest, FirstRunsDropTheirFixedItemsOnce) {
    DropCtrl d;
    d.SetDropAbleList(1, {});
    EXPECT_TRUE(d.IsFixedDrop());
    int item = 0;
    EXPECT_FALSE(d.TryDrop(499, item));
    EXPECT_TRUE(d.TryDrop(500, item));
    EXPECT_EQ(item, 3001);
    EXPECT_FALSE(d.TryDrop(5000, item));
    d.SetDropAbleList(3, {});
    std::vector<int> got;
    while (d.TryDrop(2000, item)) got.push_back(item);
    EXPECT_EQ(got, (std::vector<int>{3001, 3004, 3012}));
    d.SetDropAbleList(4, {});  // past the fixed runs: random drops, none without items
    EXPECT_FALSE(d.IsFixedDrop());
    EXPECT_FALSE(d.TryDrop(50000, item));
}
