// A story that can no longer end says so: the camp, at its goal check, pushes a message with the
// reason, once a game, and the camp is playable again after it.
#include <gtest/gtest.h>

#include <memory>  // Required for: std::make_unique
#include <string>  // Required for: std::string

#include "Classes/model/Goal.h"
#include "Classes/model/RequirementEvent.h"
#include "Classes/shell/Translation.h"
#include "engine/render/Label.h"
#include "tests/camp/CampFixture.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::Group;
using Veyrun::UICamp;

class DeadEndMessageTest : public test::CampFixture {
protected:
    // The last goal of the story also waits for an event the story does not have.
    static void makeTheLastGoalDead() {
        Veyrun::Goal* last = Group::getInstance().getPendingGoals().back().get();
        last->addRequirement(std::make_unique<Veyrun::RequirementEvent>("noSuchEvent"));
    }
    // Steps `seconds`, reading every message with a touch every half second; true when a
    // message with the dead-end text was on screen.
    bool deadEndToldWithin(float seconds) {
        const std::string text = Veyrun::Translation::create("deadEnd", "base");
        bool told = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (stage.runningName() == "message") {
                auto* label = dynamic_cast<engine::Label*>(stage.find("text"));
                told = told || (label != nullptr && label->getString() == text);
                if (frame % 30 == 0) {
                    stage.app().tap({540, 600});
                }
            }
            stage.app().step();
        }
        return told;
    }
};

TEST_P(DeadEndMessageTest, TheCampSaysOnceThatTheStoryCannotEnd) {
    ASSERT_TRUE(stage.newGame("campgoals"));
    Group::getInstance().make("");
    withoutEvents();
    makeTheLastGoalDead();
    camp = UICamp::createSceneStart();
    stage.app().director().runWithScene(camp);
    EXPECT_TRUE(deadEndToldWithin(60));
    EXPECT_EQ(stage.runningName(), "camp");
    ASSERT_TRUE(playOpening(10)) << "the camp is playable after the message";
    // Back from an activity: the goal is checked again, and the player is not told twice.
    camp = UICamp::createSceneFromActivity();
    stage.app().director().replaceScene(camp);
    EXPECT_FALSE(deadEndToldWithin(10));
    EXPECT_TRUE(playOpening(10));
}

TEST_P(DeadEndMessageTest, AStoryThatCanStillEndSaysNothing) {
    ASSERT_TRUE(stage.newGame("campgoals"));
    Group::getInstance().make("");
    withoutEvents();
    camp = UICamp::createSceneStart();
    stage.app().director().runWithScene(camp);
    // As long as the other game took to be told.
    EXPECT_FALSE(deadEndToldWithin(60));
    EXPECT_TRUE(playOpening(10));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DeadEndMessageTest, ::testing::ValuesIn(test::kShapes),
                         test::shapeName);

}  // namespace
