// The message scenes: pushed over a playing scene, typed page by page, turned and closed by
// touches, at both screen shapes.
#include <gtest/gtest.h>

#include "Classes/menus/NextChevron.h"
#include "Classes/menus/UIMessage.h"
#include "Classes/menus/UIMessagePrologue.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "tests/camp/CampStage.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::UIMessage;
using Veyrun::UIMessagePrologue;

class MessageTest : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.newGame("antecessor1"));
        below = test::CampStage::standIn("below");
        stage.app().director().runWithScene(below);
    }
    // Pushes the message and steps one frame so it runs.
    template <class T>
    T* push(T* message) {
        // The push is followed by a single frame only, so that tests can still catch the portrait
        // near its start and the page untyped.
        stage.app().director().pushScene(message);
        stage.app().step();
        return message;
    }
    // Looks the label up again through the running scene at each call. Neither the box nor the
    // cast is checked, so call it only while a message is on screen.
    engine::Label* text() const {
        return static_cast<engine::Label*>(stage.find("box")->getChildByName("text"));
    }
    // The label holds its full string from the start of typing, so progress can be read only from
    // the letters' opacity. Positions without a letter sprite are skipped, and an empty label
    // counts as fully shown.
    bool allLettersShown() const {
        engine::Label* label = text();
        for (int i = 0; i < label->getStringLength(); ++i) {
            engine::Sprite* letter = label->getLetter(i);
            if (letter && letter->getOpacity() != 255) {
                return false;
            }
        }
        return true;
    }
    void touch() { stage.app().tap({540, 500}); }

    // Built from the test parameter, so every test here runs on a screen of the given shape.
    test::CampStage stage{GetParam()};
    engine::Scene* below = nullptr;
};

TEST_P(MessageTest, TheBoxAndThePortraitArePlacedOnEveryShape) {
    UIMessage* message = UIMessage::createGoalScene();
    message->addText("THE FIRST PAGE");
    message->show();
    push(message);
    const engine::Size screen = stage.app().director().getVisibleSize();
    engine::Node* box = stage.find("box");
    // On a screen 1920 high, for example, the box is 288 high, and the portrait checked below
    // stands at 268.8, slightly behind the box's upper edge.
    EXPECT_EQ(box->getBoundingBox(), engine::Rect(0, 0, screen.width, 0.15f * screen.height));
    // The name box sits inside the text box's top-right corner, over the page.
    const engine::Rect name = box->getChildByName("boxName")->getBoundingBox();
    // The name's rectangle is in the box's own coordinates. It can be compared with the screen
    // width because the box starts at x 0 and is as wide as the screen.
    EXPECT_FLOAT_EQ(name.getMaxX(), screen.width);
    EXPECT_FLOAT_EQ(name.getMaxY(), box->getContentSize().height);
    EXPECT_FLOAT_EQ(name.size.width, 0.3f * screen.width);
    EXPECT_LE(text()->getBoundingBox().getMaxY(), name.getMinY());
    // The portrait starts one screen to the left and slides in, the box fading in with it.
    engine::Node* portrait = stage.find("portrait");
    // One frame has already moved the portrait, so the bound is 0.9 of a screen and not a whole
    // one.
    EXPECT_LT(portrait->getPositionX(), -0.9f * screen.width);
    EXPECT_FLOAT_EQ(portrait->getPositionY(), 0.14f * screen.height);
    stage.app().stepSeconds(0.5f);
    EXPECT_NEAR(portrait->getPositionX(), 0, 0.5f);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(stage.runningName(), "message");
}

TEST_P(MessageTest, ALongPageGrowsTheBoxAndThePortraitStaysOnIt) {
    UIMessage* message = UIMessage::createGoalScene();
    message->addText("ONE LINE");
    message->addText(
        "A PAGE OF MANY WORDS THAT RUNS OVER FIVE LINES OR MORE ON ANY PHONE, FOR THE BOX MUST "
        "HOLD IT ALL: FROM ITS FIRST WORD TO ITS LAST, NOT ONE LINE LOST AT THE TOP OR THE "
        "BOTTOM, AND THE SPEAKER'S NAME STILL OVER IT ALL IN ITS CORNER.");
    message->show();
    push(message);
    engine::Node* box = stage.find("box");
    engine::Node* portrait = stage.find("portrait");
    // Both heights are taken while the short page is up; they are the base for the growth measured
    // after the turn.
    const float shortBox = box->getContentSize().height;
    const float shortPortrait = portrait->getPositionY();
    touch();  // the first page typed out at once
    // Outlasts the 0.3 s in which touches are ignored after a page is completed by hand; otherwise
    // the next touch would not turn the page.
    stage.app().stepSeconds(0.4f);
    touch();  // the second page
    // Stops the test if the page did not turn, since the sizes below would then be those of the
    // short page.
    ASSERT_NE(text()->getString().find("MANY WORDS"), std::string::npos);
    const engine::Rect page = text()->getBoundingBox();
    const engine::Rect name = box->getChildByName("boxName")->getBoundingBox();
    EXPECT_GT(box->getContentSize().height, shortBox);
    EXPECT_GE(page.getMinY(), 0);
    EXPECT_LE(page.getMaxY(), name.getMinY());
    EXPECT_FLOAT_EQ(name.getMaxY(), box->getContentSize().height);
    // The portrait must rise by exactly what the box gains: if the box grows from 288 to 400, the
    // portrait goes up by 112.
    EXPECT_FLOAT_EQ(portrait->getPositionY() - shortPortrait,
                    box->getContentSize().height - shortBox);
}

TEST_P(MessageTest, TouchesCompleteThePageThenTurnItThenClose) {
    UIMessage* message = UIMessage::createGoalScene();
    message->addText("THE FIRST PAGE OF THE GOAL");
    message->addText("THE SECOND");
    message->show();
    push(message);
    // The string is whole although the letters are still hidden, which is why the typing is
    // checked separately below.
    EXPECT_EQ(text()->getString(), "THE FIRST PAGE OF THE GOAL");
    EXPECT_TRUE(message->isTyping());
    EXPECT_FALSE(allLettersShown());

    touch();  // completes the page at once
    EXPECT_TRUE(allLettersShown());
    EXPECT_FALSE(message->isTyping());
    EXPECT_TRUE(message->isWaiting());
    stage.app().stepSeconds(0.2f);
    touch();  // inside the 0.3 s lock: nothing
    EXPECT_EQ(text()->getString(), "THE FIRST PAGE OF THE GOAL");
    // Now 0.35 s have passed since the page was completed, but only 0.15 s since the ignored
    // touch. The lock must therefore run from the completion, and a touch inside it must not start
    // it anew.
    stage.app().stepSeconds(0.15f);
    EXPECT_FALSE(message->isWaiting());

    touch();  // the next page
    EXPECT_EQ(text()->getString(), "THE SECOND");
    // Left alone, a page is typed in 0.3 s + 0.02 s per byte.
    stage.app().stepSeconds(0.3f + 10 * 0.02f + 0.05f);
    // THE SECOND has 10 bytes, so it needs 0.3 + 0.2 = 0.5 s, and 0.05 s is margin. The touch that
    // follows closes at once: a page that typed itself to its end has no 0.3 s lock to wait out.
    EXPECT_FALSE(message->isTyping());
    EXPECT_TRUE(allLettersShown());

    touch();  // the last page closes the dialogue
    EXPECT_TRUE(message->isHiding());
    stage.app().stepSeconds(0.3f);
    touch();  // a second close during the closing closes once
    ASSERT_TRUE(stage.stepUntilScene("below", 1.5f));
    // Leaves time for a wrongly repeated close to show itself before the scenes are counted.
    stage.app().stepSeconds(0.5f);
    EXPECT_EQ(stage.app().director().getSceneCount(), 1u);
    EXPECT_EQ(stage.running(), below);
}

TEST_P(MessageTest, TheNextChevronShowsOnlyWhileAWholePageWaitsForItsTouch) {
    // A chevron that does not exist counts as not shown, so the negative checks hold whether it is
    // hidden or absent.
    auto chevronShown = [&] {
        engine::Node* chevron = stage.find("box")->getChildByName(Veyrun::NextChevron::kName);
        return chevron != nullptr && chevron->isVisibleInTree();
    };
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "goal" : "prologue");
        UIMessage* message = nullptr;
        if (kind == 0) {
            message = UIMessage::createGoalScene();
        } else {
            auto* talk = UIMessagePrologue::createScene();
            // The prologue takes a name, a sentence and an animation flag for each page, so two
            // rounds match the two texts added below for both kinds.
            for (const char* name : {"LOTHIA", "THE GROUP"}) {
                talk->addName(name);
                talk->addSentence("");
                talk->addAnimated(false);
            }
            message = talk;
        }
        message->addText("THE FIRST PAGE OF THE GOAL");
        message->addText("THE SECOND");
        message->show();
        push(message);
        EXPECT_FALSE(chevronShown()) << "typing";
        touch();  // completes the page
        stage.app().step();
        EXPECT_FALSE(chevronShown()) << "the 0.3 s after completing";
        // Together with the single frame above this passes the 0.3 s lock, after which a touch
        // would be accepted.
        stage.app().stepSeconds(0.35f);
        EXPECT_TRUE(chevronShown());
        // In the box's lower right corner, on the screen.
        engine::Node* chevron = stage.find("box")->getChildByName(Veyrun::NextChevron::kName);
        const engine::Vec2 at = chevron->convertToWorldSpace({0, 0});
        const engine::Size screen = stage.app().director().getVisibleSize();
        EXPECT_GT(at.x, 0.8f * screen.width);
        EXPECT_LT(at.x, screen.width);
        EXPECT_GE(at.y, 0);
        // 0.15 of the height is the box's own height for a short page, so the chevron must lie
        // within it.
        EXPECT_LT(at.y, 0.15f * screen.height);

        touch();  // the next page types: no chevron until it is whole, not even for a frame
        EXPECT_FALSE(chevronShown());
        // 0.3 + 0.2 s of typing for 10 bytes, and 0.25 s more, since a prologue page may also fade
        // its portrait.
        stage.app().stepSeconds(0.3f + 10 * 0.02f + 0.25f);  // with a portrait's fade
        EXPECT_TRUE(chevronShown()) << "a page typed to its end";
        touch();  // closes
        EXPECT_FALSE(chevronShown()) << "closing";
        ASSERT_TRUE(stage.stepUntilScene("below", 2.0f));
        // Lets the closing settle before the second kind is pushed over the same scene.
        stage.app().stepSeconds(0.5f);
    }
}

TEST_P(MessageTest, TheMentorTalksOnEveryPageAndItsVoicePlays) {
    UIMessage* message = UIMessage::createGoalScene();
    message->addText("ONE");
    message->addText("TWO");
    message->show();
    push(message);
    auto* mentor = dynamic_cast<engine::SkeletonNode*>(stage.find("portrait"));
    ASSERT_NE(mentor, nullptr);
    EXPECT_TRUE(mentor->isLoaded());
    EXPECT_EQ(mentor->getCurrentAnimation(0), "talk");
    stage.app().stepSeconds(0.6f);
    // Counts the effects whose path starts with the voices folder; each comparison adds 0 or 1.
    // The record is never cleared here, so the expected totals go from 1 to 2.
    auto voices = [this] {
        size_t count = 0;
        for (const auto& call : stage.audio()->callsOf("playEffect")) {
            count += call.path.find("audio/voices/") == 0;
        }
        return count;
    };
    EXPECT_EQ(voices(), 1u);
    // ONE takes 0.3 + 3 × 0.02 = 0.36 s and is typed out after the 0.6 s above, so a single touch
    // turns the page.
    touch();
    stage.app().step();
    EXPECT_EQ(mentor->getQueuedCount(0), 1u) << "the second page queues talk again";
    stage.app().stepSeconds(0.6f);
    EXPECT_EQ(voices(), 2u);
}

TEST_P(MessageTest, GoalPagesComeFromTheGoalTextsAndAGoalWithoutThemClosesAtOnce) {
    UIMessage* message = UIMessage::createGoalScene();
    // Fills the pages from the goal's texts and starts showing them, so no separate show is
    // needed. The page on screen is no longer counted among those left.
    message->nextGoal("a1_cave");
    push(message);
    EXPECT_FALSE(text()->getString().empty());
    EXPECT_EQ(message->pagesLeft(), 0u);
    EXPECT_FALSE(message->isHiding());

    UIMessage* empty = UIMessage::createGoalScene();
    empty->nextGoal("nosuchgoal");
    // It is already closing before it is pushed, and it must still come off the stack properly
    // once it runs.
    EXPECT_TRUE(empty->isHiding());
    push(empty);
    stage.app().stepSeconds(1.1f);
    EXPECT_EQ(stage.running(), message);
}

TEST_P(MessageTest, ATutorialShowsThePortraitOfTheActivityAndNeverAnimates) {
    UIMessage* message = UIMessage::createTutorialScene("gather");
    message->addText("GATHER");
    message->show();
    push(message);
    engine::Node* portrait = stage.find("portrait");
    // Goal scenes show a skeleton here; the tutorial uses a still sprite.
    EXPECT_NE(dynamic_cast<engine::Sprite*>(portrait), nullptr);
    EXPECT_FLOAT_EQ(portrait->getScale(), 2.0f);
    EXPECT_EQ(static_cast<engine::Label*>(stage.find("textName"))->getString(), "Nuri");
}

TEST_P(MessageTest, ProloguePagesChangeSpeakerAndHideThePortraitWhenAsked) {
    UIMessagePrologue* talk = UIMessagePrologue::createScene();
    talk->addText("FIRST");
    talk->addName("LOTHIA");
    talk->addSentence("lothia_1");
    talk->addAnimated(true);
    talk->addText("SECOND");
    talk->addName("THE GROUP");
    talk->addSentence("");
    talk->addAnimated(false);
    talk->show();
    push(talk);
    EXPECT_EQ(talk->getName(), "message");
    // The label is fetched once and read again after the turn, so the page change must set the
    // text of this same node.
    auto* name = static_cast<engine::Label*>(stage.find("textName"));
    EXPECT_EQ(name->getString(), "LOTHIA");
    engine::Node* portrait = stage.find("portrait");
    stage.app().stepSeconds(1.0f);
    EXPECT_TRUE(portrait->isVisible());
    // Counts every effect, not just voices, so any sound on the second page would break the last
    // check.
    size_t voicesBefore = stage.audio()->callsOf("playEffect").size();
    EXPECT_GE(voicesBefore, 1u);

    // FIRST needs 0.3 + 5 × 0.02 = 0.4 s and is whole by now, so this touch turns the page. SECOND
    // needs 0.42 s, so the touch 0.4 s later finds it still typing and completes it. A longer wait
    // between the two would make the second touch close the message.
    touch();
    stage.app().stepSeconds(0.4f);
    touch();
    EXPECT_EQ(text()->getString(), "SECOND");
    EXPECT_EQ(name->getString(), "THE GROUP");
    // The portrait is hidden only after its fade, not at the moment the page turns.
    stage.app().stepSeconds(0.2f);
    EXPECT_FALSE(portrait->isVisible());
    stage.app().stepSeconds(1.0f);
    EXPECT_EQ(stage.audio()->callsOf("playEffect").size(), voicesBefore) << "no line on page 2";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MessageTest, ::testing::ValuesIn(test::kShapes), test::shapeName);

}  // namespace
