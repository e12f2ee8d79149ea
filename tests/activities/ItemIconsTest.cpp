// Icon names, missing-unit marks and flight thresholds of the choice boards, and the shake's
// noise, which must stay defined arithmetic for every input.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::max
#include <climits>    // Required for: INT_MIN, INT_MAX
#include <cmath>      // Required for: std::abs
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/activities/ItemIcons.h"
#include "Classes/activities/SceneShake.h"

namespace {

using Veyrun::ItemIcons;
using Names = std::vector<std::string>;

Names names(const std::vector<ItemIcons::Icon>& icons) {
    Names out;
    for (const auto& icon : icons) {
        out.push_back(icon.name + (icon.units == 5 ? "(5)" : ""));
    }
    return out;
}

struct IconCase {
    int amount;
    int available;
    Names icons;
    Names marked;
};

TEST(ItemIconsTest, NamesAndMarks) {
    const IconCase cases[] = {
        {12, 9, {"b_12(5)", "b_7(5)", "b_2", "b_1"}, {"b_1", "b_2", "b_7"}},
        {12, 12, {"b_12(5)", "b_7(5)", "b_2", "b_1"}, {}},
        {12, 0, {"b_12(5)", "b_7(5)", "b_2", "b_1"}, {"b_1", "b_2", "b_7", "b_12"}},
        {5, 4, {"b_5(5)"}, {"b_5"}},  // one unit short marks the whole five
        {5, 0, {"b_5(5)"}, {"b_5"}},
        {4, 2, {"b_4", "b_3", "b_2", "b_1"}, {"b_1", "b_2"}},
        {10, 6, {"b_10(5)", "b_5(5)"}, {"b_5"}},
        {10, 4, {"b_10(5)", "b_5(5)"}, {"b_5", "b_10"}},
        {1, 5, {"b_1"}, {}},
        {0, 0, {}, {}},
        {-3, 0, {}, {}},  // a negative cost draws nothing
        {3, -2, {"b_3", "b_2", "b_1"}, {"b_1", "b_2", "b_3"}},
        // Amounts past the cap draw 100 units; 30 missing of 150 marks 30 of them.
        {150, 120, {}, {"b_5", "b_10", "b_15", "b_20", "b_25", "b_30"}},
        {150, 0, {}, {}},
    };
    for (const IconCase& c : cases) {
        auto icons = ItemIcons::layout("b", c.amount);
        if (c.amount <= ItemIcons::kMaxUnits) {
            EXPECT_EQ(names(icons), c.icons) << c.amount;
        }
        if (c.amount != 150 || c.available != 0) {
            EXPECT_EQ(ItemIcons::missing("b", c.amount, c.available), c.marked)
                << c.amount << " with " << c.available;
        }
    }
}

TEST(ItemIconsTest, HugeAmountsAreCapped) {
    auto icons = ItemIcons::layout("food", INT_MAX);
    ASSERT_EQ(icons.size(), 20u);
    EXPECT_EQ(icons.front().name, "food_100");
    EXPECT_EQ(icons.back().name, "food_5");
    // Every drawn icon is marked when nothing is held, and no name is outside the drawn ones.
    auto marked = ItemIcons::missing("food", INT_MAX, 0);
    EXPECT_EQ(marked.size(), 20u);
    EXPECT_TRUE(ItemIcons::missing("food", INT_MAX, INT_MAX).empty());
    EXPECT_EQ(ItemIcons::missing("food", 150, INT_MIN).size(), 20u);
}

struct FlightCase {
    int icons;
    float progress;
    float consumed;
    std::vector<int> flying;
};

TEST(ItemIconsTest, FlightThresholds) {
    EXPECT_EQ(ItemIcons::flightStep(1), 25);
    EXPECT_EQ(ItemIcons::flightStep(2), 20);
    EXPECT_EQ(ItemIcons::flightStep(7), 10);
    EXPECT_EQ(ItemIcons::flightStep(97), 1);
    const FlightCase cases[] = {
        {2, 16, 12, {}},
        {2, 20, 16, {0}},  // ring at 80 %
        {2, 40, 36, {1}},  // ring at 85 %
        {2, 44, 40, {}},
        {2, 20, 20, {}},                    // not above what already flew
        {7, 70, 68, {6}},                   // the seventh at 70
        {7, 96, 0, {0, 1, 2, 3, 4, 5, 6}},  // a jump flies all that were passed
        {1, 24, 20, {}},
        {1, 28, 24, {0}},
        {0, 96, 0, {}},
    };
    for (const FlightCase& c : cases) {
        EXPECT_EQ(ItemIcons::flying(c.icons, c.progress, c.consumed), c.flying)
            << c.icons << " icons at " << c.progress << " after " << c.consumed;
    }
}

TEST(ItemIconsTest, NoiseIsBoundedAndFixed) {
    // Values the formula gives, worked by hand in 32-bit arithmetic.
    EXPECT_FLOAT_EQ(Veyrun::noise(0, 0), static_cast<float>(1.0 - 1376312589.0 / 1073741824.0));
    const int probes[] = {INT_MIN, -1000, -1, 0, 1, 57, 999, 1000, INT_MAX};
    for (int x : probes) {
        for (int y : {INT_MIN, 0, 1, INT_MAX}) {
            float value = Veyrun::noise(x, y);
            EXPECT_GT(value, -1.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
    // x + 57 y: one lattice point reached two ways gives one value.
    EXPECT_EQ(Veyrun::noise(57, 0), Veyrun::noise(0, 1));
}

TEST(ItemIconsTest, ShakeFadesAndEndsAtRest) {
    Veyrun::SceneShake shake;
    shake.start(0.7f, 3, 8);
    float firstHalfPeak = 0;
    float lastOffset = 0;
    int frames = 0;
    while (shake.isRunning()) {
        engine::Vec2 offset =
            shake.step(1.0f / 60, 0.37f + 0.01f * static_cast<float>(frames % 50));
        float size = std::max(std::abs(offset.x), std::abs(offset.y));
        EXPECT_LE(size, 24.0f);  // 2 noise - 1 lies in (-3, 1]
        if (frames < 20) {
            firstHalfPeak = std::max(firstHalfPeak, size);
        }
        lastOffset = size;
        ASSERT_LT(++frames, 100);
    }
    EXPECT_NEAR(frames, 42, 1);  // 0.7 s at 60 fps
    EXPECT_GT(firstHalfPeak, 0.0f);
    EXPECT_EQ(lastOffset, 0.0f);  // back at (0, 0)
}

}  // namespace
