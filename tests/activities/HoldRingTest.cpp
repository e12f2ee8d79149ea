// The run button's ring as the finger meets it: how many ticks a hold takes, what each tick
// reports, and how a release or a cancel brings it back.
#include <gtest/gtest.h>

#include <vector>  // Required for: std::vector

#include "Classes/activities/HoldRing.h"

namespace {

using Veyrun::HoldRing;

struct Hold {
    int ticks;
    int completions;
    int percentageAfter;
};

TEST(HoldRingTest, TicksOfAHold) {
    const Hold cases[] = {
        {1, 0, 76},  {10, 0, 85}, {24, 0, 99}, {25, 0, 100},  // 1.25 s: full but not yet run
        {26, 1, 75},                                          // 1.30 s: runs once and rests
        {27, 1, 76},                                          // a finger still down starts over
        {52, 2, 75},
    };
    for (const Hold& c : cases) {
        HoldRing ring;
        int completions = 0;
        for (int i = 0; i < c.ticks; ++i) {
            completions += ring.hold().complete ? 1 : 0;
        }
        EXPECT_EQ(completions, c.completions) << c.ticks << " ticks";
        EXPECT_EQ(ring.getPercentage(), c.percentageAfter) << c.ticks << " ticks";
    }
}

TEST(HoldRingTest, EachFillingTickReportsPercentageAndProgress) {
    HoldRing ring;
    std::vector<int> percentages;
    std::vector<float> consumed;
    for (int i = 0; i < 25; ++i) {
        HoldRing::Tick tick = ring.hold();
        ASSERT_FALSE(tick.complete);
        percentages.push_back(tick.percentage);
        consumed.push_back(tick.consumed);
    }
    EXPECT_EQ(percentages.front(), 75);
    EXPECT_EQ(percentages.back(), 99);
    EXPECT_FLOAT_EQ(consumed.front(), 0);
    EXPECT_FLOAT_EQ(consumed[1], 4);
    EXPECT_FLOAT_EQ(consumed.back(), 96);
    EXPECT_TRUE(ring.hold().complete);
}

TEST(HoldRingTest, ReleaseDrainsAsManyTicksAsItFilled) {
    HoldRing ring;
    for (int i = 0; i < 10; ++i) {
        ring.hold();
    }
    ASSERT_EQ(ring.getPercentage(), 85);
    int drains = 0;
    while (!ring.drain()) {
        ++drains;
        ASSERT_LT(drains, 100);
    }
    EXPECT_EQ(drains + 1, 10);  // the tenth drain reaches rest and stops
    EXPECT_EQ(ring.getPercentage(), 75);
    EXPECT_TRUE(ring.drain());  // at rest it stays
    EXPECT_EQ(ring.getPercentage(), 75);
}

TEST(HoldRingTest, CancelSnapsToRestAndNothingRuns) {
    HoldRing ring;
    for (int i = 0; i < 25; ++i) {
        ring.hold();
    }
    ring.reset();
    EXPECT_TRUE(ring.isAtRest());
    EXPECT_EQ(ring.getPercentage(), 75);
    // After the snap a full hold again takes the whole 26 ticks.
    int completions = 0;
    for (int i = 0; i < 25; ++i) {
        completions += ring.hold().complete ? 1 : 0;
    }
    EXPECT_EQ(completions, 0);
}

}  // namespace
