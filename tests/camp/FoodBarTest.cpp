// The food bar: what each slot shows after a change of food, of the limit or of the preview,
// frame by frame on the headless director.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max
#include <limits>     // Required for: std::numeric_limits

#include "Classes/camp/UIFoodBar.h"
#include "Classes/model/Group.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "tests/camp/CampStage.h"

namespace {

using Veyrun::Group;
using Veyrun::UIFoodBar;

// Runs a food bar on a real scene and reads its slot sprites back at chosen times. Food and limit
// go through the Group singleton, makeBar() puts a new bar on stage, and stepTo() moves the clock
// that the timing checks share.
class FoodBarTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a loaded game.
    void SetUp() override { ASSERT_TRUE(stage.newGame("antecessor1")); }

    // A bar made for food and limit, on a running scene.
    UIFoodBar* makeBar(int food, int limit) {
        // The model is set before create(), because a new bar shows the food and limit it finds in
        // Group.
        Group::getInstance().setFood(food);
        Group::getInstance().setMaxFood(limit);
        scene = engine::Scene::create();
        UIFoodBar* made = UIFoodBar::create();
        // The count carries on over several bars in one test, so a test that makes more than one
        // resets it or allows for it.
        made->setOnUpdateDone([this] { ++doneCalls; });
        scene->addChild(made);
        engine::Director& director = stage.app().director();
        // Only the first bar of a test can start the director. Later ones replace the scene, and
        // the pending change is applied here so that the new bar is on stage before the caller
        // goes on. An earlier bar belongs to the replaced scene.
        if (director.getRunningScene()) {
            director.replaceScene(scene);
            director.applyPendingScene();
        } else {
            director.runWithScene(scene);
        }
        return made;
    }
    // Slots whose sprite "prefix" is visible, in slot order.
    static std::vector<int> shown(const UIFoodBar* bar, const std::string& prefix) {
        std::vector<int> slots;
        for (int i = 0; i < UIFoodBar::kSlots; ++i) {
            if (bar->slot(prefix, i)->isVisible()) {
                slots.push_back(i);
            }
        }
        return slots;
    }
    // Exactly one action is asked for, so a blink started a second time on top of the first would
    // fail too.
    static bool blinking(const UIFoodBar* bar, const std::string& prefix, int i) {
        return bar->slot(prefix, i)->isVisible() &&
               bar->slot(prefix, i)->getNumberOfRunningActions() == 1;
    }
    // Steps to `seconds` after the start of the test's animation.
    void stepTo(float seconds) {
        // Adds half a frame to round to the nearest one: 1.27 s is 76.2 frames and gives 76. Times
        // count from the start of the animation, not from the last call, so they must not go
        // backwards.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        stage.app().step(frames - stepped);
        stepped = frames;
    }

    test::CampStage stage;
    engine::Scene* scene = nullptr;
    int doneCalls = 0;
    // Frames already run on the clock of stepTo(); set it to 0 by hand when a second animation is
    // to be timed.
    int stepped = 0;
};

TEST_F(FoodBarTest, CreationShowsTheLimitAndTheFoodAsSlots) {
    UIFoodBar* bar = makeBar(3, 6);
    EXPECT_EQ(bar->getName(), "foodBar");
    EXPECT_EQ(shown(bar, "01_"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(bar, "02_"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(shown(bar, "full_"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(shown(bar, "add_").empty());
    EXPECT_TRUE(shown(bar, "remove_").empty());
    // Slot 7 lies beyond the limit of 6, whose last slot is 5; its sprite exists but is fully
    // transparent.
    EXPECT_EQ(bar->slot("01_", 7)->getOpacity(), 0);
    // Slots sit one slot width apart from 0.215 of the bar's width, at half its height.
    const float width = bar->slot("01_", 0)->getContentSize().width;
    EXPECT_FLOAT_EQ(bar->slot("full_", 0)->getPositionX(), 0.215f * bar->getContentSize().width);
    EXPECT_FLOAT_EQ(bar->slot("full_", 3)->getPositionX() - bar->slot("full_", 0)->getPositionX(),
                    3 * width);
    EXPECT_FLOAT_EQ(bar->slot("remove_", 3)->getPositionY(), 0.5f * bar->getContentSize().height);
}

TEST_F(FoodBarTest, PreviewBlinksTheSlotsACostOrAGainConcerns) {
    struct Case {
        int food, limit, requirement;
        std::vector<int> remove, add;
    } cases[] = {
        {5, 8, 3, {2, 3, 4}, {}},  // a cost empties from the right end of the food
        {1, 8, 3, {0}, {}},        // never more slots than there is food
        {6, 8, -4, {}, {6, 7}},    // a gain fills up to the limit only
        {0, 8, 2, {}, {}},         {4, 8, 0, {}, {}},
        {21, 22, 3, {18, 19}, {}},  // food above 20 shows as 20: the step at slot 20 is left out
        {19, 22, -3, {}, {19}},
    };
    // Each case gets a new bar. With food 5 and cost 3 the slots from 5 - 3 = 2 up to 4 blink;
    // with food 19 and a gain of 3 only slot 19 does, since the bar ends there.
    for (const Case& c : cases) {
        UIFoodBar* bar = makeBar(c.food, c.limit);
        bar->updateRequirement(c.requirement);
        stage.app().step();
        EXPECT_EQ(shown(bar, "remove_"), c.remove) << c.food << " " << c.requirement;
        EXPECT_EQ(shown(bar, "add_"), c.add) << c.food << " " << c.requirement;
        for (int i : c.remove) {
            EXPECT_TRUE(blinking(bar, "remove_", i)) << i;
        }
        for (int i : c.add) {
            EXPECT_TRUE(blinking(bar, "add_", i)) << i;
        }
        bar->resetRequirements();
        EXPECT_TRUE(shown(bar, "remove_").empty());
        EXPECT_TRUE(shown(bar, "add_").empty());
        // Hiding the sprite is not enough: its blink action must be gone as well.
        EXPECT_EQ(bar->slot("remove_", 0)->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(FoodBarTest, AfterAnUpdateThePreviewIsRedrawnFromTheNewFood) {
    UIFoodBar* bar = makeBar(5, 8);
    bar->updateRequirement(3);
    Group::getInstance().setFood(2);
    scene->runAction(bar->update());
    // Three slots are spent, so the animation lasts 3 * 0.25 + 0.5 = 1.25 s; the two times checked
    // lie on either side of that.
    stepTo(1.2f);
    EXPECT_EQ(doneCalls, 0);
    EXPECT_TRUE(shown(bar, "remove_").empty()) << "the spent slots stop blinking at once";
    stepTo(1.27f);
    EXPECT_EQ(doneCalls, 1);
    // The cost is still 3 but only 2 food is left, so the redrawn preview covers slots 0 and 1.
    EXPECT_EQ(shown(bar, "remove_"), (std::vector<int>{0, 1}));
    EXPECT_EQ(bar->getRequirement(), 3);
}

TEST_F(FoodBarTest, SpentFoodEmptiesFromTheRightEveryQuarterSecond) {
    UIFoodBar* bar = makeBar(3, 8);
    Group::getInstance().setFood(0);
    scene->runAction(bar->update());
    // The shown food jumps to its target as soon as update() is called, while the sprites still
    // have their animation to play.
    EXPECT_EQ(bar->getShownFood(), 0);
    // Each slot waits its turn, grows to 1.5 in 0.25 s, then shrinks and fades out in 0.25 s.
    struct Frame {
        float time;
        float scale2, scale1, scale0;
    } frames[] = {
        {0.25f, 1.0f, 1.0f, 1.0f},
        {0.5f, 1.5f, 1.0f, 1.0f},
        {0.75f, 1.0f, 1.5f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.5f},
    };
    for (const Frame& f : frames) {
        stepTo(f.time);
        EXPECT_NEAR(bar->slot("full_", 2)->getScale(), f.scale2, 0.01f) << f.time;
        EXPECT_NEAR(bar->slot("full_", 1)->getScale(), f.scale1, 0.01f) << f.time;
        EXPECT_NEAR(bar->slot("full_", 0)->getScale(), f.scale0, 0.01f) << f.time;
    }
    // At 1.0 s slot 2 has been gone since 0.75 s, slot 1 has just faded out, and slot 0 is at its
    // largest.
    EXPECT_FALSE(bar->slot("full_", 2)->isVisible());
    EXPECT_FALSE(bar->slot("full_", 1)->isVisible());
    EXPECT_TRUE(bar->slot("full_", 0)->isVisible());
    stepTo(1.24f);
    EXPECT_EQ(doneCalls, 0);
    stepTo(1.27f);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_TRUE(shown(bar, "full_").empty());
}

TEST_F(FoodBarTest, GainedFoodFillsFromTheLeftEveryQuarterSecond) {
    UIFoodBar* bar = makeBar(2, 8);
    Group::getInstance().setFood(4);
    scene->runAction(bar->update());
    stepTo(0.02f);
    // Unlike spending, a gain starts its first slot without a wait; slot 3 follows a quarter
    // second later.
    EXPECT_TRUE(bar->slot("full_", 2)->isVisible());
    EXPECT_FALSE(bar->slot("full_", 3)->isVisible());
    stepTo(0.25f);
    EXPECT_NEAR(bar->slot("full_", 2)->getScale(), 1.5f, 0.01f);
    EXPECT_EQ(bar->slot("full_", 2)->getOpacity(), 255);
    EXPECT_TRUE(bar->slot("full_", 3)->isVisible());
    // Two slots take 2 * 0.25 + 0.5 = 1.0 s, so done is reported between these two checks.
    stepTo(0.99f);
    EXPECT_EQ(doneCalls, 0);
    stepTo(1.02f);
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(shown(bar, "full_"), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FoodBarTest, AnUnchangedFoodReportsDoneAtOnceAndUpdateRunsNothingItself) {
    UIFoodBar* bar = makeBar(4, 8);
    engine::FiniteTimeAction* done = bar->update();
    Group::getInstance().setFood(1);
    engine::FiniteTimeAction* spend = bar->update();
    stage.app().stepSeconds(3);
    EXPECT_EQ(doneCalls, 0) << "the returned actions are the scene's to run";
    // The update() before has already recorded 1 as the shown food, though its action never ran.
    // This one therefore finds no change and is done after a single frame, not after the 1.25 s
    // that three spent slots take.
    Group::getInstance().setFood(1);
    scene->runAction(bar->update());
    stage.app().step();
    EXPECT_EQ(doneCalls, 1);
    (void)done;
    (void)spend;
}

TEST_F(FoodBarTest, ALimitAbove20ShowsTwentySlots) {
    UIFoodBar* bar = makeBar(21, 22);
    EXPECT_EQ(shown(bar, "01_").size(), 20u);
    EXPECT_EQ(shown(bar, "full_").size(), 20u);
    // Valid slots run from 0 to 19; asking for one past the end gives nullptr.
    EXPECT_EQ(bar->slot("01_", 20), nullptr);
    // From 18 to 21: slots 18 and 19 fill, nothing reaches for slot 20.
    Group::getInstance().setFood(18);
    UIFoodBar* second = makeBar(18, 22);
    Group::getInstance().setFood(21);
    scene->runAction(second->update());
    stage.app().stepSeconds(1.3f);
    EXPECT_EQ(doneCalls, 1);
    // The shown food keeps the real number, 21, even though only 20 sprites can stand for it.
    EXPECT_EQ(second->getShownFood(), 21);
    EXPECT_EQ(shown(second, "full_").size(), 20u);
    // The limit falling from 22 to 19 takes slot 19 away and nothing above it.
    Group::getInstance().setMaxFood(19);
    second->updateBlocks();
    stage.app().stepSeconds(2);
    EXPECT_EQ(shown(second, "01_").size(), 19u);
    EXPECT_EQ(second->getShownMaxFood(), 19);
}

TEST_F(FoodBarTest, LimitChangesGrowAndShrinkSlotsInTurn) {
    UIFoodBar* bar = makeBar(6, 6);
    Group::getInstance().setMaxFood(8);
    // updateBlocks() starts its own animation, unlike update(), whose action the scene has to run.
    bar->updateBlocks();
    stepTo(0.02f);
    EXPECT_TRUE(bar->slot("01_", 6)->isVisible());
    EXPECT_FALSE(bar->slot("01_", 7)->isVisible());
    stepTo(0.27f);
    EXPECT_TRUE(bar->slot("02_", 7)->isVisible());
    stepTo(1.0f);
    EXPECT_EQ(bar->slot("01_", 7)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bar->slot("01_", 7)->getScale(), 1.0f);

    Group::getInstance().setFood(8);
    UIFoodBar* full = makeBar(8, 8);
    // The clock stands at 60 frames from the first bar. Without the reset, stepTo(0.25f) would ask
    // for 15 - 60 = -45 frames.
    stepped = 0;
    Group::getInstance().setMaxFood(6);
    full->updateBlocks();
    EXPECT_EQ(full->getShownMaxFood(), 6);
    stepTo(0.25f);
    // A falling limit goes from the right like spent food: slot 7 waits a quarter second, grows
    // until 0.5 s and is gone at 0.75 s, just as slot 6 reaches its largest.
    EXPECT_FLOAT_EQ(full->slot("01_", 7)->getScale(), 1.0f);
    stepTo(0.5f);
    EXPECT_NEAR(full->slot("01_", 7)->getScale(), 1.5f, 0.01f);
    EXPECT_NEAR(full->slot("full_", 7)->getScale(), 1.5f, 0.01f) << "its food goes with it";
    EXPECT_FLOAT_EQ(full->slot("01_", 6)->getScale(), 1.0f);
    stepTo(0.75f);
    EXPECT_NEAR(full->slot("01_", 6)->getScale(), 1.5f, 0.01f);
    EXPECT_FALSE(full->slot("01_", 7)->isVisible());
    stepTo(1.02f);
    EXPECT_EQ(shown(full, "01_"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The food sprites above the new limit are gone without any call to update().
    EXPECT_EQ(shown(full, "full_"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FoodBarTest, TheNumberBesideThePipsFollowsTheFoodAndTheLimit) {
    UIFoodBar* bar = makeBar(9, 12);
    auto* count = dynamic_cast<engine::Label*>(bar->getChildByName("foodCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "9/12");
    EXPECT_GE(Veyrun::TypeScale::onScreenSize(*count), Veyrun::TypeScale::kReadableFloor);
    EXPECT_GE(count->getPositionX(), bar->getContentSize().width) << "beside the pips";
    // The count lies on the screen, plate and all.
    const engine::Rect box = count->getBoundingBox();
    // The label's box is in the bar's coordinates, so its top right corner is converted before it
    // is compared with the screen width.
    const engine::Vec2 right = bar->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    EXPECT_LE(right.x, engine::Director::getInstance().getVisibleSize().width);
    struct Step {
        int food, limit;
        const char* shown;
    };
    // Covers a food below zero, which reads as 0, a change of the limit alone, and a limit of 25,
    // which the number gives in full although the bar has 20 slots.
    for (const Step& step :
         {Step{5, 12, "5/12"}, Step{-3, 12, "0/12"}, Step{0, 14, "0/14"}, Step{20, 25, "20/25"}}) {
        Group::getInstance().setFood(step.food);
        Group::getInstance().setMaxFood(step.limit);
        bar->updateBlocks();
        scene->runAction(bar->update());
        // Moves on six frames from wherever the clock stands. Going from 9 to 5 food takes 1.5 s
        // to play, so the text has to change well before the sprites finish.
        stepTo(static_cast<float>(stepped) / 60 + 0.1f);
        EXPECT_EQ(count->getString(), step.shown) << step.food << "/" << step.limit;
    }
}

}  // namespace

namespace {

// Feeds the bar extreme and contradictory numbers, where a loop over the raw difference would run
// billions of times and plain int arithmetic could overflow. The shown food must stay between 0
// and the limit, with a negative limit counting as 0.
TEST_F(FoodBarTest, NoFoodOrLimitAStoryOrASaveHoldsMakesTheBarHangOrCrash) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        int food, limit;        // at creation
        int newFood, newLimit;  // then
    };
    const Case cases[] = {
        {"a negative limit, then a real one", 5, -12, 3, 5},
        {"a saved food far above the limit", 1000, 40, 999, 40},
        {"everything at the largest", kMax, kMax, kMax - 1, kMax},
        {"the largest food falling to nothing", kMax, kMax, 0, 0},
        {"the smallest food", kMin, 10, kMin, 10},
        {"the smallest of both, then the largest", kMin, kMin, kMax, kMax},
        {"a limit cut from the largest", 10, kMax, 10, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIFoodBar* bar = makeBar(c.food, c.limit);
        EXPECT_GE(bar->getShownFood(), 0);
        EXPECT_LE(bar->getShownFood(), std::max(c.limit, 0));
        EXPECT_LE(shown(bar, "full_").size(), shown(bar, "01_").size());

        Group::getInstance().setFood(c.newFood);
        Group::getInstance().setMaxFood(c.newLimit);
        bar->updateBlocks();
        // Reset for each case, so that the check below sees exactly one report from this update.
        doneCalls = 0;
        engine::FiniteTimeAction* animation = bar->update();
        // The bar's 20 slots bound every animation, whatever the numbers.
        EXPECT_LE(animation->getDuration(), 0.5f + UIFoodBar::kSlots * UIFoodBar::kSlotDelay);
        scene->runAction(animation);
        // Changes the preview while the food animation is under way. The smallest int has no
        // positive counterpart in an int, so it cannot simply be negated; the final 0 leaves no
        // cost or gain to preview.
        for (int value : {kMin, -1, kMax, 0}) {
            bar->updateRequirement(value);
        }
        // Longer than the longest animation: 20 slots at a quarter second each, plus 0.5 s, make
        // 5.5 s.
        stage.app().stepSeconds(6.0f);
        EXPECT_EQ(doneCalls, 1);
        EXPECT_GE(bar->getShownFood(), 0);
        EXPECT_LE(bar->getShownFood(), std::max(c.newLimit, 0));
        // The slots shown are the new limit held between 0 and 20: a limit of 5 shows 5, and 40
        // shows 20.
        EXPECT_EQ(shown(bar, "01_").size(),
                  static_cast<size_t>(std::min(std::max(c.newLimit, 0), UIFoodBar::kSlots)));
        EXPECT_LE(shown(bar, "full_").size(), shown(bar, "01_").size());
    }
}

}  // namespace
