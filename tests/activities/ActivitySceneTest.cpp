// The activity scenes in process, on the fixture story: the hold's ticks as the finger meets
// them, the checks at a full ring, a choice that changes under the finger, a lost answer from
// the tribe, the tutorial's timer, the run and back buttons, the change texts, the acting
// sounds, the flying cost copies and the butchering modes.
#include <gtest/gtest.h>

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/activities/ActivityStaging.h"
#include "Classes/activities/ItemIcons.h"
#include "Classes/activities/ResultPop.h"
#include "Classes/activities/UIButcher.h"
#include "Classes/activities/UIChoice.h"
#include "Classes/activities/UIChoiceButcher.h"
#include "Classes/activities/UIChoiceMake.h"
#include "Classes/activities/UIGather.h"
#include "Classes/activities/UIMake.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/SceneWiring.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/extras/PageView.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "tests/support/AssetOverlay.h"

namespace {

using Veyrun::Group;
using Veyrun::UIActivity;
using Veyrun::UIPageActivity;

// The tests count in ticks because the ring moves by 1 a tick: the 26 ticks of a full hold are 78
// frames, or 1.3 s.
constexpr int kFramesPerTick = 3;  // 0.05 s at 60 frames a second

// World, Group, UserData and FileUtils are singletons that outlive a test, so what SetUp changes
// in them TearDown must clear or put back. Each test has its own overlay and app; assets_ is
// declared before app_, so it is destroyed after it.
class ActivitySceneTest : public testing::Test {
protected:
    // The order matters: the asset root must point at the overlay before the story and its images
    // are loaded, and the old root must be kept before it is replaced.
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::SceneWiring::linkAll();
        Veyrun::UserData::getInstance().setHeightPercentage(1.0f);
        Veyrun::World::getInstance().load("actFixture");
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::StoryImages::loadNow("antecessor", "actFixture");
        // Marks the tutorials as seen; otherwise the "message" scene would come to the front a
        // moment after an activity opens and take the touches meant for it.
        for (const char* name : {"gather", "make", "butcher"}) {
            Veyrun::UserData::getInstance().tutorialShown(name);
        }
    }
    // The scenes go first, while the world they show is still loaded. The three callbacks are then
    // emptied, since the group lives on and would keep them into the next test. The root goes back
    // last, after the world is cleared.
    void TearDown() override {
        app_.director().reset();
        Veyrun::SceneRegistry::clear();
        Group& group = Group::getInstance();
        group.setGatherDone({});
        group.setMakeDone({});
        group.setButcherDone({});
        Veyrun::World::getInstance().clear();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // Creates the scene, makes it the running one and steps 60 frames. The wait is needed because
    // press() aims at where "run" is at that moment, and a button still sliding would be hit in
    // the wrong place.
    template <class Scene>
    Scene* open() {
        Scene* scene = Scene::createScene();
        scene->setBackground(Veyrun::activityBackground(""));
        app_.director().runWithScene(scene);
        app_.stepSeconds(1.0f);  // "run" has slid in
        return scene;
    }

    // Gives null when the hud has no child of that name, which the tests use to check that
    // something is gone. The scene itself must have a "hud", as that result is used unchecked.
    static engine::Node* hud(engine::Node* scene, const std::string& name) {
        return scene->getChildByName("hud")->getChildByName(name);
    }
    // A bounding box is in the parent's coordinates, so its middle is converted through the
    // parent, not through the node. The node must therefore be attached to one.
    static engine::Vec2 middleOf(engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    // The ring rests at 75 and is full at 100, so a hold fills only its last quarter, in 25 ticks.
    // A missing ring gives -1, which matches none of the expected values and fails the check
    // without a crash.
    static float ring(UIActivity* scene) {
        auto* progress =
            dynamic_cast<engine::ProgressTimer*>(hud(scene, "run")->getChildByName("progress"));
        return progress ? progress->getPercentage() : -1;
    }
    // The touch point is worked out anew on each call, so press and release follow the button if
    // it has moved in between.
    void press(UIActivity* scene) { app_.touchBegan(middleOf(hud(scene, "run"))); }
    void release(UIActivity* scene) { app_.touchEnded(middleOf(hud(scene, "run"))); }
    void ticks(int count) { app_.step(count * kFramesPerTick); }
    // Works only for a UIPageActivity whose panel exists; the result of the cast is used
    // unchecked.
    static engine::PageView* pages(UIActivity* scene) {
        return dynamic_cast<UIPageActivity*>(scene)->getChoicePanel()->getPages();
    }
    // Tells whether touches are delivered at all. A run that ended with this off would leave the
    // player unable to press anything, so several tests check it last.
    static bool inputOn() {
        return engine::Director::getInstance().getTouchDispatcher().isEnabled();
    }

    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
    engine::HeadlessApp app_;
    std::string previousRoot_;
};

// Pins both sides of the limit: 25 ticks bring the ring from 75 to 100 without running, and the
// next tick runs the choice.
TEST_F(ActivitySceneTest, TheHoldRunsOnTheTwentySixthTickOnly) {
    auto* scene = open<Veyrun::UIGather>();
    ASSERT_EQ(scene->getChoice(), "riverbank");
    Group& group = Group::getInstance();
    const int food = group.getFood();

    press(scene);
    ticks(25);  // 1.25 s: full, not run
    EXPECT_FLOAT_EQ(ring(scene), 100);
    EXPECT_EQ(group.getFood(), food);
    release(scene);
    ticks(1);
    EXPECT_EQ(group.getFood(), food) << "a release at 1.25 s runs nothing";
    // The full ring needs 25 ticks to drain back to 75; the extra ones show that it stops there.
    ticks(30);
    EXPECT_FLOAT_EQ(ring(scene), 75);

    press(scene);
    ticks(26);  // 1.30 s
    // Riverbank costs 1 food and yields 2, so the group ends 1 up; its 2 stone join the 3 the
    // fixture starts with.
    EXPECT_EQ(group.getFood(), food - 1 + 2);
    EXPECT_EQ(group.getResources().at("stone"), 5);
    EXPECT_FLOAT_EQ(ring(scene), 75);
    // 40 ticks would be enough for a second full hold, so a ring that started again under the same
    // finger would show up in the food below.
    ticks(40);  // the finger still down runs nothing more
    release(scene);
    ticks(30);
    EXPECT_EQ(group.getFood(), food + 1);
    EXPECT_TRUE(inputOn());
}

// The label hangs on a tutorial flag of its own, "holdVerb", which SetUp does not touch. It is
// reset here so that the test does not depend on what was recorded before.
TEST_F(ActivitySceneTest, TheRunButtonSaysHoldUntilItHasBeenHeldThroughOnce) {
    Veyrun::UserData::getInstance().tutorialReset("holdVerb");
    auto* scene = open<Veyrun::UIGather>();
    auto* verb = dynamic_cast<engine::Label*>(hud(scene, "run")->getChildByName("holdVerb"));
    ASSERT_NE(verb, nullptr);
    EXPECT_EQ(verb->getString(), Veyrun::Translation::create("holdVerb", "base"));
    EXPECT_GE(Veyrun::TypeScale::onScreenSize(*verb), Veyrun::TypeScale::kReadableFloor);
    // Beside the skull, wholly on the screen and clear of the back button.
    const engine::Rect skull = hud(scene, "run")->getBoundingBox();
    // The label's corners are taken to world space, while the boxes of the skull and the back
    // button are in the hud's coordinates. Comparing them relies on the hud being neither moved
    // nor scaled.
    const engine::Vec2 low = verb->convertToWorldSpace({0, 0});
    const engine::Vec2 high =
        verb->convertToWorldSpace({verb->getContentSize().width, verb->getContentSize().height});
    EXPECT_LE(high.x, skull.getMinX());
    EXPECT_GT(low.x, 0);
    // Together with the next check, this makes the label's height span the middle of the skull, so
    // the two read as one line.
    EXPECT_GT(high.y, skull.getMidY());
    EXPECT_LT(low.y, skull.getMidY());
    const engine::Rect back = hud(scene, "back")->getBoundingBox();
    EXPECT_FALSE(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y).intersectsRect(back));

    // A hold let go early teaches nothing.
    press(scene);
    // Ten ticks bring the ring only to 85, so the label must stay and the flag must remain unset.
    ticks(10);
    release(scene);
    ticks(30);
    EXPECT_NE(hud(scene, "run")->getChildByName("holdVerb"), nullptr);
    EXPECT_TRUE(Veyrun::UserData::getInstance().showTutorial("holdVerb"));

    press(scene);
    // The first hold to reach the 26th tick both removes the label from this scene and records the
    // flag for later ones.
    ticks(26);
    release(scene);
    ticks(30);
    EXPECT_EQ(hud(scene, "run")->getChildByName("holdVerb"), nullptr);
    EXPECT_FALSE(Veyrun::UserData::getInstance().showTutorial("holdVerb"));

    // The next activity does not name it again.
    app_.director().replaceScene(Veyrun::UIMake::createScene());
    app_.stepSeconds(1.0f);
    ASSERT_NE(hud(app_.runningScene(), "run"), nullptr);
    EXPECT_EQ(hud(app_.runningScene(), "run")->getChildByName("holdVerb"), nullptr);
}

// Lifting the finger takes the ring down by 1 a tick: from 85 it is at 76 after nine ticks and at
// 75 after ten. A cancelled touch puts it at 75 at once, which is why no frame is stepped before
// that check.
TEST_F(ActivitySceneTest, AReleaseDrainsAndACancelSnaps) {
    auto* scene = open<Veyrun::UIGather>();
    press(scene);
    ticks(10);
    EXPECT_FLOAT_EQ(ring(scene), 85);
    release(scene);
    ticks(9);
    EXPECT_FLOAT_EQ(ring(scene), 76);
    ticks(1);
    EXPECT_FLOAT_EQ(ring(scene), 75);

    press(scene);
    ticks(10);
    app_.touchCancelled(middleOf(hud(scene, "run")));
    EXPECT_FLOAT_EQ(ring(scene), 75);
    ticks(30);
    EXPECT_FLOAT_EQ(ring(scene), 75);
    // Still the fixture's 3 stone: neither of the two short holds has gathered.
    EXPECT_EQ(Group::getInstance().getResources().at("stone"), 3);
}

// The choice is possible when the finger goes down but no longer when the ring is full, so a check
// made only at the press would not be enough.
TEST_F(ActivitySceneTest, AFullRingChecksTheChoiceAgain) {
    auto* scene = open<Veyrun::UIMake>();
    ASSERT_EQ(scene->getChoice(), "chopper");
    Group& group = Group::getInstance();
    press(scene);
    ticks(20);
    // The ring is at 95 here, and the chopper needs 2 stone. The 6 ticks that follow reach the
    // 26th, where the choice is refused and the ring goes back to 75.
    group.setResource("stone", 0);  // spent elsewhere during the hold
    ticks(6);
    EXPECT_EQ(group.getTools().at("chopper"), 0);
    EXPECT_FLOAT_EQ(ring(scene), 75);
    EXPECT_TRUE(inputOn());
    EXPECT_GT(hud(scene, "run")->getNumberOfRunningActions(), 0u) << "the button shakes";
    // A new touch with the stone back makes it.
    release(scene);
    ticks(30);
    // 3 stone cover the chopper's 2 again, so the refusal must not have left the button blocked.
    group.setResource("stone", 3);
    press(scene);
    ticks(26);
    EXPECT_EQ(group.getTools().at("chopper"), 1);
}

// The player began the hold for riverbank, so it must not run berryScrub when the page changes
// beneath it.
TEST_F(ActivitySceneTest, AChoiceThatChangesUnderTheFingerCancelsTheHold) {
    auto* scene = open<Veyrun::UIGather>();
    Group& group = Group::getInstance();
    const int food = group.getFood();
    press(scene);
    ticks(10);
    pages(scene)->setCurrentPageIndex(1);  // a glide, or a second finger
    // One frame is enough for the scene to take the new choice and put the ring back from 85 to
    // 75.
    app_.step(1);
    EXPECT_EQ(scene->getChoice(), "berryScrub");
    EXPECT_FLOAT_EQ(ring(scene), 75);
    // The finger is still down for longer than a full hold takes. Nothing may run until it has
    // been lifted and pressed again.
    ticks(30);
    EXPECT_EQ(group.getFood(), food);
    EXPECT_EQ(scene->getFlyingCostCount(), 0u);
    release(scene);
    ticks(10);
    press(scene);
    ticks(26);
    EXPECT_EQ(group.getFood(), food + 3);  // berryScrub costs nothing and yields 3
}

// Emptying the callback after the scene is open means the group has nobody to tell that the
// gathering is done. The scene must notice this by itself, log it and give the input back.
TEST_F(ActivitySceneTest, ALostAnswerFromTheTribeTurnsInputOnAgain) {
    auto* scene = open<Veyrun::UIGather>();
    Group::getInstance().setGatherDone({});
    engine::LogCapture log;
    press(scene);
    ticks(26);
    EXPECT_TRUE(
        log.contains("UIActivity::run - error, no answer from the tribe for gather riverbank"));
    EXPECT_TRUE(inputOn());
    EXPECT_FLOAT_EQ(ring(scene), 75);
}

// The scene is opened by hand and not with open(), whose full second would use up part of the
// tutorial's delay.
TEST_F(ActivitySceneTest, TheTutorialWaitsForInputAndIsDroppedWhenLeaving) {
    Veyrun::UserData& data = Veyrun::UserData::getInstance();
    struct Case {
        bool inputOffWhenDue;
        bool leaveBeforeDue;
        bool shown;
    };
    // The rows are: nothing in the way, input off when the tutorial falls due, and the player
    // leaving before that. Only the last one must never show it.
    for (const Case c :
         {Case{false, false, true}, Case{true, false, true}, Case{false, true, false}}) {
        data.tutorialReset("gather");
        auto* scene = Veyrun::UIGather::createScene();
        app_.director().runWithScene(scene);
        app_.step(1);
        if (c.leaveBeforeDue) {
            // Falls due during the slide away, before the camp replaces the scene.
            app_.stepSeconds(1.0f);
            app_.tap(middleOf(hud(scene, "back")));
        }
        if (c.inputOffWhenDue) {
            // Input goes off one frame after the scene starts, so it is already off when the
            // tutorial falls due during the next two seconds.
            engine::Director::getInstance().getTouchDispatcher().setEnabled(false);
        }
        app_.stepSeconds(2.0f);
        if (c.inputOffWhenDue) {
            EXPECT_EQ(app_.runningScene(), scene);
            EXPECT_TRUE(data.showTutorial("gather")) << "not recorded while it could not show";
            engine::Director::getInstance().getTouchDispatcher().setEnabled(true);
            app_.stepSeconds(1.0f);
        }
        ASSERT_NE(app_.runningScene(), nullptr);
        EXPECT_EQ(app_.runningScene()->getName() == "message", c.shown);
        // The tutorial counts as seen only if it was shown, so a player who left too early gets it
        // on the next visit.
        EXPECT_EQ(data.showTutorial("gather"), !c.shown);
        // The next row starts its own scene, so the director must be empty again.
        app_.director().reset();
    }
}

TEST_F(ActivitySceneTest, RunStaysHiddenWithoutOptionsAndBackWorksByVisibility) {
    // The prey is set to none before the scene opens, so the butchering panel has nothing to offer
    // from the start.
    Veyrun::stockInventory("deer:0,turtle:0");
    auto* scene = open<Veyrun::UIButcher>();
    engine::Node* run = hud(scene, "run");
    EXPECT_FALSE(run->isVisible());
    // Asks for the controls to be shown once more: even then "run" must stay hidden while "back"
    // appears.
    scene->populateUI();
    app_.stepSeconds(0.5f);
    EXPECT_FALSE(run->isVisible()) << "nothing could run";
    EXPECT_TRUE(hud(scene, "back")->isVisible());

    // "back" answers while still transparent: visibility decides, not opacity.
    engine::Node* back = hud(scene, "back");
    // The fade-in has to be stopped first, or it would raise the opacity again after the next line
    // sets it to 0.
    back->stopAllActions();
    back->setOpacity(0);
    app_.tap(middleOf(back));
    // The controls start to leave at the tap itself; the camp takes over only after the slide,
    // within the 1.5 s stepped below.
    EXPECT_TRUE(scene->isInterfaceHidden());
    app_.stepSeconds(1.5f);
    ASSERT_NE(app_.runningScene(), nullptr);
    EXPECT_EQ(app_.runningScene()->getName(), "camp");
}

// Guards against stopping every action of the button. Showing the controls must replace the action
// that hides them and leave the bounce alone, hence exactly one more than before.
TEST_F(ActivitySceneTest, PopulateAndDepopulateStopOnlyTheirOwnActions) {
    auto* scene = open<Veyrun::UIGather>();
    engine::Node* run = hud(scene, "run");
    scene->moveSkull(0);  // a bounce, not one of theirs
    size_t before = run->getNumberOfRunningActions();
    scene->depopulateUI();
    scene->populateUI();
    EXPECT_EQ(run->getNumberOfRunningActions(), before + 1) << "the bounce goes on";
    app_.stepSeconds(0.5f);
    // Had the hiding action survived, the button would now be invisible or faded.
    EXPECT_TRUE(run->isVisible());
    EXPECT_EQ(run->getOpacity(), 255);
}

// The texts are worked out from the loaded fixture story. Each change ends its line, except in the
// gains of making, which name a single tool. Food is not always first: the turtle's bone comes
// before it.
TEST_F(ActivitySceneTest, ChangeTexts) {
    struct Case {
        std::string losses, gains, expectedLosses, expectedGains;
    };
    const Case cases[] = {
        {Veyrun::UIGather::lossesText("riverbank"), Veyrun::UIGather::gainsText("riverbank"),
         "-1 FOOD\n", "+2 FOOD\n+2 STONE\n"},
        {Veyrun::UIGather::lossesText("berryScrub"), Veyrun::UIGather::gainsText("berryScrub"), "",
         "+3 FOOD\n+1 WOOD\n"},
        {Veyrun::UIGather::lossesText("screeSlope"), Veyrun::UIGather::gainsText("screeSlope"),
         "-2 FOOD\n-1 CHOPPER\n", "+150 STONE\n"},
        {Veyrun::UIMake::lossesText("chopper"), Veyrun::UIMake::gainsText("chopper"),
         "-1 FOOD\n-2 STONE\n", "+1 CHOPPER"},
        {Veyrun::UIMake::lossesText("stick"), Veyrun::UIMake::gainsText("stick"), "-12 WOOD\n",
         "+1 STICK"},
        {Veyrun::UIButcher::lossesText("deer"), Veyrun::UIButcher::gainsText("deer"),
         "-1 DEER\n-1 FLAKE\n", "+7 FOOD\n+2 HIDE\n"},
        {Veyrun::UIButcher::lossesText("turtle"), Veyrun::UIButcher::gainsText("turtle"),
         "-1 TURTLE\n-1 CHOPPER\n", "+1 BONE\n+1 FOOD\n"},
        {Veyrun::UIButcher::lossesText("deer", false), Veyrun::UIButcher::gainsText("deer", false),
         "-1 DEER\n", "+2 FOOD\n+1 HIDE\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.losses, c.expectedLosses);
        EXPECT_EQ(c.gains, c.expectedGains);
    }
}

// The three activities run on one loaded story, so each starts with what the last one left:
// gathering lifts the stone from 3 to 5, and the chopper then takes 2 of it.
TEST_F(ActivitySceneTest, ActingSoundsAndTextsOfAFullHold) {
    auto* recording = engine::AudioPlayer::getInstance().getRecording();
    ASSERT_NE(recording, nullptr);
    struct Case {
        std::string activity;
        int sounds;
    };
    for (const Case& c : {Case{"gather", 2}, Case{"make", 4}, Case{"butcher", 4}}) {
        UIActivity* scene =
            c.activity == "gather" ? static_cast<UIActivity*>(open<Veyrun::UIGather>())
            : c.activity == "make" ? static_cast<UIActivity*>(open<Veyrun::UIMake>())
                                   : open<Veyrun::UIButcher>();
        // Cleared after the scene has opened, so that only sounds played from the press onwards
        // are counted.
        recording->clear();
        press(scene);
        ticks(26);
        int acting = 0;
        for (const auto& call : recording->callsOf("playEffect")) {
            // rfind from position 0 tests whether the path starts with the activity's folder or
            // name, so other effects, such as clicks, are not counted.
            acting += call.path.rfind("audio/" + c.activity, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(acting, c.sounds) << c.activity;
        release(scene);
        // The texts come after the food bar's animation, whose length follows the food.
        bool texts = false;
        // Looks every 6 frames for at most 240, or 4 s, and stops as soon as both texts are there.
        for (int i = 0; i < 40 && !texts; ++i) {
            app_.step(6);
            texts = scene->getChildByName("gainsText") && scene->getChildByName("lossesText");
        }
        EXPECT_TRUE(texts) << c.activity;
        app_.stepSeconds(2.5f);
        EXPECT_EQ(scene->getPosition().x, 0) << "the shake ends where it began";
        app_.director().reset();
    }
}

// A name missing on one side counts as 0 there: a chopper held before and absent after gives -1.
// Unchanged items are left out. Size decides the order whatever the sign, so hide +2 precedes deer
// -1, and equal sizes, like deer and flake, follow in name order.
TEST(ResultChanges, FoodFirstThenTheLargestChangesUpToTheLimit) {
    using Held = UIActivity::Held;
    using Changes = std::vector<std::pair<std::string, int>>;
    struct Case {
        Held before, after;
        size_t limit;
        Changes expected;
    };
    const Case cases[] = {
        {{5, {{"stone", 2}}}, {5, {{"stone", 2}}}, 4, {}},
        {{5, {{"stone", 2}}}, {6, {{"stone", 4}}}, 4, {{"food", 1}, {"stone", 2}}},
        {{9, {{"deer", 1}, {"flake", 2}}},
         {16, {{"deer", 0}, {"flake", 1}, {"hide", 2}}},
         4,
         {{"food", 7}, {"hide", 2}, {"deer", -1}, {"flake", -1}}},
        {{3, {}}, {3, {{"stone", 150}, {"wood", 1}}}, 1, {{"stone", 150}}},
        {{3, {{"chopper", 1}}}, {1, {}}, 4, {{"food", -2}, {"chopper", -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIActivity::changes(c.before, c.after, c.limit), c.expected) << c.after.food;
    }
}

// The expected changes are worked out from what is held before and after the run, not written
// down, so the test follows the fixture's numbers. The pops must be the scene's children in that
// same order.
TEST_F(ActivitySceneTest, AFullHoldPopsEveryChangeThatFliesIntoItsCounter) {
    UIActivity* scene = open<Veyrun::UIGather>();
    const UIActivity::Held before = UIActivity::heldNow();
    press(scene);
    ticks(26);
    release(scene);
    app_.step(2);
    const auto expected = UIActivity::changes(before, UIActivity::heldNow(), 4);
    ASSERT_FALSE(expected.empty()) << "gathering changes what the group holds";
    std::vector<Veyrun::ResultPop*> pops;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* pop = dynamic_cast<Veyrun::ResultPop*>(child)) {
            pops.push_back(pop);
        }
    }
    ASSERT_EQ(pops.size(), expected.size());
    engine::Node* count = hud(scene, "foodBar")->getChildByName("foodCount");
    ASSERT_NE(count, nullptr);
    // The pops are children of the scene and the counter is deep in the hud, so its middle goes
    // through world space into the scene's coordinates before distances are measured.
    const engine::Vec2 counter = scene->convertToNodeSpace(count->convertToWorldSpace(
        {0.5f * count->getContentSize().width, 0.5f * count->getContentSize().height}));
    Veyrun::ResultPop* food = nullptr;
    for (size_t i = 0; i < pops.size(); ++i) {
        EXPECT_EQ(pops[i]->getAmount(), expected[i].second) << expected[i].first;
        auto* figure = dynamic_cast<engine::Label*>(pops[i]->getChildByName("figure"));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->getString(), Veyrun::ResultPop::figure(expected[i].second));
        EXPECT_NE(pops[i]->getChildByName("icon"), nullptr) << expected[i].first;
        if (expected[i].first == "food") {
            food = pops[i];
        }
    }
    ASSERT_NE(food, nullptr) << "the page in view changes the food";
    app_.stepSeconds(Veyrun::ResultPop::kPopSeconds + Veyrun::ResultPop::kHoldSeconds);
    {
        // Large while it is read: the figure shows above the number role.
        auto* figure = dynamic_cast<engine::Label*>(food->getChildByName("figure"));
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*figure),
                  Veyrun::TypeScale::size(Veyrun::TypeRole::Number));
        // Measured once the pop has grown and been held, just as it sets off, so the next check is
        // relative to the whole way.
        const float start = food->getPosition().distance(counter);
        // Stops 0.05 s short of the flight's length, when less than a fifth of the way may be
        // left. The 0.1 s after it then carries the pop past its landing and into the counter's
        // bump.
        app_.stepSeconds(Veyrun::ResultPop::kFlightSeconds - 0.05f);
        EXPECT_LT(food->getPosition().distance(counter), 0.2f * start) << "flying to 9/12";
        app_.stepSeconds(0.1f);
        EXPECT_GT(count->getScale(), 1.05f) << "the counter bumps when the food lands";
    }
    app_.stepSeconds(1.0f);
    // The bump must be over by now, or repeated gains would leave the counter larger each time.
    EXPECT_FLOAT_EQ(count->getScale(), 1.0f);
    for (engine::Node* child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<Veyrun::ResultPop*>(child), nullptr) << "every pop has landed";
    }
}

// The costs node is built by hand with the icon names that ItemIcons gives for 7 stone, because
// the mark finds its place by those names.
TEST_F(ActivitySceneTest, AMissingCostSaysWhatIsHeldAndWhatIsNeeded) {
    auto* choice = Veyrun::UIChoiceMake::create();
    ASSERT_NE(choice, nullptr);
    auto* costs = engine::Node::create();
    choice->addChild(costs);
    for (const Veyrun::ItemIcons::Icon& icon : Veyrun::ItemIcons::layout("stone", 7)) {
        auto* sprite = engine::Sprite::create();
        sprite->setContentSize({100, 100});
        // Spacing the icons 40 apart gives each its own middle, so the position check below can
        // tell the first from the others.
        sprite->setPosition(40.0f * static_cast<float>(costs->getChildrenCount()), 0);
        costs->addChild(sprite, 0, icon.name);
    }
    const std::string name = Veyrun::UIChoice::haveNeedName("stone");
    struct Case {
        int available;
        const char* shown;  // nullptr: no mark
    };
    // All rows use the same costs node, so their order matters: 2 to 6 must rewrite the mark, 7
    // must remove it, -1 must bring it back counted as 0, and 9 must remove it again.
    for (const Case& c :
         {Case{2, "2/7"}, Case{6, "6/7"}, Case{7, nullptr}, Case{-1, "0/7"}, Case{9, nullptr}}) {
        choice->markHaveNeed(costs, "stone", 7, c.available);
        auto* mark = dynamic_cast<engine::Label*>(costs->getChildByName(name));
        if (!c.shown) {
            EXPECT_EQ(mark, nullptr) << c.available;
            continue;
        }
        ASSERT_NE(mark, nullptr) << c.available;
        EXPECT_EQ(mark->getString(), c.shown);
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*mark), Veyrun::TypeScale::kReadableFloor);
        const engine::Rect first =
            costs->getChildByName(Veyrun::ItemIcons::layout("stone", 7).front().name)
                ->getBoundingBox();
        EXPECT_FLOAT_EQ(mark->getPositionX(), first.getMidX()) << "over the first icon";
        EXPECT_GE(
            Veyrun::TypeScale::contrast(mark->getTextColor(), Veyrun::UIChoice::kMissingPlate),
            Veyrun::TypeScale::kContrastNormal);
        // getChildByName gives a single child, so a second mark left under the first would go
        // unnoticed without this count.
        int marks = 0;
        for (engine::Node* child : costs->getChildren()) {
            marks += child->getName() == name ? 1 : 0;
        }
        EXPECT_EQ(marks, 1) << "one mark however often the costs are checked";
    }
}

// The hold's progress here rises by 4 a tick from 0 at the first: 36 after 10 ticks and 52 after
// 14. With a step of 16 the copies leave at 16, 32 and 48, so two have flown in the first hold and
// all three in the second.
TEST_F(ActivitySceneTest, CostCopiesAreMadeOnceAndReused) {
    auto* scene = open<Veyrun::UIMake>();  // chopper: food_1, stone_2, stone_1; step 16
    press(scene);
    ticks(10);  // up to 36: two have flown
    EXPECT_EQ(scene->getFlyingCostCount(), 2u);
    std::vector<engine::Node*> first;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getName() == "food_1" || child->getName() == "stone_2") {
            first.push_back(child);
        }
    }
    ASSERT_EQ(first.size(), 2u);
    release(scene);
    ticks(10);
    press(scene);
    ticks(14);  // up to 52: all three
    EXPECT_EQ(scene->getFlyingCostCount(), 3u);
    // The second hold passes the first two marks again. The count of 3 and these unchanged parents
    // show that it made only the missing copy.
    for (engine::Node* copy : first) {
        EXPECT_EQ(copy->getParent(), scene) << "the same copy flies again";
    }
    release(scene);
    ticks(10);
    // The copies belong to the chopper's costs, so another choice must drop them all.
    pages(scene)->setCurrentPageIndex(1);
    app_.step(1);
    EXPECT_EQ(scene->getFlyingCostCount(), 0u);
}

// The food requirement is negative when the choice gives food: -7 is the deer cut with tools, -2
// the same deer without.
TEST_F(ActivitySceneTest, ButcheringModesAndPages) {
    auto* scene = open<Veyrun::UIButcher>();
    auto* panel = dynamic_cast<Veyrun::UIChoiceButcher*>(scene->getChoicePanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->getChoice(), "deer");
    engine::Node* deer = panel->findPage("deer");
    EXPECT_EQ(scene->getFoodRequirement(), -7);
    EXPECT_EQ(deer->getChildByName("emergencyResult")->getChildrenCount(), 3u);  // 2 food, 1 hide

    // A tap on the page's panel switches between tools and the emergency way, and the costs give
    // way to the emergency view. A second tap switches back.
    app_.tap(middleOf(deer->getChildByName("panel")));
    EXPECT_FALSE(panel->isUsingTools());
    EXPECT_EQ(scene->getFoodRequirement(), -2);
    EXPECT_TRUE(deer->getChildByName("emergency")->isVisible());
    EXPECT_FALSE(deer->getChildByName("costs")->isVisible());
    app_.tap(middleOf(deer->getChildByName("panel")));
    EXPECT_TRUE(panel->isUsingTools());
    EXPECT_EQ(scene->getFoodRequirement(), -7);

    // The only deer, with tools: its page leaves after the change texts.
    press(scene);
    ticks(26);
    release(scene);
    EXPECT_EQ(Group::getInstance().getPreys().at("deer"), 0);
    // The page stays while the texts are shown, so the panel is looked at only after 2 s. With the
    // deer gone, turtle becomes the choice.
    app_.stepSeconds(2.0f);
    EXPECT_EQ(panel->findPage("deer"), nullptr);
    EXPECT_EQ(scene->getChoice(), "turtle");
    EXPECT_FALSE(scene->choicePossible()) << "no chopper";
    // The emergency way needs no chopper, so the same turtle becomes possible with one tap.
    app_.tap(middleOf(panel->findPage("turtle")->getChildByName("panel")));
    EXPECT_TRUE(scene->choicePossible());
}

TEST_F(ActivitySceneTest, BareHandedButcheringSaysWhatItGaveAndSpentNoTool) {
    auto* scene = open<Veyrun::UIButcher>();
    auto* panel = dynamic_cast<Veyrun::UIChoiceButcher*>(scene->getChoicePanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->getChoice(), "deer");
    app_.tap(middleOf(panel->findPage("deer")->getChildByName("panel")));
    ASSERT_FALSE(panel->isUsingTools());
    const Group& group = Group::getInstance();
    // Kept to compare with afterwards; the group cannot hold more than its maximum food, so the
    // expected sum is capped at that.
    const int food = group.getFood();
    const int flakes = group.getTools().at("flake");
    press(scene);
    ticks(26);
    release(scene);
    // Bare hands: a third of the deer's 7 food (rounded half up: 2) and one hide, no flake.
    EXPECT_EQ(std::min(food + 2, group.getMaxFood()), group.getFood());
    EXPECT_EQ(group.getTools().at("flake"), flakes);
    bool texts = false;
    // Waits for the texts for up to 4 s, since they appear only after the food bar has finished.
    for (int i = 0; i < 40 && !texts; ++i) {
        app_.step(6);
        texts = scene->getChildByName("gainsText") && scene->getChildByName("lossesText");
    }
    ASSERT_TRUE(texts);
    EXPECT_EQ(scene->getGainsText(), "+2 FOOD\n+1 HIDE\n");
    // The deer itself is still spent, but no flake is named, unlike the loss text for cutting with
    // tools.
    EXPECT_EQ(scene->getLossesText(), "-1 DEER\n");
}

}  // namespace
