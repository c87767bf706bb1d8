// MEGA_ASSERT: in the builds that check it, a broken guarantee stops the program where it broke,
// naming the condition and the place; elsewhere the condition is never evaluated.
#include "engine/Assert.h"

#include <gtest/gtest.h>

#if defined(MEGA_ASSERTS)
TEST(MegaAssert, AFalseConditionLogsItsTextAndPlaceAndAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int* missing = nullptr;
    EXPECT_DEATH(MEGA_ASSERT(missing != nullptr), "assertion failed: missing != nullptr at .*AssertTest.cpp:[0-9]+");
}

TEST(MegaAssert, ATrueConditionGoesOn) {
    int checked = 0;
    MEGA_ASSERT(++checked == 1);
    EXPECT_EQ(checked, 1);
}
#else
TEST(MegaAssert, TheReleaseBuildDoesNotEvaluateTheCondition) {
    int checked = 0;
    MEGA_ASSERT(++checked == 1);
    EXPECT_EQ(checked, 0);
}
#endif
