// The camp scene as a player meets it: opened through its creation variants, touched through the
// touch dispatcher, stepped frame by frame on the headless director, at both screen shapes.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::max, std::min

#include "Classes/camp/UIFoodBar.h"
#include "Classes/model/Activity.h"
#include "Classes/model/Camp.h"
#include "Classes/model/Event.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/UIBlurLayer.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "tests/camp/CampFixture.h"
#include "tests/support/ShapeNames.h"

namespace {

using Veyrun::Activity;
using Veyrun::Group;
using Veyrun::UICamp;
using Veyrun::UserData;

// Adds helpers to the fixture that measure the live scene instead of repeating layout formulas, so
// the same expectations hold at every shape. They read the scene and the current camp, so open()
// has to run first; before that `camp` is null.
class CampTest : public test::CampFixture {
protected:
    // The picture's scale, read from the picture itself.
    float landscapeScale() const { return stage.find("background")->getScale(); }
    // Where the spot's (x, y) of the landscape picture is on the screen, read from the picture.
    engine::Vec2 landscapeAt(const Activity& a) const {
        // The spot's x and y are fractions of the picture's own size, so (0.5, 0.5) is its middle
        // whatever the scale. The result is in world space and therefore moves up and down with
        // "game": compare y only once the camp has settled, while x holds during the rise too.
        const engine::Node* picture = stage.find("background");
        const engine::Size size = picture->getContentSize();
        return picture->convertToWorldSpace({a.x * size.width, a.y * size.height});
    }
    // Where the spot stands: on its point of the picture, or stepped in from an edge of the
    // screen just enough for its whole figure to show.
    float standingX(const Activity& a) const {
        // Half the figure's width as drawn. On a screen 1080 wide, a figure 200 wide has a reach
        // of 100: a landscape point at x 40 becomes 100, one at 1050 becomes 980, and one at 500
        // stays.
        const float reach = 0.5f * spot(a.name)->getBoundingBox().size.width;
        return std::max(reach, std::min(landscapeAt(a).x, screen().width - reach));
    }
    // Registers a stand-in activity scene for `name` that counts its creations.
    void registerActivity(const std::string& name) {
        // The creator keeps a pointer to this fixture for its counter, so it may run only while
        // the test is alive. The tests register before they open the camp.
        Veyrun::SceneRegistry::setActivity(name, [this, name](const engine::Image&) {
            ++activitiesCreated;
            return test::CampStage::standIn(name);
        });
    }
    // A point of the landscape below the HUD that no spot covers.
    engine::Vec2 emptyPoint() const {
        // Tries the middle of the screen from 10 % of its height upwards in steps of 5 %. The
        // boxes are in the coordinates of the spots' layer, which match the screen only when
        // "game" has risen to its resting place, so call this after playOpening().
        for (float y = 0.1f; y < 0.7f; y += 0.05f) {
            const engine::Vec2 point{0.5f * screen().width, y * screen().height};
            bool free = true;
            // "gather" serves just to reach the layer that holds the figures, their labels and
            // their shadows, so the camp must have that spot.
            for (engine::Node* child : spot("gather")->getParent()->getChildren()) {
                free = free && !child->getBoundingBox().containsPoint(point);
            }
            if (free) {
                return point;
            }
        }
        // The failure is recorded but does not stop the test, which goes on with the point (0, 0).
        ADD_FAILURE() << "no free point";
        return {};
    }
    int activitiesCreated = 0;
};

TEST_P(CampTest, TheScreenIsBuiltInPlaceOnEveryShape) {
    open("antecessor1");
    const engine::Size v = screen();
    const engine::Rect whole(0, 0, v.width, v.height);
    EXPECT_EQ(camp->getName(), "camp");
    // "game" starts a column's height up, so the screen shows the deepest layer first.
    const float depth = camp->getStratigraphyHeight();
    EXPECT_GT(depth, 0);
    EXPECT_EQ(camp->getGameLayer()->getBoundingBox(), engine::Rect(0, depth, v.width, v.height));
    EXPECT_EQ(camp->getHudLayer()->getBoundingBox(), whole);
    // The food bar hangs from 2 % in and 2 % down, the panel's clip ends inside it.
    const engine::Rect bar = camp->getFoodBar()->getBoundingBox();
    EXPECT_FLOAT_EQ(bar.getMinX(), 0.02f * v.width);
    EXPECT_FLOAT_EQ(bar.getMaxY(), 0.98f * v.height);
    // 0.9 / height percentage on wider screens; a taller one is no wider, so the bar keeps its
    // 9:16 size there and stays on the screen.
    const float p = UserData::getInstance().getHeightPercentage();
    // With a height percentage of 1.2 the scale is 0.9 / 1.2 = 0.75; with 0.8 the divisor is held
    // at 1 and the scale stays 0.9.
    EXPECT_FLOAT_EQ(camp->getFoodBar()->getScale(), 0.9f / std::max(p, 1.0f));
    EXPECT_LE(bar.getMaxX(), v.width);
    auto* clipper = dynamic_cast<engine::ClippingRectangleNode*>(
        camp->getHudLayer()->getChildByName("infoClipper"));
    ASSERT_NE(clipper, nullptr);
    // The clip reaches 70 % of the way up the bar: for a bar whose bottom is at 1700 and whose
    // height is 100, it ends at 1770. The panel's cut edge thus lies within the bar's height.
    EXPECT_FLOAT_EQ(clipper->getClippingRegion().size.height,
                    bar.getMinY() + 0.7f * bar.size.height);
    EXPECT_TRUE(info()->isHidden());
    EXPECT_FLOAT_EQ(info()->getChildByName("panel")->getPositionY(), info()->getHiddenY());
    // Landscape, its picture and the spots' layer are placed by their bottom-left corner.
    engine::Node* game = camp->getGameLayer();
    for (const char* name : {"landscape", "activities"}) {
        EXPECT_EQ(game->getChildByName(name)->getBoundingBox(), whole) << name;
    }
    engine::Node* background = stage.find("background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->getBoundingBox().getMinY(), 0);
    EXPECT_FLOAT_EQ(background->getBoundingBox().getMidX(), 0.5f * v.width);
    EXPECT_GT(background->getContentSize().width, 0);
    EXPECT_NE(game->getChildByName("blurredLandscape"), nullptr);
    // The camp's ambience loops, named after its background.
    const auto music = stage.audio()->callsOf("playBackgroundMusic");
    // back() on an empty list is undefined, so the test has to stop here when nothing was played.
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(
        music.back().path,
        "audio/background/" + Group::getInstance().getCurrentCamp()->getBackground() + ".mp3");
    EXPECT_TRUE(music.back().loop);
    // The column hangs below the bottom edge of "game".
    engine::Node* column = game->getChildByName("stratigraphy");
    // Anchored by its top left corner at the origin of "game", the column extends to negative y.
    // It comes into view as "game" is raised and is below the screen when "game" rests.
    EXPECT_EQ(column->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(column->getPosition(), engine::Vec2(0, 0));
}

// Needs no stage, because the scale is worked out from the spot and the species alone. A scale of
// 0 in the table asks for the derived value, while 1.3 is returned as given. The heights 4 and 2
// lie far beyond the picture, and the scale expected there is small but still positive, so a
// figure can't vanish or flip.
TEST(CampSpots, ScaleFollowsTheHeightPerSpecies) {
    struct Case {
        float y, scale;
        const char* species;
        float expected;
    } cases[] = {
        {0.5f, 0, "antecessor", 0.85f},   {4, 0, "antecessor", 0.1f},
        {0.5f, 0, "neanderthal", 0.7f},   {2, 0, "neanderthal", 0.05f},
        {0.5f, 1.3f, "antecessor", 1.3f}, {0, 0, "neanderthal", 1.0f},
    };
    for (const Case& c : cases) {
        Activity spot{"gather", 0.3f, c.y, c.scale};
        EXPECT_FLOAT_EQ(UICamp::spotScale(spot, c.species), c.expected) << c.y << c.species;
    }
}

TEST_P(CampTest, SpotsStartOffScreenAndSlideToTheirPlaceOnTheLandscape) {
    open("antecessor1");
    withoutEvents();
    const engine::Size v = screen();
    const Veyrun::Camp* current = Group::getInstance().getCurrentCamp();
    ASSERT_FALSE(current->getActivities().empty());
    for (const Activity& a : current->getActivities()) {
        // Spots of the left half wait one screen width to the left of their place, the others one
        // width to the right. On a screen 1080 wide, a left spot that will stand at 324 starts at
        // -756, and a right one that will stand at 800 starts at 1880. An x of exactly 0.5 counts
        // as right.
        const float x = (a.x < 0.5f ? -v.width : v.width) + standingX(a);
        EXPECT_NEAR(spot(a.name)->getPositionX(), x, 0.01f) << a.name;
    }
    ASSERT_TRUE(playOpening());
    // playOpening() returns as soon as the camp can be played, so the slide gets this extra time
    // before the final places are compared.
    stage.app().stepSeconds(0.7f);
    EXPECT_FALSE(camp->areActivitiesHidden());
    for (const Activity& a : current->getActivities()) {
        engine::Node* sprite = spot(a.name);
        // The spot's own scale is multiplied by the picture's, so that the figures keep their
        // proportion to the landscape at every shape.
        const float s = UICamp::spotScale(a, "antecessor") * landscapeScale();
        EXPECT_NEAR(sprite->getPositionX(), standingX(a), 0.01f) << a.name;
        EXPECT_NEAR(sprite->getPositionY(), landscapeAt(a).y, 0.01f) << a.name;
        EXPECT_FLOAT_EQ(sprite->getScale(), s);
        engine::Node* label = spot(a.name + "Label");
        // The label sits half the figure's drawn height below the figure's position. The content
        // size is unscaled, hence the factor s: a height of 400 at scale 0.5 puts the label 100
        // lower.
        EXPECT_NEAR(label->getPositionY(),
                    sprite->getPositionY() - sprite->getContentSize().height * s * 0.5f, 0.01f);
        EXPECT_NEAR(spot(a.name + "Shadow")->getPositionX(), standingX(a), 0.01f);
    }
}

TEST_P(CampTest, ANewGameRisesBlursShowsTheNameAndPushesTheGoalMessage) {
    open("antecessor1");
    engine::Node* game = camp->getGameLayer();
    // "game" is positioned by its top edge. At rest its y equals its own height, and here it is
    // raised by the column's depth as well, which puts its bottom edge at that depth.
    EXPECT_FLOAT_EQ(game->getPositionY(),
                    game->getContentSize().height + camp->getStratigraphyHeight());
    EXPECT_FALSE(camp->canInteract());
    // The tab does nothing while the first check runs.
    stage.app().stepSeconds(2);
    // Two seconds in, the view is still rising. The tab belongs to the HUD, which does not move
    // with "game", so the touch does land on it and it is the running check that makes it do
    // nothing.
    stage.app().tap(inventoryTab());
    EXPECT_TRUE(info()->isHidden());
    // Together with the 2 s above this ends just past the 1 + 5 s of the rise, and before the goal
    // message covers the camp.
    stage.app().stepSeconds(4.05f);
    EXPECT_FLOAT_EQ(game->getPositionY(), game->getContentSize().height);
    EXPECT_GT(camp->getBlurStrength(), 0);
    ASSERT_TRUE(stage.stepUntilScene("message", 1));
    // The message is pushed on top of the camp, which stays alive below it, so its panel and its
    // children can still be read here. The flag is already set at this point, before the player
    // returns.
    EXPECT_TRUE(info()->isMessageReturn());
    auto* name = dynamic_cast<engine::Label*>(camp->getChildByName("campName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), Veyrun::Translation::create(
                                     Group::getInstance().getCurrentCamp()->getName(), "stories"));
    EXPECT_EQ(name->getOpacity(), 0) << "it fades in after 0.7 s";
}

TEST_P(CampTest, ReadingTheGoalTypesItIntoThePanelThenTheCampFocuses) {
    open("antecessor1");
    withoutEvents();
    // The limit of 8 s leaves room for the six seconds of rise that come before the message.
    ASSERT_TRUE(stage.stepUntilScene("message", 8));
    stage.app().stepSeconds(0.5f);
    stage.app().tap({540, 600});
    stage.app().stepSeconds(0.4f);
    stage.app().tap({540, 600});
    ASSERT_TRUE(stage.stepUntilScene("camp", 2));
    // The panel comes out once the camp is the running scene again, so one more frame is stepped
    // before looking at it.
    stage.app().step();
    EXPECT_FALSE(info()->isHidden());
    auto* goal = static_cast<engine::Label*>(stage.find("goal"));
    stage.app().stepSeconds(0.55f);
    // The fifth letter is read below, so the goal must be long enough to have one.
    ASSERT_GT(goal->getStringLength(), 5);
    EXPECT_EQ(goal->getString(), Veyrun::Translation::create("a1_cave", "goals"));
    engine::Sprite* letter = goal->getLetter(0);
    engine::Sprite* later = goal->getLetter(4);
    ASSERT_NE(letter, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(letter->getColor(), engine::Color3B(72, 38, 11));
    // Both letters are read in the same frame. The first began to fade in earlier, so its opacity
    // has to be ahead of the fifth's.
    EXPECT_LT(later->getOpacity(), letter->getOpacity()) << "letters type in one by one";
    // The wait grows with the text, by 0.02 s for each letter on top of 2 s: a goal of 60 letters
    // gets 3.2 s. A fixed wait would depend on the wording of the goal.
    stage.app().stepSeconds(2 + goal->getStringLength() * 0.02f);
    EXPECT_TRUE(info()->isHidden());
    ASSERT_TRUE(playOpening(3));
    stage.app().stepSeconds(0.6f);
    EXPECT_EQ(camp->getBlurStrength(), 0 - 0.0f) << "focused again";
    EXPECT_TRUE(camp->canInteract());
    EXPECT_FALSE(camp->areActivitiesHidden());
    const engine::Label* label = camp->getActivityLabels().front();
    EXPECT_TRUE(label->isVisible()) << "the labels flash when the camp focuses";
    EXPECT_GT(label->getOpacity(), 0);
    EXPECT_EQ(camp->getChildByName("campName"), nullptr) << "the camp name was shown and removed";
}

TEST_P(CampTest, TheInventoryTabOpensThePanelWithItsButtonsAndATouchOutsideClosesIt) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1);
    stage.app().tap(inventoryTab());
    // The state changes with the touch itself and the movement follows. The panel counts as shown
    // at once, yet it takes touches only after its slide has ended, about half a second later.
    EXPECT_FALSE(info()->isHidden());
    EXPECT_FALSE(info()->canInteract()) << "no touch while the panel slides";
    EXPECT_TRUE(camp->areActivitiesHidden());
    stage.app().stepSeconds(0.55f);
    EXPECT_TRUE(info()->canInteract());
    EXPECT_FLOAT_EQ(info()->getChildByName("panel")->getPositionY(), info()->getShownY());
    // The buttons rest at 0.8 of the width and wait at 1.8, exactly one screen further right: 864
    // and 1944 on a screen 1080 wide.
    EXPECT_FLOAT_EQ(info()->getChildByName("mainMenu")->getPositionX(), 0.8f * screen().width);
    EXPECT_FLOAT_EQ(info()->getChildByName("veyrurpedia")->getPositionX(), 0.8f * screen().width);
    EXPECT_GT(camp->getBlurStrength(), 0.5f) << "the camp blurs behind the panel";
    // Inventory counts are the group's.
    engine::Node* inventory = info()->getChildByName("panel")->getChildByName("inventory");
    auto* stone = inventory->getChildByName("stone");
    ASSERT_NE(stone, nullptr);
    // No activity has been played, so this is the stock the new game begins with.
    EXPECT_EQ(static_cast<engine::Label*>(stone->getChildByName("value"))->getString(), "2");

    // A point outside the panel. As with opening, isHidden() changes at once, while the buttons,
    // the spots and the blur need the following second to settle.
    stage.app().tap({0.4f * screen().width, 0.3f * screen().height});
    EXPECT_TRUE(info()->isHidden());
    stage.app().stepSeconds(1);
    EXPECT_FLOAT_EQ(info()->getChildByName("mainMenu")->getPositionX(), 1.8f * screen().width);
    EXPECT_FALSE(camp->areActivitiesHidden());
    EXPECT_EQ(camp->getBlurStrength(), 0);
    EXPECT_TRUE(camp->canInteract());
}

TEST_P(CampTest, TheMainMenuButtonSavesAndLeavesOnce) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1);
    stage.app().tap(inventoryTab());
    stage.app().stepSeconds(0.6f);
    engine::Node* menu = info()->getChildByName("mainMenu");
    stage.tapNode(menu);
    stage.app().step();
    // The second touch comes one frame after the first, when leaving has begun but the camp is
    // still on the screen. It must not start another change of scene.
    stage.tapNode(menu);
    ASSERT_TRUE(stage.stepUntilScene("mainMenu", 2));
    // A count of one shows that the menu took the camp's place instead of being stacked on it.
    EXPECT_EQ(stage.app().director().getSceneCount(), 1u);
}

TEST_P(CampTest, ReturningFromTheEncyclopediaDoesNotPresentTheGoalAgain) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1);
    stage.app().tap(inventoryTab());
    stage.app().stepSeconds(0.6f);
    stage.tapNode(info()->getChildByName("veyrurpedia"));
    ASSERT_TRUE(stage.stepUntilScene("veyrupedia", 1));
    // Stands for the player leaving the encyclopedia. The camp was kept below it, so `camp` and
    // its panel are the same objects as before.
    stage.app().director().popScene();
    ASSERT_TRUE(stage.stepUntilScene("camp", 1));
    stage.app().step();
    EXPECT_FALSE(info()->isHidden()) << "still open, as the player left it";
    // A goal presentation hides the panel by itself when it has ended, as the test of the typed
    // goal shows. The goal was already presented in playOpening(), so after this wait the panel
    // must still be out.
    stage.app().stepSeconds(4);
    EXPECT_FALSE(info()->isHidden()) << "no goal presentation hides it";
    auto* encyclopedia = dynamic_cast<engine::Sprite*>(info()->getChildByName("veyrurpedia"));
    // The outline is drawn with one shared program state, so comparing the pointers tells whether
    // a sprite is outlined at the moment.
    EXPECT_NE(encyclopedia->getProgramState(),
              Veyrun::ShaderOutline::getInstance()->getProgramState())
        << "the outline goes when the panel comes back";
}

TEST_P(CampTest, TwoEventsOnlyATouchOnOneOfThemChooses) {
    open("camptest");
    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(info()->isChoosingEvent());
    // Two events have to be there before the second is read by its index below.
    ASSERT_EQ(Veyrun::World::getInstance().getEvents().size(), 2u);
    stage.app().stepSeconds(0.6f);
    engine::Node* panel = info()->getChildByName("panel");
    engine::Node* second = panel->getChildByName("message2Panel");
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->getOpacity(), 255);
    // The id is kept as a copy taken before the choice, so the check of the history does not
    // depend on what the choice does to the list of events.
    const std::string chosen = Veyrun::World::getInstance().getEvents()[1]->getId();
    stage.app().tap({0.5f * screen().width, 0.1f * screen().height});
    EXPECT_TRUE(info()->isChoosingEvent()) << "a touch outside both panels is ignored";
    stage.tapNode(second);
    // The choice is recorded in the same touch. The panel stays up for a while after it: still
    // shown and deaf to touches at 0.9 s, hidden by 1.6 s.
    EXPECT_FALSE(info()->isChoosingEvent());
    EXPECT_EQ(Veyrun::World::getInstance().getEventHistory().back(), chosen);
    // No touch reaches the panel until it has hidden.
    stage.app().stepSeconds(0.9f);
    EXPECT_FALSE(info()->canInteract());
    stage.app().tap({540, 600});
    EXPECT_FALSE(info()->isHidden());
    stage.app().stepSeconds(0.7f);
    EXPECT_TRUE(info()->isHidden());
    EXPECT_TRUE(camp->isEventRolled());
    // The food bar's update leads to a goal check, then the camp focuses: no second roll.
    ASSERT_TRUE(playOpening(5));
    // playOpening() also succeeds when an event is on offer, so this line is what tells a focused
    // camp from a second roll.
    EXPECT_FALSE(info()->isChoosingEvent());
    stage.app().stepSeconds(1);
    EXPECT_EQ(camp->getBlurStrength(), 0);
    EXPECT_FALSE(camp->areActivitiesHidden());
}

TEST_P(CampTest, OneEventAnyTouchChoosesItAndTheFoodBarFollows) {
    open("campsingle");
    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(info()->isChoosingEvent());
    ASSERT_EQ(Veyrun::World::getInstance().getEvents().size(), 1u);
    stage.app().stepSeconds(0.6f);
    EXPECT_FALSE(info()->getChildByName("panel")->getChildByName("message2Panel")->isVisible());
    // The limit is read before the touch because choosing the event raises it by 2.
    const int limit = Group::getInstance().getMaxFood();
    // The same point that is ignored when two events are on offer. With a single one, a touch
    // outside its card chooses it too.
    stage.app().tap({0.5f * screen().width, 0.1f * screen().height});
    EXPECT_FALSE(info()->isChoosingEvent());
    EXPECT_EQ(Group::getInstance().getMaxFood(), limit + 2);
    stage.app().stepSeconds(1.5f);
    // The group's limit changes with the touch, but the bar shows it later, so the drawn value is
    // checked after 1.5 s.
    EXPECT_EQ(camp->getFoodBar()->getShownMaxFood(), limit + 2);
    ASSERT_TRUE(playOpening(5));
    stage.app().stepSeconds(1);
    EXPECT_TRUE(camp->canInteract());
}

TEST_P(CampTest, ReleasingOnASpotBlursInEightStepsWhileTheFigureCrossesThenOpensIt) {
    registerActivity("gather");
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1.5f);
    engine::Node* gather = spot("gather");
    // The place is read once and used for both the press and the release, so the finger stays on
    // the spot.
    const engine::Vec2 at = stage.centreOnScreen(gather);
    stage.app().touchBegan(at);
    EXPECT_EQ(camp->getSelectedActivity(), gather);
    EXPECT_EQ(static_cast<engine::Sprite*>(gather)->getProgramState(),
              Veyrun::ShaderOutline::getInstance()->getProgramState());
    stage.app().step();
    stage.app().touchEnded(at);
    ASSERT_TRUE(camp->hasNextScene());
    engine::Node* figure = camp->getChildByName("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->getScale(), 2);
    std::vector<float> strengths;
    engine::RefPtr<UICamp> keep(camp);  // read after the camp has been replaced
    // Gives up after 120 frames, which is 2 s, so a launch that never ends fails on the scene's
    // name below instead of hanging the test.
    for (int frame = 0; frame < 120 && stage.runningName() == "camp"; ++frame) {
        stage.app().step();
        if (stage.runningName() != "camp") {
            break;  // the frame replaced the camp, which is gone with it
        }
        // Keeps a strength only when it differs from the last one, so the list holds the steps
        // themselves and not how many frames each lasted.
        if (strengths.empty() || strengths.back() != camp->getBlurStrength()) {
            strengths.push_back(camp->getBlurStrength());
        }
    }
    EXPECT_EQ(stage.runningName(), "gather");
    EXPECT_EQ(activitiesCreated, 1);
    // Eight steps of 0.125 from 0 to 1. These values are exact in binary, so the list can be
    // compared for equality without a tolerance. The leading 0 is the sharp camp seen in the first
    // frames after the release.
    EXPECT_EQ(strengths,
              (std::vector<float>{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}));
}

TEST_P(CampTest, ASpotWithoutAnActivitySceneLogsAndTheCampStaysPlayable) {
    // Just "gather" gets a scene, so "hunt" is a spot of the camp with nothing to open.
    registerActivity("gather");
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1.5f);
    // Counted before the failed launch, to show afterwards that the camp has neither lost its
    // touch listeners nor gained any.
    const size_t listeners = stage.app().director().getTouchDispatcher().listenerCount();
    {
        // The capture lives in its own block, so it covers this one touch and ends before the rest
        // of the test.
        engine::LogCapture log;
        stage.tapNode(spot("hunt"));
        EXPECT_TRUE(log.contains("UICamp::touchUp - error, no scene for activity hunt"));
    }
    EXPECT_EQ(stage.app().director().getTouchDispatcher().listenerCount(), listeners);
    EXPECT_FALSE(camp->hasNextScene());
    EXPECT_EQ(camp->getSelectedActivity(), nullptr);
    EXPECT_TRUE(camp->canInteract());
    // The failed launch must leave nothing behind that blocks the next one, so a spot that does
    // have a scene is opened afterwards.
    stage.tapNode(spot("gather"));
    EXPECT_TRUE(stage.stepUntilScene("gather", 3));
}

TEST_P(CampTest, LiftingTheFingerOffTheSpotStartsNothing) {
    registerActivity("gather");
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1.5f);
    engine::Node* gather = spot("gather");
    const engine::Vec2 at = stage.centreOnScreen(gather);
    // One figure height above its centre is half a height above its top edge, clearly off the
    // spot.
    const engine::Vec2 away{at.x, at.y + gather->getBoundingBox().size.height};
    stage.app().touchBegan(at);
    stage.app().touchMoved(away);
    // The outline must go as soon as the finger leaves the figure, before it is lifted.
    EXPECT_NE(static_cast<engine::Sprite*>(gather)->getProgramState(),
              Veyrun::ShaderOutline::getInstance()->getProgramState());
    stage.app().touchEnded(away);
    stage.app().stepSeconds(2);
    EXPECT_EQ(stage.runningName(), "camp");
    EXPECT_EQ(activitiesCreated, 0);
    EXPECT_EQ(camp->getChildByName("figure"), nullptr);
}

TEST_P(CampTest, OnlyAFasterDragTheSameWayReAimsTheScroll) {
    // The stored layers give the camp a column to scroll through.
    open("antecessor1", Opening::Continue, 2);
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1.5f);
    engine::Node* game = camp->getGameLayer();
    const engine::Vec2 empty = emptyPoint();
    struct Case {
        // `dy` is how far the finger moves, positive up the screen, and `kept` is the delta the
        // camp holds afterwards. In the first drag 3 is taken, 2 is slower and leaves 3, 5
        // replaces it, and 0.5 leaves 5. The second drag does the same with negative values.
        float dy, kept;
    } downwards[] = {{3, 3}, {2, 3}, {5, 5}, {0.5f, 5}}, upwards[] = {{-3, -3}, {-2, -3}, {-5, -5}};
    // Each list is a drag of its own. Lifting the finger sets the kept delta back to 0, so the
    // second drag does not compete with the 5 left by the first.
    for (const auto& moves : {std::vector<Case>(std::begin(downwards), std::end(downwards)),
                              std::vector<Case>(std::begin(upwards), std::end(upwards))}) {
        engine::Vec2 finger = empty;
        stage.app().touchBegan(finger);
        EXPECT_EQ(camp->getSelectedActivity(), nullptr) << "not on a spot";
        for (const Case& c : moves) {
            finger.y += c.dy;
            stage.app().touchMoved(finger);
            EXPECT_FLOAT_EQ(camp->getLastScrollDelta(), c.kept) << c.dy;
            EXPECT_TRUE(camp->isScrolling());
            // A new aim replaces the running scroll. Were the moves added up, the count would grow
            // with the drag.
            EXPECT_EQ(game->getNumberOfRunningActions(), 1u);
            stage.app().step();
        }
        stage.app().touchEnded(finger);
        EXPECT_FALSE(camp->isScrolling());
        EXPECT_EQ(camp->getLastScrollDelta(), 0);
    }
    // A slow drag up sinks the camp into its column; a drag down brings it back to the surface.
    const float surface = game->getContentSize().height;
    const float deepest = surface + camp->getStratigraphyHeight();
    // One short move starts the scroll, which then runs on to the end of the column while the
    // finger rests.
    stage.app().touchBegan(empty);
    stage.app().touchMoved({empty.x, empty.y + 20});
    stage.app().stepSeconds(6);
    EXPECT_NEAR(game->getPositionY(), deepest, 0.5f);
    // The same 20 back is no faster than the move before, but it goes the other way, so it turns
    // the scroll round. For a column half a screen deep the way back takes 0.5 × 100 / 20 = 2.5 s,
    // and 0.1 s is added as a margin.
    stage.app().touchMoved({empty.x, empty.y});
    // Its time grows with the way left: (depth left / surface) × 100 / 20 s.
    stage.app().stepSeconds(5 * camp->getStratigraphyHeight() / surface + 0.1f);
    EXPECT_NEAR(game->getPositionY(), surface, 0.5f);
    stage.app().touchEnded(empty);
    // A touch on no spot stops a running scroll.
    stage.app().touchBegan(empty);
    stage.app().touchMoved({empty.x, empty.y + 4});
    EXPECT_EQ(game->getNumberOfRunningActions(), 1u);
    stage.app().touchEnded({empty.x, empty.y + 4});
    stage.app().touchBegan(empty);
    EXPECT_EQ(game->getNumberOfRunningActions(), 0u);
    stage.app().touchEnded(empty);
}

TEST_P(CampTest, BackFromAnActivityTheFoodDecidesBetweenGoalsAndMigration) {
    for (int food : {1, 0}) {
        // Each food value gets a stage and a game of its own. The fixture's `camp` stays null
        // here, so its helpers can't be used and everything is read through `fresh` and `back`.
        test::CampStage fresh(GetParam());
        ASSERT_TRUE(fresh.newGame("antecessor1"));
        // The food is set before the scene is created, because what the camp does on the way back
        // depends on it.
        Group::getInstance().setFood(food);
        UICamp* back = UICamp::createSceneFromActivity();
        fresh.app().director().runWithScene(back);
        EXPECT_EQ(back->getBlurStrength(), 1) << "blurred, as the activity left it";
        EXPECT_TRUE(back->canInteract());
        fresh.app().stepSeconds(0.55f);
        engine::Node* dark = back->getChildByName("darkening");
        // One unit of food is enough to stay, so there is no darkening and the loop moves on to 0.
        if (food == 1) {
            EXPECT_EQ(dark, nullptr);
            continue;
        }
        ASSERT_NE(dark, nullptr) << "food 0: the group migrates";
        // Migrating fills the group's food up again: with a limit of 12, 0.75 × 12 = 9.
        EXPECT_EQ(Group::getInstance().getFood(), 9) << "0.75 of the limit after migrating";
        EXPECT_EQ(dark->getBoundingBox(),
                  engine::Rect(0, 0, fresh.app().director().getVisibleSize().width,
                               fresh.app().director().getVisibleSize().height));
        EXPECT_EQ(back->getFoodBar()->getParent(), dark) << "the bar stays above the darkening";
        // The bar now hangs under the darkening. That node covers the screen from (0, 0), so the
        // bar's box reads the same as it did in the HUD.
        EXPECT_EQ(back->getFoodBar()->getBoundingBox().getMaxY(),
                  0.98f * fresh.app().director().getVisibleSize().height);
        // With the 0.55 s above this makes 1.95 s, when the camp must still be showing. The
        // migration then has to follow within another 1.5 s.
        fresh.app().stepSeconds(1.4f);
        EXPECT_EQ(fresh.runningName(), "camp");
        EXPECT_TRUE(fresh.stepUntilScene("migration", 1.5f));
    }
}

TEST_P(CampTest, AContinuedGameShowsItsGoalInThePanelWithoutAMessage) {
    open("antecessor1", Opening::Continue, 2);
    withoutEvents();
    engine::Node* game = camp->getGameLayer();
    const float surface = game->getContentSize().height;
    EXPECT_GT(camp->getStratigraphyHeight(), 0);
    EXPECT_FLOAT_EQ(game->getPositionY(), surface + camp->getStratigraphyHeight());
    // The 1 + 5 s of the rise and 0.6 s more, in which the panel comes out without a touch.
    stage.app().stepSeconds(6.6f);
    EXPECT_FLOAT_EQ(game->getPositionY(), surface) << "risen through the column in 1 + 5 s";
    EXPECT_FALSE(info()->isHidden());
    stage.app().stepSeconds(0.6f);
    EXPECT_EQ(static_cast<engine::Label*>(stage.find("goal"))->getString(),
              Veyrun::Translation::create("a1_cave", "goals"));
    ASSERT_TRUE(playOpening(6));
    EXPECT_EQ(stage.runningName(), "camp");
    // Showing the goal again must not count it as achieved.
    EXPECT_EQ(Group::getInstance().getAchievedGoals().size(), 0u);
}

TEST_P(CampTest, AfterAMigrationTheViewRisesThenTheGoalsAreChecked) {
    open("antecessor1", Opening::Migration, 2);
    withoutEvents();
    engine::Node* game = camp->getGameLayer();
    const float surface = game->getContentSize().height;
    const float depth = camp->getStratigraphyHeight();
    // Without a depth the start would be the same as the resting place, and the rise could not be
    // told from standing still.
    ASSERT_GT(depth, 0);
    EXPECT_FLOAT_EQ(game->getPositionY(), surface + depth);
    // 1 s, then up by (screen height - column) in 5 s: the view stops one screen below. Read
    // just before the rise ends: the new layer's slide (when there is one) or the last move down
    // follows at once.
    stage.app().stepSeconds(5.95f);
    // From surface + depth the view moves by surface - depth, which adds up to twice the surface
    // whatever the depth. With a height of 1920 and a depth of 1000: 2920 + 920 = 3840.
    EXPECT_NEAR(game->getPositionY(), 2 * surface, 0.5f);
    EXPECT_TRUE(camp->performingChecks());
    ASSERT_TRUE(playOpening(8));
    EXPECT_FLOAT_EQ(game->getPositionY(), surface);
    EXPECT_EQ(stage.runningName(), "camp") << "no goal message: the current goal still stands";
}

// Runs each CampTest case once per shape. The suite derived below shares the helpers but not these
// cases, and needs an instantiation of its own.
INSTANTIATE_TEST_SUITE_P(Shapes, CampTest, ::testing::ValuesIn(test::kShapes), test::shapeName);

// A separate suite, so that the checks of the landscape and of the event cards can also run at a
// tablet's shape.
class CampShapeTest : public CampTest {
protected:
    void expectLandscapeCoversTheScreen(const std::string& story);
};

// A taller phone sees the landscape larger, not a band of bare sky above it; a tablet sees it
// edge to edge. The picture covers the screen with one side fitting exactly, and every spot
// stands on its own point of the picture with its name on the screen.
void CampShapeTest::expectLandscapeCoversTheScreen(const std::string& story) {
    open(story);
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(1);
    const engine::Size v = screen();
    engine::Node* picture = stage.find("background");
    ASSERT_NE(picture, nullptr);
    const engine::Rect box = picture->getBoundingBox();
    EXPECT_LE(box.getMinX(), 0.01f);
    EXPECT_GE(box.getMaxX(), v.width - 0.01f);
    EXPECT_NEAR(box.getMinY(), 0, 0.01f);
    EXPECT_GE(box.getMaxY(), v.height - 0.01f);
    // The smaller of the two overhangs must be 0, so the picture is no larger than it has to be. A
    // picture of 1316 by 2340 on a screen of 1080 by 2340 overhangs by 236 and 0, which passes;
    // 1400 by 2400 would leave 60 and fail.
    EXPECT_NEAR(std::min(box.size.width - v.width, box.size.height - v.height), 0, 0.5f);
    const Veyrun::Camp* current = Group::getInstance().getCurrentCamp();
    ASSERT_FALSE(current->getActivities().empty());
    // Asked of the world and not written out, because this check serves stories of both species
    // and the spots' scale depends on it.
    const std::string species = Veyrun::World::getInstance().getSpecies();
    for (const Activity& a : current->getActivities()) {
        engine::Node* sprite = spot(a.name);
        const engine::Vec2 at = sprite->getParent()->convertToWorldSpace(sprite->getPosition());
        // On its point, or stepped in from the edge just enough to be whole on the screen.
        const engine::Rect figure = sprite->getBoundingBox();
        EXPECT_GE(figure.getMinX(), -0.01f) << a.name;
        EXPECT_LE(figure.getMaxX(), v.width + 0.01f) << a.name;
        EXPECT_NEAR(at.x, standingX(a), 0.01f) << a.name;
        EXPECT_NEAR(at.y, landscapeAt(a).y, 0.01f) << a.name;
        EXPECT_FLOAT_EQ(sprite->getScale(), UICamp::spotScale(a, species) * picture->getScale())
            << a.name;
        const engine::Node* label = spot(a.name + "Label");
        const engine::Rect name = label->getBoundingBox();
        // A name can be wider than its figure, so it is checked apart from the figure for spots
        // that stand near an edge.
        EXPECT_GE(name.getMinX(), 0) << a.name;
        EXPECT_LE(name.getMaxX(), v.width) << a.name;
    }
}

TEST_P(CampShapeTest, TheLandscapeCoversTheScreenAndEverySpotStandsOnIt) {
    expectLandscapeCoversTheScreen("antecessor1");
}

TEST_P(CampShapeTest, TheSecondSpeciesLandscapeCoversTheScreenAndEverySpotStandsOnIt) {
    expectLandscapeCoversTheScreen("neanderthal1");
}

// The letters of a label, as a box on the screen; empty when it has none.
engine::Rect lettersOnScreen(const engine::Label& label) {
    // The box starts inside out, so the first letter sets all four sides. Without letters it stays
    // that way, and the last line recognises that by maxX < minX and returns an empty box.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Rect& letter : label.getLetterRects()) {
        // Two opposite corners are enough as long as the label is not rotated.
        const engine::Vec2 low = label.convertToWorldSpace(letter.origin);
        const engine::Vec2 high = label.convertToWorldSpace({letter.getMaxX(), letter.getMaxY()});
        minX = std::min(minX, low.x);
        minY = std::min(minY, low.y);
        maxX = std::max(maxX, high.x);
        maxY = std::max(maxY, high.y);
    }
    return maxX < minX ? engine::Rect() : engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// The events on offer at every shape, carrying the shipped stories' longest events in both
// languages: each card holds its title, text and effect inside it, one under the other. On a
// tablet the panel is no smaller than the texts the type scale keeps.
TEST_P(CampShapeTest, EventCardsHoldTheLongestEventsAtEveryShape) {
    open("camptest");
    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(info()->isChoosingEvent());
    stage.app().stepSeconds(0.6f);
    engine::Node* panel = info()->getChildByName("panel");
    struct Shown {
        const char* language;
        const char* card;
        const char* event;
    };
    for (const Shown& shown :
         {Shown{"en", "message1Panel", "rhinoTracks"}, Shown{"en", "message2Panel", "newcomers"},
          Shown{"es", "message1Panel", "rhinoTracks"}, Shown{"es", "message2Panel", "newcomers"}}) {
        SCOPED_TRACE(std::string(shown.event) + " in " + shown.language);
        // The language is switched before any words are looked up, so the expected texts and the
        // filled card both use it.
        UserData::getInstance().setLanguage(shown.language);
        engine::Node* card = panel->getChildByName(shown.card);
        ASSERT_TRUE(card->isVisible());
        for (const char* part : {"name", "descr", "effect"}) {
            const std::string words =
                Veyrun::Translation::create(std::string(shown.event) + "_" + part, "events");
            ASSERT_FALSE(words.empty());
            // Compares the words with their own key, so an entry that comes back as its bare key
            // fails here instead of being measured as if it were the text.
            ASSERT_NE(words, std::string(shown.event) + "_" + part) << "no such event text";
        }
        // The card as the panel fills it for that event, grown to its words.
        const Veyrun::Event event(shown.event, "", 0, false, false);
        // Fills the card directly, so these events need not be the ones the story offers. The
        // card's box has to be read after this call, because the card grows with its words.
        info()->fillMessagePanel(card, event);
        const engine::Rect box = card->getBoundingBox();
        const engine::Vec2 low = panel->convertToWorldSpace(box.origin);
        const engine::Vec2 high = panel->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        // The highest point the next label may reach. It starts at the card's top edge and drops
        // to the bottom of each label's letters: if the title ends at 900, the text must not rise
        // above 900.5. Empty labels are skipped and leave it where it was.
        float above = high.y;
        for (const char* part : {"title", "text", "effect"}) {
            auto* label = dynamic_cast<engine::Label*>(card->getChildByName(part));
            ASSERT_NE(label, nullptr) << part;
            if (label->getString().empty()) {
                continue;
            }
            const engine::Rect letters = lettersOnScreen(*label);
            EXPECT_GE(letters.getMinX(), low.x) << part;
            EXPECT_LE(letters.getMaxX(), high.x) << part;
            EXPECT_GE(letters.getMinY(), low.y) << part;
            EXPECT_LE(letters.getMaxY(), above + 0.5f) << part << " runs into what is above it";
            above = letters.getMinY();
        }
    }
    // The user data is shared beyond this test, so the language goes back to English for whatever
    // runs next.
    UserData::getInstance().setLanguage("en");
}

// Two phones and a tablet. The tablet is much wider for its height, 0.75 against 0.56 and 0.46, so
// it tests the landscape's fit and the cards from the other side.
const engine::Size kEveryShape[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};
INSTANTIATE_TEST_SUITE_P(Shapes, CampShapeTest, ::testing::ValuesIn(kEveryShape), test::shapeName);

}  // namespace
