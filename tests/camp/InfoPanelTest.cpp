// The info panel on a real camp: its slide, its log lines, the goal chain of a story whose
// first goals are reached at once, the last goal, and stories with no goal left.
#include <gtest/gtest.h>

#include <functional>  // Required for: the frame counter

#include "Classes/model/Goal.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "tests/camp/CampFixture.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::Group;
using Veyrun::UICamp;

class InfoPanelTest : public test::CampFixture {
protected:
    engine::Node* panel() const { return info()->getChildByName("panel"); }
    engine::Label* goal() const { return static_cast<engine::Label*>(stage.find("goal")); }
};

TEST_P(InfoPanelTest, ThePanelSlidesWithTouchesOffAndLogsWhatCannotBe) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1);
    {
        engine::LogCapture log;
        info()->forceHide();
        info()->hidePanel();
        EXPECT_TRUE(log.contains("UInfo::forceHide - error hiding while already hidden"));
        EXPECT_TRUE(log.contains("UInfo::hidePanel - error hiding while already hidden"));
    }
    info()->showPanel();
    stage.app().stepSeconds(0.25f);
    EXPECT_FALSE(info()->canInteract());
    const float y = panel()->getPositionY();
    EXPECT_LT(y, info()->getHiddenY());
    EXPECT_GT(y, info()->getShownY());
    stage.app().stepSeconds(0.27f);
    EXPECT_TRUE(info()->canInteract());
    EXPECT_FLOAT_EQ(panel()->getPositionY(), info()->getShownY());
    {
        engine::LogCapture log;
        info()->showPanel();
        EXPECT_TRUE(log.contains("UIInfo::showPanel - error showing while already shown"));
    }
    info()->hidePanel();
    stage.app().stepSeconds(0.52f);
    EXPECT_FLOAT_EQ(panel()->getPositionY(), info()->getHiddenY());
    EXPECT_TRUE(info()->canInteract());
}

TEST_P(InfoPanelTest, TheTwoButtonsSayWhatTheyAreBesideThemWhenThePanelIsOpen) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(4);
    stage.app().tap(inventoryTab());
    stage.app().stepSeconds(1);
    const engine::Size screen = stage.app().director().getVisibleSize();
    struct Button {
        const char* node;
        const char* key;
    } buttons[] = {{"mainMenu", "infoMainMenu"}, {"veyrurpedia", "infoEncyclopedia"}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.node);
        engine::Node* button = info()->getChildByName(b.node);
        ASSERT_NE(button, nullptr);
        auto* name = dynamic_cast<engine::Label*>(button->getChildByName("name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), Veyrun::Translation::create(b.key, "base"));
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*name), Veyrun::TypeScale::kReadableFloor);
        // Wholly on the screen, left of the button and at its height.
        const engine::Rect box = name->getBoundingBox();
        const engine::Vec2 low = button->convertToWorldSpace(box.origin);
        const engine::Vec2 high = button->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        const engine::Vec2 buttonLeft = button->convertToWorldSpace({0, 0});
        EXPECT_GT(low.x, 0);
        EXPECT_LE(high.x, buttonLeft.x);
        EXPECT_LT(high.x, screen.width);
        const float middle =
            button->convertToWorldSpace({0, 0.5f * button->getContentSize().height}).y;
        EXPECT_LT(low.y, middle);
        EXPECT_GT(high.y, middle);
    }
    // The two names do not overlap.
    auto worldBox = [&](const char* node) {
        engine::Node* n = info()->getChildByName(node)->getChildByName("name");
        const engine::Rect b = n->getBoundingBox();
        const engine::Vec2 o = n->getParent()->convertToWorldSpace(b.origin);
        return engine::Rect{o.x, o.y, b.size.width, b.size.height};
    };
    EXPECT_FALSE(worldBox("mainMenu").intersectsRect(worldBox("veyrurpedia")));
}

TEST_P(InfoPanelTest, WhileTheFirstCheckRunsATouchDoesNotCloseThePanel) {
    open("campgoals", Opening::FromActivity);
    stage.app().stepSeconds(0.55f);  // the check starts: the first goal is reached at once
    ASSERT_TRUE(camp->performingChecks());
    stage.app().stepSeconds(0.6f);
    ASSERT_FALSE(info()->isHidden());
    stage.app().tap({0.5f * screen().width, 0.3f * screen().height});
    EXPECT_FALSE(info()->isHidden());
}

TEST_P(InfoPanelTest, ReachedGoalsChainEachShownThenCheckedAgain) {
    open("campgoals", Opening::FromActivity);
    withoutEvents();
    const std::string second = Veyrun::Translation::create("woodHeap", "goals");
    const std::string third = Veyrun::Translation::create("lastHeap", "goals");
    // 0.5 s after the scene opens: the first goal is reached and the next shows in the panel
    // (it has no message of its own), typed in letter by letter after 0.5 s.
    stage.app().stepSeconds(0.52f);
    EXPECT_EQ(Group::getInstance().getAchievedGoals().size(), 1u);
    EXPECT_FALSE(info()->isHidden());
    EXPECT_EQ(stage.runningName(), "camp") << "no message scene for a goal without one";
    stage.app().stepSeconds(0.52f);
    EXPECT_EQ(goal()->getString(), second);
    // It stays 2 s plus 0.02 s a letter after the typing begins, hides, and 0.7 s later the
    // next check runs.
    auto framesUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        while (!done() && frames < 600) {
            stage.app().step();
            ++frames;
        }
        return frames;
    };
    const int untilHidden = framesUntil([this] { return info()->isHidden(); });
    EXPECT_NEAR(untilHidden / 60.0f, 2.0f + static_cast<float>(second.size()) * 0.02f - 0.02f,
                0.05f);
    const int untilChecked =
        framesUntil([] { return Group::getInstance().getAchievedGoals().size() == 2; });
    EXPECT_NEAR(untilChecked / 60.0f, 0.7f, 0.02f);
    EXPECT_FALSE(info()->isHidden());
    // The third is not reached: its presentation ends the check and the camp becomes playable.
    ASSERT_TRUE(playOpening(6));
    EXPECT_EQ(goal()->getString(), third);
    EXPECT_EQ(Group::getInstance().getCurrentGoal()->getId(), "lastHeap");
    EXPECT_TRUE(info()->isHidden());
}

TEST_P(InfoPanelTest, TheLastGoalEndsTheStory) {
    open("campgoals", Opening::FromActivity);
    withoutEvents();
    ASSERT_TRUE(playOpening(10));
    // Back from an activity with the last goal reached.
    Group::getInstance().setResource("stone", 5);
    UICamp* back = UICamp::createSceneFromActivity();
    stage.app().director().replaceScene(back);
    stage.app().step();
    camp = back;
    stage.app().stepSeconds(0.55f);
    EXPECT_TRUE(Group::getInstance().getPendingGoals().empty());
    EXPECT_FALSE(info()->isHidden()) << "the panel shows while the goal fades";
    EXPECT_EQ(stage.runningName(), "camp");
    EXPECT_TRUE(stage.stepUntilScene("gameOver", 2.0f));
}

TEST_P(InfoPanelTest, WithNoGoalLeftTheOpeningEndsItsCheckAndTheCampIsPlayable) {
    ASSERT_TRUE(stage.newGame("campgoals"));
    Group::getInstance().make("");
    withoutEvents();
    while (!Group::getInstance().getPendingGoals().empty()) {
        Group::getInstance().markCurrentGoalAchieved();
    }
    for (bool isNewGame : {true, false}) {
        camp = isNewGame ? UICamp::createSceneStart() : UICamp::createSceneContinue();
        engine::Director& director = stage.app().director();
        if (director.getRunningScene()) {
            director.replaceScene(camp);
        } else {
            director.runWithScene(camp);
        }
        engine::LogCapture log;
        ASSERT_TRUE(playOpening(12)) << isNewGame;
        EXPECT_TRUE(log.contains("UIInfo::showCurrentGoal - error, no current goal to show"));
        EXPECT_EQ(stage.runningName(), "camp");
        EXPECT_TRUE(info()->isHidden());
        info()->updateGoal();  // nothing to show: an empty goal, no crash
        EXPECT_TRUE(goal()->getString().empty());
        EXPECT_TRUE(log.contains("UIInfo::updateGoal - error, no current goal to show"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InfoPanelTest, ::testing::ValuesIn(test::kShapes),
                         test::shapeName);

}  // namespace
