// The hunt planning scene and the hunting ground in process, on the fixture story: the herd
// words, the pages and the party's costs, the ground's nodes and messages, that it draws what
// the rule computes, a seed replaying it, the outcome back on the planning scene, herds hunted
// out leaving, and a hunt that eats the last food migrating once.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/activities/ActivityStaging.h"
#include "Classes/activities/HuntResultCard.h"
#include "Classes/activities/UIChoiceHunt.h"
#include "Classes/activities/UIHunt.h"
#include "Classes/activities/UIHuntScreen.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/extras/PageView.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/AssetOverlay.h"
#include "tests/support/ReadableText.h"

namespace {

using Veyrun::Group;
using Veyrun::UIChoiceHunt;
using Veyrun::UIHunt;
using Veyrun::UIHuntScreen;

// Holds on "run" are counted in these ticks. A full hold is 26 of them, 78 frames or 1.3 s, and
// shorter counts stop part way.
constexpr int kFramesPerTick = 3;  // 0.05 s at 60 frames a second

// Holds what each test needs: the overlaid assets, a headless app and a counter of migrations.
// GoogleTest builds a new object for each test, so members start fresh, while the singletons used
// in SetUp keep their state and have to be set up and cleared by hand.
class HuntSceneTest : public testing::Test {
protected:
    // The old asset root is kept before it is replaced, so that TearDown can put it back. The root
    // is switched before the story and its images are loaded.
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::UserData::getInstance().setHeightPercentage(1.0f);
        Veyrun::World::getInstance().load("huntFixture");
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::StoryImages::loadNow("antecessor", "huntFixture");
        Veyrun::UserData::getInstance().tutorialShown("hunt");
        // A stub stands in for the migration scene. It counts how often the destination is built,
        // which lets a test tell one migration from two. The callback captures this fixture, so it
        // must be cleared before the fixture goes.
        Veyrun::SceneRegistry::set(Veyrun::SceneRegistry::Destination::Migration, [this] {
            ++migrationScenes_;
            auto* scene = engine::Scene::create();
            scene->setName("migration");
            return scene;
        });
    }
    // The director is reset first, so the test's scenes are let go while the world is still
    // loaded. The registry comes next because its callback points at this object.
    void TearDown() override {
        app_.director().reset();
        Veyrun::SceneRegistry::clear();
        Veyrun::World::getInstance().clear();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // Opens the planning scene as the running scene and returns a plain pointer, good for as long
    // as the scene itself is kept. It stays usable while a hunting ground runs, since the ground
    // is popped to come back to it.
    UIHunt* openPlanning() {
        UIHunt* scene = UIHunt::createScene();
        scene->setBackground(Veyrun::activityBackground(""));
        app_.director().runWithScene(scene);
        app_.stepSeconds(1.0f);  // the panel and "run" have slid in
        return scene;
    }
    // Opens a ground directly, without the planning scene and its costs. Returns null when
    // createScene refuses the herd or the animal, and then the running scene is left as it was. A
    // single frame is stepped, so a test sees the ground before much has moved.
    UIHuntScreen* openGround(int herd, int hunters, const std::string& animal) {
        UIHuntScreen* ground = UIHuntScreen::createScene(herd, hunters, animal);
        if (ground) {
            app_.director().runWithScene(ground);
            app_.step(1);
        }
        return ground;
    }

    static engine::Vec2 middleOf(const engine::Node* node) {
        return engine::NodeFinder::centreInWorld(node);
    }
    static UIChoiceHunt* panel(UIHunt* scene) {
        return dynamic_cast<UIChoiceHunt*>(scene->getChoicePanel());
    }
    // Gives null once an animal's page has been removed, which the tests use to see that a page
    // has left.
    static engine::Node* page(UIHunt* scene, const std::string& animal) {
        return scene->getChoicePanel()->findPage(animal);
    }
    // Stricter than getChildByName: a node that exists but is transparent, such as "direction"
    // before the party stands, does not count as shown.
    static bool shown(const engine::Node* root, const std::string& path) {
        return engine::NodeFinder::find(root, path) != nullptr;
    }
    // Turns the page by index instead of by a swipe, then steps one frame before the caller reads
    // the choice. With all three herds present the order is bison 0, deer 1, horse 2.
    void showPage(UIHunt* scene, int index) {
        scene->getChoicePanel()->getPages()->setCurrentPageIndex(index);
        app_.step(1);
    }
    // One tap moves the party on by one step: 2, 3, 4, then 2 again. The page must still exist, as
    // its panel is looked up through it.
    void tapBoard(UIHunt* scene, const std::string& animal) {
        app_.tap(middleOf(page(scene, animal)->getChildByName("panel")));
        app_.step(1);
    }
    // Keeps a finger on "run" for 1.3 s, long enough to fill the ring, and then lifts it. Whether
    // the hunt sets out is left for the caller to check.
    void holdRun(UIHunt* scene) {
        engine::Vec2 run = middleOf(scene->getChildByName("hud")->getChildByName("run"));
        app_.touchBegan(run);
        app_.step(26 * kFramesPerTick);
        app_.touchEnded(run);
    }
    // Steps until the running scene is named `name`; false after `seconds`.
    bool stepUntilScene(const std::string& name, float seconds) {
        // Time here is simulated, one frame per round. The scene is looked at before stepping, so
        // one that is already running returns at once. The name alone is not enough: the
        // transition must have ended too, or taps that follow could fall into it.
        for (float t = 0; t < seconds; t += engine::HeadlessApp::kFrameTime) {
            engine::Scene* running = app_.runningScene();
            if (running && running->getName() == name && !app_.director().isInTransition()) {
                return true;
            }
            app_.step(1);
        }
        return false;
    }
    // Places the party across the band, springs the ambush and runs the hunt to its end.
    void playHunt(UIHuntScreen* ground, int hunters) {
        // Hunters are spread evenly: three of them stand at a quarter, a half and three quarters
        // of the width, at a tenth of the height, inside the band. The count must match the party
        // the ground was opened with, since the later tap springs the ambush only for a complete
        // party.
        const engine::Size size = ground->getContentSize();
        for (int i = 0; i < hunters; ++i) {
            app_.tap({size.width * (i + 1) / (hunters + 1), size.height * 0.1f});
        }
        // Gives the ambusher time to appear before the tap that springs the ambush.
        app_.stepSeconds(0.3f);
        app_.tap({size.width / 2, size.height / 2});
        // At most 600 rounds of 6 frames, which is 60 s of hunting. The loop can also end at that
        // limit, so callers assert isHuntOver() themselves.
        for (int i = 0; i < 600 && !ground->isHuntOver(); ++i) {
            app_.step(6);
        }
    }

    // Members are built in this order and destroyed in reverse, so the overlaid assets outlive the
    // app that reads them.
    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
    engine::HeadlessApp app_;
    std::string previousRoot_;
    int migrationScenes_ = 0;
};

// --- planning ---

TEST_F(HuntSceneTest, HerdWordsByCount) {
    struct Case {
        int count;
        const char* word;
    };
    // Both ends of each band are listed, 2 and 4, 5 and 6, 7 and 9, so a limit moved by one fails.
    // Ten and twenty stand for the top band, and zero and one have no word.
    for (const Case& c : {Case{0, ""}, Case{1, ""}, Case{2, "smallHerd"}, Case{4, "smallHerd"},
                          Case{5, "midHerd"}, Case{6, "midHerd"}, Case{7, "largeHerd"},
                          Case{9, "largeHerd"}, Case{10, "hugeHerd"}, Case{20, "hugeHerd"}}) {
        EXPECT_EQ(UIChoiceHunt::herdSizeWord(c.count), c.word) << c.count;
    }
    // Expected texts are put together from the same translation keys, so the test checks which
    // keys are joined and in what order, not their wording.
    auto base = [](const std::string& key) { return Veyrun::Translation::create(key, "base"); };
    EXPECT_EQ(UIChoiceHunt::herdDescription("deer", 1), base("deer")) << "singular, no word";
    EXPECT_EQ(UIChoiceHunt::herdDescription("deer", 2),
              base("smallHerd") + " " + base("deer_plural"));
    EXPECT_EQ(UIChoiceHunt::herdDescription("bison", 10),
              base("hugeHerd") + " " + base("bison_plural"));
    // The rhino is named only in its own story.
    EXPECT_EQ(UIChoiceHunt::herdDescription("woollyRhino", 9),
              base("largeHerd") + " " + base("woollyRhino_plural"));
    // In this story the name replaces both the herd word and the plural, so nine animals and one
    // animal read the same.
    Veyrun::World::getInstance().load("neanderthal2");
    EXPECT_EQ(UIChoiceHunt::herdDescription("woollyRhino", 9), base("mightySerkos"));
    EXPECT_EQ(UIChoiceHunt::herdDescription("woollyRhino", 1), base("mightySerkos"));
}

TEST_F(HuntSceneTest, OnePagePerHerdWithAnimalsInAnimalOrder) {
    // The herd is emptied before the scene opens, so the horse should get no page at all and two
    // are left.
    Group::getInstance().getCurrentCamp()->setHerd("horse", 0);
    UIHunt* scene = openPlanning();
    const auto& pages = scene->getChoicePanel()->getPages()->getPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->getName(), "bison");
    EXPECT_EQ(pages[1]->getName(), "deer");
    EXPECT_EQ(scene->getChoice(), "bison");
    // The description is found by its text among the page's labels. Ten is the size of the bison
    // herd, so the expected words are those for a huge herd.
    bool described = false;
    for (engine::Node* child : pages[0]->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            described |= label->getString() == UIChoiceHunt::herdDescription("bison", 10);
        }
    }
    EXPECT_TRUE(described);
    // Party costs: bison 2 food and 1 spear per hunter.
    for (int party = 2; party <= 4; ++party) {
        engine::Node* costs = pages[0]->getChildByName("costs_" + std::to_string(party));
        ASSERT_NE(costs, nullptr);
        EXPECT_NE(costs->getChildByName("food_" + std::to_string(2 * party)), nullptr);
        EXPECT_NE(costs->getChildByName("spear_" + std::to_string(party)), nullptr);
        EXPECT_EQ(costs->getChildByName("spear_" + std::to_string(party + 1)), nullptr);
    }
    // The row holds four children even while the party is two. The test of board touches reads
    // which of them are visible.
    EXPECT_EQ(pages[0]->getChildByName("size")->getChildrenCount(), 4u);
}

TEST_F(HuntSceneTest, BoardTouchesCycleThePartyAndItsCosts) {
    UIHunt* scene = openPlanning();
    engine::Node* bison = page(scene, "bison");
    struct Step {
        int party;
        bool possible;  // three spears held: a party of four cannot set out
    };
    // Each entry is the state after one more tap, starting from a party of two, so the list also
    // covers the wrap from four back to two.
    const Step steps[] = {{3, true}, {4, false}, {2, true}, {3, true}};
    EXPECT_EQ(scene->getNumHunters(), 2);
    EXPECT_EQ(scene->getChoiceRequirementsNode(), bison->getChildByName("costs_2"));
    for (const Step& step : steps) {
        // Some costs have flown into "run" for the old party.
        engine::Vec2 run = middleOf(scene->getChildByName("hud")->getChildByName("run"));
        app_.touchBegan(run);
        // Twelve ticks are 0.6 s, well short of the 26 of a full hold: costs start to fly but the
        // hunt does not set out.
        app_.step(12 * kFramesPerTick);
        app_.touchEnded(run);
        app_.step(1);
        // The party here is still the one before the tap. In the third round that is the party of
        // four, which cannot set out, so no flying costs are asked for.
        if (scene->choicePossible()) {
            EXPECT_GT(scene->getFlyingCostCount(), 0u);
        }
        tapBoard(scene, "bison");
        EXPECT_EQ(scene->getNumHunters(), step.party);
        EXPECT_EQ(scene->getFlyingCostCount(), 0u) << "the old party's icons are gone";
        EXPECT_EQ(scene->getFoodRequirement(), 2 * step.party);
        EXPECT_EQ(scene->choicePossible(), step.possible) << step.party;
        // Exactly one costs node is visible, the one for the chosen party, while the hunter
        // pictures add up. For a party of 3, hunter_2 and hunter_3 show and hunter_4 is hidden.
        for (int party = 2; party <= 4; ++party) {
            const std::string costs = "costs_" + std::to_string(party);
            EXPECT_EQ(bison->getChildByName(costs)->isVisible(), party == step.party);
            EXPECT_EQ(bison->getChildByName("size")
                          ->getChildByName("hunter_" + std::to_string(party))
                          ->isVisible(),
                      party <= step.party);
        }
        EXPECT_EQ(scene->getChoiceRequirementsNode(),
                  bison->getChildByName("costs_" + std::to_string(step.party)));
        // Lets running animations settle, so the next round's hold starts from a quiet scene.
        app_.stepSeconds(1.0f);
    }
    // A missing spear blinks again when the party of four comes back.
    tapBoard(scene, "bison");
    // The last step left the party at three, so one more tap makes four. Four spears are needed
    // and three are held, and the test looks for the blink on spear_1.
    ASSERT_EQ(scene->getNumHunters(), 4);
    engine::Node* missing = bison->getChildByName("costs_4")->getChildByName("spear_1");
    EXPECT_GT(missing->getNumberOfRunningActions(), 0u);
}

TEST_F(HuntSceneTest, AHuntTakesTheHerdAndItsPageLeavesAfterTheOutcome) {
    // There may be no recording, so both uses below are guarded and the music check is skipped
    // without one.
    auto* recording = engine::AudioPlayer::getInstance().getRecording();
    UIHunt* scene = openPlanning();
    showPage(scene, 1);
    ASSERT_EQ(scene->getChoice(), "deer");
    tapBoard(scene, "deer");  // three hunters
    Group& group = Group::getInstance();
    const int food = group.getFood();
    holdRun(scene);
    // Deer cost one food and one flake per hunter, so a party of three spends three of each. Both
    // are read before the ground opens, which shows that the cost is paid at departure and not on
    // return.
    EXPECT_EQ(group.getFood(), food - 3) << "the party is equipped when it sets out";
    EXPECT_EQ(group.getTools().at("flake"), 1);
    EXPECT_TRUE(scene->isReturningFromHunt());
    ASSERT_TRUE(stepUntilScene("huntScreen", 2));
    auto* ground = dynamic_cast<UIHuntScreen*>(app_.runningScene());
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getPreyCount(), 2u);
    if (recording) {
        // Earlier calls are dropped, so the music has to be asked for in the 1.1 s that follow,
        // with the ground already running.
        recording->clear();
    }
    app_.stepSeconds(1.1f);
    if (recording) {
        bool music = false;
        for (const auto& call : recording->calls()) {
            music |= call.path.find("audio/music/lacaza") != std::string::npos;
        }
        EXPECT_TRUE(music) << "the hunt music plays";
    }
    // Three hunters, the party chosen by the tap on the board.
    playHunt(ground, 3);
    ASSERT_TRUE(ground->isHuntOver());
    // The catch is booked as soon as the hunt is over, before the player leaves the ground: two
    // deer in the inventory, none in the camp and two as the last hunted count.
    EXPECT_EQ(group.getInventoryItem("prey", "deer"), 2);
    EXPECT_EQ(group.getCurrentCamp()->getNumAnimals("deer"), 0);
    EXPECT_EQ(group.getLastHunted(), 2);

    // Many touches at the end pop the ground once.
    for (int i = 0; i < 4; ++i) {
        app_.tap({540, 960});
    }
    ASSERT_TRUE(stepUntilScene("hunt", 1));
    EXPECT_EQ(app_.runningScene(), scene);
    // The return plays out in stages. After 1.5 s the gains and losses are written and the scene
    // no longer counts as returning, and a second later the emptied herd's page is gone.
    app_.stepSeconds(1.5f);
    EXPECT_EQ(scene->getGainsText(), "2 " + Veyrun::Translation::create("deer_plural", "base"));
    EXPECT_EQ(scene->getLossesText(), "-3 FOOD\n-3 FLAKE\n");
    // The static helper must give the same text as the one built up on the scene.
    EXPECT_EQ(scene->getLossesText(), UIHunt::lossesText("deer", 3));
    EXPECT_FALSE(scene->isReturningFromHunt());
    app_.stepSeconds(1.0f);
    EXPECT_EQ(page(scene, "deer"), nullptr);
    EXPECT_EQ(scene->getChoice(), "horse") << "the next page is the choice";
    // Touches must be back on at the end of the whole return, or the planning scene could no
    // longer be used.
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher().isEnabled());
}

TEST_F(HuntSceneTest, AHuntThatTakesNothingSaysSo) {
    UIHunt* scene = openPlanning();
    showPage(scene, 2);
    ASSERT_EQ(scene->getChoice(), "horse");
    holdRun(scene);
    ASSERT_TRUE(stepUntilScene("huntScreen", 2));
    auto* ground = dynamic_cast<UIHuntScreen*>(app_.runningScene());
    playHunt(ground, 2);
    // A hunt can be over with nothing taken. The gains then read as the failure text instead of a
    // count, and the page stays because the herd was not emptied.
    ASSERT_TRUE(ground->isHuntOver());
    app_.tap({540, 960});
    ASSERT_TRUE(stepUntilScene("hunt", 1));
    app_.stepSeconds(1.5f);
    EXPECT_EQ(scene->getGainsText(), Veyrun::Translation::create("huntFail", "base"));
    EXPECT_EQ(scene->getLossesText(), "") << "horses cost nothing";
    app_.stepSeconds(1.0f);
    EXPECT_NE(page(scene, "horse"), nullptr) << "the herd is still there";
}

// The planning scene, counting the food checks that follow a change of food.
class CountingHunt : public UIHunt {
public:
    // Counts and then hands over to the base version, so the scene still behaves as UIHunt does,
    // migration included.
    void updateFoodBarDone() override {
        ++foodChecks;
        UIHunt::updateFoodBarDone();
    }
    int foodChecks = 0;
};

TEST_F(HuntSceneTest, TheReturnChecksTheFoodOnceAndMigratesOnceWhenItRanOut) {
    struct Case {
        int food;  // two hunters after deer eat two
        int migrations;
    };
    // With 2 food the party eats the last of it, 2 - 2 = 0, and a migration follows. With 5 there
    // are 3 left and none does.
    for (const Case& c : {Case{2, 1}, Case{5, 0}}) {
        // Each round reloads the story and resets the counter, as the round before has spent food
        // and hunted the deer.
        Veyrun::World::getInstance().load("huntFixture");
        migrationScenes_ = 0;
        Group& group = Group::getInstance();
        // Food is set before the scene opens, because opening already runs one food check, and
        // that check must not find the store empty.
        group.setFood(c.food);
        // Kept to read its count after the migration has replaced it.
        engine::RefPtr<CountingHunt> scene(engine::createObject<CountingHunt>());
        // The scene is made through createObject to get the subclass, so the steps of openPlanning
        // are repeated here by hand.
        scene->setBackground(Veyrun::activityBackground(""));
        app_.director().runWithScene(scene.get());
        app_.stepSeconds(1.0f);
        ASSERT_EQ(scene->foodChecks, 1) << "the opening's check";
        showPage(scene.get(), 1);
        holdRun(scene.get());
        ASSERT_EQ(group.getFood(), c.food - 2);
        ASSERT_TRUE(stepUntilScene("huntScreen", 2));
        playHunt(dynamic_cast<UIHuntScreen*>(app_.runningScene()), 2);
        app_.tap({540, 960});
        ASSERT_TRUE(stepUntilScene("hunt", 1));
        // Read after the return to the planning scene but before the outcome has played out, so
        // the difference below belongs to the migration. One migration adds 4 bones, so a second
        // would show as 8.
        const int bone = group.getInventoryItem("resource", "bone");
        app_.stepSeconds(4.0f);
        // Two checks in all: one from the opening and one from the return, even though both food
        // and prey may have changed.
        EXPECT_EQ(scene->foodChecks, 2) << "food " << c.food;
        EXPECT_EQ(migrationScenes_, c.migrations) << "food " << c.food;
        EXPECT_EQ(group.getInventoryItem("resource", "bone"), bone + 4 * c.migrations)
            << "one migration's bones";
        app_.director().reset();
    }
}

TEST_F(HuntSceneTest, ABoardTouchDuringAPagesExitRemovesItOnce) {
    UIHunt* scene = openPlanning();
    engine::Node* bison = page(scene, "bison");
    // Position and height are taken before the page starts to move, to measure the slide against
    // them later.
    const float start = bison->getPositionY();
    const float height = bison->getChildByName("panel")->getBoundingBox().size.height;
    Group::getInstance().getCurrentCamp()->setHerd("bison", 0);
    scene->updateOptions();  // the bison page starts sliding away
    // Six frames are 0.1 s, so the page is still on its way out when it is tapped.
    app_.step(6);
    tapBoard(scene, "bison");  // refused: the page is leaving
    EXPECT_EQ(scene->getNumHunters(), 2);
    // The leaving bison page still takes up index 0, so deer is at index 1 here and moves to 0
    // once the removal is done.
    showPage(scene, 1);
    tapBoard(scene, "deer");  // refreshes every page, the leaving one too
    EXPECT_EQ(scene->getNumHunters(), 3);
    EXPECT_EQ(bison->getNumberOfRunningActions(), 1u) << "one removal under way, not two";
    app_.step(12);
    // One slide carries the page at most its panel's height, with one unit allowed for rounding.
    // Two slides running together could carry it further.
    EXPECT_LE(bison->getPositionY() - start, height + 1);
    app_.stepSeconds(1.0f);
    const auto& pages = scene->getChoicePanel()->getPages()->getPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->getName(), "deer");
    EXPECT_EQ(pages[1]->getName(), "horse");
}

TEST_F(HuntSceneTest, APartyLargerThanTheToolsIsRefusedAtAFullRing) {
    UIHunt* scene = openPlanning();
    Group& group = Group::getInstance();
    tapBoard(scene, "bison");  // three hunters, three spears: possible
    engine::Vec2 run = middleOf(scene->getChildByName("hud")->getChildByName("run"));
    app_.touchBegan(run);
    // The 26 ticks of a full hold are split into 10 and 16, so the spears change while the ring is
    // filling. The requirement therefore has to be checked again when the ring is full, not just
    // when the finger goes down.
    app_.step(10 * kFramesPerTick);
    group.setTool("spear", 2);  // spent during the hold
    app_.step(16 * kFramesPerTick);
    app_.touchEnded(run);
    app_.step(1);
    EXPECT_FALSE(scene->isReturningFromHunt());
    // A refusal must leave everything as it was: no food spent, no spear taken and touches still
    // on.
    EXPECT_EQ(group.getFood(), 10);
    EXPECT_EQ(group.getTools().at("spear"), 2);
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher().isEnabled());
}

TEST_F(HuntSceneTest, APartyChangedDuringTheHoldIsTheOneThatSetsOut) {
    struct Case {
        int boardTaps;  // by a second finger while the first holds "run"
        bool setsOut;   // three spears held: four hunters cannot go
        int food;
    };
    // The party starts at two. One tap makes three, which spend 3 * 2 = 6 of the 10 food. Two taps
    // make four, which three spears cannot equip, so all 10 food stay.
    for (const Case& c : {Case{1, true, 10 - 3 * 2}, Case{2, false, 10}}) {
        // Reloaded for each round, since the first one spends food and spears.
        Veyrun::World::getInstance().load("huntFixture");
        UIHunt* scene = openPlanning();
        ASSERT_EQ(scene->getChoice(), "bison");
        engine::Vec2 run = middleOf(scene->getChildByName("hud")->getChildByName("run"));
        const engine::Vec2 board = middleOf(page(scene, "bison")->getChildByName("panel"));
        app_.touchBegan(run);
        app_.step(10 * kFramesPerTick);
        for (int i = 0; i < c.boardTaps; ++i) {
            // The second argument is the finger's number. It differs from the one on "run", so the
            // hold goes on while the board is tapped.
            app_.tap(board, 1);
        }
        app_.step(16 * kFramesPerTick);
        app_.touchEnded(run);
        app_.step(1);
        EXPECT_EQ(scene->getNumHunters(), 2 + c.boardTaps);
        EXPECT_EQ(scene->isReturningFromHunt(), c.setsOut) << c.boardTaps;
        EXPECT_EQ(Group::getInstance().getFood(), c.food) << c.boardTaps;
        app_.director().reset();
    }
}

// --- the hunting ground ---

TEST_F(HuntSceneTest, GroundNodesAndDeployment) {
    UIHuntScreen* ground = openGround(9, 3, "bison");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getName(), "huntScreen");
    for (const char* name : {"deployment", "panel", "message"}) {
        EXPECT_TRUE(shown(ground, name)) << name;
    }
    // The node exists from the start and is merely not visible, which is why it is looked up in
    // two ways.
    EXPECT_NE(ground->getChildByName("direction"), nullptr);
    EXPECT_FALSE(shown(ground, "direction")) << "transparent until the party stands";
    ASSERT_EQ(ground->getPreyCount(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(shown(ground, "sprite" + std::to_string(i)));
    }
    // Sprites are numbered from zero, so nine animals end at sprite8.
    EXPECT_EQ(ground->getChildByName("sprite9"), nullptr);
    // Looks the label up again at each call, so it gives the message of that moment.
    auto message = [ground] {
        return dynamic_cast<engine::Label*>(ground->findDescendantByName("message"))->getString();
    };
    auto base = [](const std::string& key) { return Veyrun::Translation::create(key, "base"); };
    EXPECT_EQ(message(), base("deployHunt"));

    app_.tap({540, 1500});  // above the band: a tap sound only
    EXPECT_EQ(ground->getHunterCount(), 0u);
    app_.tap({200, 100});
    // Hunters are numbered downwards as they are placed: of three, the first is hunter2 and the
    // last hunter0.
    EXPECT_TRUE(shown(ground, "hunter2"));
    EXPECT_EQ(message(), base("remainDeploy") + " 2 " + base("hunters"));
    app_.tap({540, 100});
    EXPECT_TRUE(shown(ground, "hunter1"));
    // One hunter left, in the singular.
    EXPECT_EQ(message(), base("remainDeploy") + " 1 " + base("hunters_one"));
    app_.tap({880, 100});
    EXPECT_TRUE(shown(ground, "hunter0"));
    EXPECT_EQ(message(), base("touchAmbush"));
    app_.stepSeconds(0.3f);
    EXPECT_TRUE(shown(ground, "direction"));
    // The ambusher sweeps for ever.
    const float x = ground->getChildByName("direction")->getPositionX();
    app_.stepSeconds(0.5f);
    EXPECT_NE(ground->getChildByName("direction")->getPositionX(), x);
    // The same point was refused as a place for a hunter earlier. With the whole party standing, a
    // tap there springs the ambush.
    app_.tap({540, 1500});
    EXPECT_EQ(message(), base("huntStarted"));
    EXPECT_TRUE(ground->getGround()->isSprung());
    // Touches are off while the hunt runs and must come back at its end, or the tap that leaves
    // the ground would not arrive.
    EXPECT_FALSE(engine::Director::getInstance().getTouchDispatcher().isEnabled());
    for (int i = 0; i < 600 && !ground->isHuntOver(); ++i) {
        app_.step(6);
    }
    ASSERT_TRUE(ground->isHuntOver());
    EXPECT_EQ(message(), base("continueTap"));
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher().isEnabled());
    EXPECT_EQ(Group::getInstance().getInventoryItem("prey", "bison"),
              ground->getGround()->getTakenCount());
}

TEST_F(HuntSceneTest, TheGroundDrawsWhatTheRuleComputes) {
    // The reach and slowing of a shipped story, so the herd runs for a while.
    Group::getInstance().setDistHunting(0.05f);
    Group::getInstance().setEffectHunter(0.85f);
    // Seeded before the ground is made, because the herd's places are drawn at random when it
    // opens.
    engine::Random::seed(17);
    UIHuntScreen* ground = openGround(6, 2, "bison");
    ASSERT_NE(ground, nullptr);
    // A reference into the ground, valid for as long as the ground lives.
    const Veyrun::HuntGround& rule = *ground->getGround();
    auto frame = [](const std::string& name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    };
    app_.tap({300, 100});
    app_.tap({780, 100});
    app_.stepSeconds(0.3f);
    app_.tap({540, 1500});
    // Steps driven one at a time: once a step's 0.1 s moves have run, every sprite still in the
    // hunt stands where the rule put it, and every hunter shows its engaged picture.
    ground->unschedule("updateHunt");
    int engagedSeen = 0;
    for (int step = 0; step < 200 && !ground->isHuntOver(); ++step) {
        ground->updateHunt(0.1f);
        // Seven frames are about 0.117 s, a little more than the 0.1 s moves, so each move has
        // ended before positions are compared. Six frames would come out at just 0.1 s.
        app_.step(7);
        for (size_t i = 0; i < ground->getPreyCount(); ++i) {
            // A taken animal is on its way to its trophy place and no longer follows the rule's
            // position.
            if (rule.isTaken(int(i))) {
                continue;
            }
            const Veyrun::HuntGround::Point p = rule.getAnimalPosition(int(i));
            EXPECT_NEAR(ground->getPrey(i)->getPositionX(), p.x, 0.01f) << i << " at " << step;
            EXPECT_NEAR(ground->getPrey(i)->getPositionY(), p.y, 0.01f) << i << " at " << step;
        }
        for (size_t j = 0; j < ground->getHunterCount(); ++j) {
            const Veyrun::HuntGround::Point p = rule.getHunterPosition(int(j));
            EXPECT_NEAR(ground->getHunter(j)->getPositionX(), p.x, 0.01f);
            EXPECT_NEAR(ground->getHunter(j)->getPositionY(), p.y, 0.01f);
            engagedSeen += rule.isEngaged(int(j)) ? 1 : 0;
            EXPECT_EQ(
                ground->getHunter(j)->getSpriteFrame(),
                frame(rule.isEngaged(int(j)) ? "hunter2_antecessor.png" : "hunter1_antecessor.png"))
                << "hunter " << j << " at " << step;
        }
    }
    EXPECT_TRUE(ground->isHuntOver());
    // Makes sure that the engaged picture was really compared at least once; without it the loop
    // could pass with idle hunters alone.
    EXPECT_GT(engagedSeen, 0);
    EXPECT_EQ(Group::getInstance().getInventoryItem("prey", "bison"), rule.getTakenCount());
}

TEST_F(HuntSceneTest, ASeedReplaysTheSameHunt) {
    auto record = [this](uint32_t seed) {
        // The seed comes before the story is loaded and the ground is opened, so whatever those
        // draw is repeated too.
        engine::Random::seed(seed);
        Veyrun::World::getInstance().load("huntFixture");
        Veyrun::UserData::getInstance().newMigration();
        UIHuntScreen* ground = openGround(8, 2, "bison");
        std::vector<float> trace;
        app_.tap({300, 100});
        app_.tap({780, 100});
        app_.stepSeconds(0.5f);
        app_.tap({540, 1500});
        for (int step = 0; step < 300 && !ground->isHuntOver(); ++step) {
            app_.step(6);
            for (size_t i = 0; i < ground->getPreyCount(); ++i) {
                trace.push_back(ground->getPrey(i)->getPositionX());
                trace.push_back(ground->getPrey(i)->getPositionY());
            }
        }
        // The catch goes in last, so two runs must agree on their outcome as well as on their
        // paths.
        trace.push_back(static_cast<float>(ground->getGround()->getTakenCount()));
        app_.director().reset();
        return trace;
    };
    const std::vector<float> first = record(99);
    // Eight animals give 16 numbers per sample, and the catch adds one. More than 16 means that at
    // least one full sample was taken, so the comparison is not between empty runs.
    ASSERT_GT(first.size(), 16u);
    // Compared exactly, with no tolerance: the same seed and the same frames must give the very
    // same floats.
    EXPECT_EQ(record(99), first);
    EXPECT_NE(record(100), first) << "the herd stands where the seed puts it";
}

TEST_F(HuntSceneTest, TakenAnimalsBecomeTrophiesInColumnsFromTheTopRight) {
    UIHuntScreen* ground = openGround(9, 3, "bison");
    const engine::Size size = ground->getContentSize();
    const engine::Vec2 first = ground->getTrophySlot();
    const engine::Size box = ground->getPrey(0)->getBoundingBox().size;
    // Trophies are drawn at scale 1.5, and half of 1.5 is 0.75. A picture as large as the living
    // animal's, centred here, therefore ends at 99% of the width, and the same holds for the
    // height.
    EXPECT_FLOAT_EQ(first.x, 0.99f * size.width - 0.75f * box.width);
    EXPECT_FLOAT_EQ(first.y, 0.99f * size.height - 0.75f * box.height);
    playHunt(ground, 3);
    ASSERT_TRUE(ground->isHuntOver());
    // Time for the last trophies to reach their places and the dust to go.
    app_.stepSeconds(3.0f);
    const int taken = ground->getGround()->getTakenCount();
    ASSERT_GT(taken, 2);
    int laid = 0;
    for (size_t i = 0; i < ground->getPreyCount(); ++i) {
        engine::Sprite* prey = ground->getPrey(i);
        if (!ground->getGround()->isTaken(int(i))) {
            continue;
        }
        ++laid;
        EXPECT_EQ(prey->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName("killed_bison.png"));
        EXPECT_FLOAT_EQ(prey->getScale(), 1.5f);
        EXPECT_GT(prey->getPositionX(), 0.5f * size.width) << "laid on the right";
        EXPECT_GT(prey->getPositionY(), 0) << "laid on the screen";
        EXPECT_EQ(ground->getChildByName("cloud" + std::to_string(i)), nullptr) << "dust gone";
    }
    EXPECT_EQ(laid, taken);
    // The next free place has moved left of the first one, which happens when a column is full and
    // another is begun.
    EXPECT_LT(ground->getTrophySlot().x, first.x) << "nine bison fill more than one column";
}

TEST_F(HuntSceneTest, TheGroundEndsOnACardOfWhatWasCaughtAndWhatEscaped) {
    struct Case {
        int herd;
        int hunters;
        float reach;  // the group's hunting reach: 0 takes nothing
    };
    for (const Case& c : {Case{9, 3, 0.2f}, Case{5, 1, 0.0f}}) {
        // The reach is set before the ground opens. With 0.2 the party must catch something and
        // with 0 nothing, so the card is seen with a catch and with an empty caught row.
        Group::getInstance().setDistHunting(c.reach);
        UIHuntScreen* ground = openGround(c.herd, c.hunters, "bison");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->getChildByName("resultCard"), nullptr) << "no card before the end";
        playHunt(ground, c.hunters);
        ASSERT_TRUE(ground->isHuntOver());
        app_.stepSeconds(2.0f);
        const int caught = ground->getGround()->getTakenCount();
        const int escaped = c.herd - caught;
        if (c.reach == 0.0f) {
            EXPECT_EQ(caught, 0);
        } else {
            ASSERT_GT(caught, 0);
        }
        auto* card = dynamic_cast<Veyrun::HuntResultCard*>(ground->getChildByName("resultCard"));
        ASSERT_NE(card, nullptr) << c.herd;
        EXPECT_TRUE(shown(ground, "resultCard"));
        EXPECT_EQ(card->getCaught(), caught);
        EXPECT_EQ(card->getEscaped(), escaped);
        // A missing label gives "(none)", so the comparison fails with a readable text instead of
        // reading through null.
        auto text = [card](const char* name) {
            auto* label = dynamic_cast<engine::Label*>(card->findDescendantByName(name));
            return label ? label->getString() : std::string("(none)");
        };
        const std::string none = Veyrun::Translation::create("huntNone", "base");
        EXPECT_EQ(text("caughtText"),
                  caught ? Veyrun::HuntResultCard::countText("bison", caught) : none);
        EXPECT_EQ(text("escapedText"),
                  escaped ? Veyrun::HuntResultCard::countText("bison", escaped) : none);
        EXPECT_EQ(text("continueLabel"), Veyrun::Translation::create("huntContinue", "base"));
        const auto icons = [card](const char* row) {
            return card->findDescendantByName(row)->getChildren().size();
        };
        // The rows of icons stop at this limit, while the texts still give the full count.
        const size_t max = Veyrun::HuntResultCard::kMaxIcons;
        EXPECT_EQ(icons("caughtIcons"), std::min<size_t>(size_t(caught), max));
        EXPECT_EQ(icons("escapedIcons"), std::min<size_t>(size_t(escaped), max));
        // The card and every picture on it lie on the screen.
        const engine::Rect screen{{0, 0}, ground->getContentSize()};
        const engine::Rect box = card->getBoundingBox();
        // The box is upright, so two opposite corners on the screen mean that all of it is.
        EXPECT_TRUE(screen.containsPoint(box.origin) &&
                    screen.containsPoint({box.getMaxX(), box.getMaxY()}))
            << box.origin.x << "," << box.origin.y << " " << box.size.width << "x"
            << box.size.height;
        for (const char* row : {"caughtIcons", "escapedIcons"}) {
            for (engine::Node* icon : card->findDescendantByName(row)->getChildren()) {
                // An icon's box is in its row's coordinates, so it is held against 0 and the row's
                // width, not against the screen.
                const engine::Rect r = icon->getBoundingBox();
                EXPECT_GE(r.origin.x, 0) << row;
                EXPECT_LE(r.getMaxX(), card->findDescendantByName(row)->getContentSize().width)
                    << row;
            }
        }
        // The first entry is read only when the check fails, and then the list has at least one.
        EXPECT_TRUE(test::unreadableLabels(*card).empty()) << test::unreadableLabels(*card)[0];
        // Every text keeps its contrast: on the card's plate over any field, on the lit button.
        const engine::Node* plate = card->getChildByName("plate");
        ASSERT_NE(plate, nullptr);
        // The plate's opacity goes in as alpha, because the field behind shows through and the
        // worst case has to be judged with it.
        const engine::Color4B cardPlate{plate->getColor().r, plate->getColor().g,
                                        plate->getColor().b, plate->getOpacity()};
        for (const char* name :
             {"heading", "caughtTitle", "caughtText", "escapedTitle", "escapedText"}) {
            auto* label = dynamic_cast<engine::Label*>(card->findDescendantByName(name));
            ASSERT_NE(label, nullptr) << name;
            // The contrast asked for depends on the size the text has on the screen, so it is
            // worked out for each label.
            EXPECT_GE(Veyrun::TypeScale::worstContrastOnPlate(label->getTextColor(), cardPlate),
                      Veyrun::TypeScale::requiredContrast(Veyrun::TypeScale::onScreenSize(*label)))
                << name;
        }
        const engine::Node* button = card->findDescendantByName("continue");
        auto* label = dynamic_cast<engine::Label*>(button->getChildByName("continueLabel"));
        ASSERT_NE(label, nullptr);
        // The button is taken as opaque, with alpha 255, so its own colour alone is the
        // background.
        EXPECT_GE(Veyrun::TypeScale::contrast(
                      label->getTextColor(),
                      {button->getColor().r, button->getColor().g, button->getColor().b, 255}),
                  Veyrun::TypeScale::kContrastNormal);
        // The continue button's own place leaves.
        app_.tap(middleOf(card->findDescendantByName("continue")));
        EXPECT_TRUE(ground->isLeaving());
        app_.director().reset();
    }
}

TEST_F(HuntSceneTest, NoGroundForAnEmptyHerdOrAnUnknownAnimal) {
    // Must exist before the calls below, as it is what their messages are read from.
    engine::LogCapture log;
    // Both refusals give null and a logged error naming the animal, so a caller has to check the
    // result before running the scene.
    EXPECT_EQ(UIHuntScreen::createScene(0, 2, "deer"), nullptr);
    EXPECT_TRUE(
        log.contains("UIHuntScreen::createScene - error, no animal to hunt in the herd of deer"));
    EXPECT_EQ(UIHuntScreen::createScene(3, 2, "unicorn"), nullptr);
    EXPECT_TRUE(
        log.contains("UIHuntScreen::createScene - error, animal unicorn is not in the story"));
    // A herd of one: one cluster, one sprite.
    UIHuntScreen* ground = openGround(1, 2, "deer");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getPreyCount(), 1u);
    EXPECT_NE(ground->getChildByName("sprite0"), nullptr);

    // The planning scene spends nothing when the herd is gone by the full ring.
    app_.director().reset();
    UIHunt* scene = openPlanning();
    showPage(scene, 1);
    engine::Vec2 run = middleOf(scene->getChildByName("hud")->getChildByName("run"));
    app_.touchBegan(run);
    app_.step(10 * kFramesPerTick);
    // The herd goes after 10 of the 26 ticks. The full ring then finds no deer, so the food stays
    // at 10 and the planning scene keeps running.
    Group::getInstance().getCurrentCamp()->setHerd("deer", 0);
    app_.step(16 * kFramesPerTick);
    app_.touchEnded(run);
    app_.step(2);
    EXPECT_EQ(Group::getInstance().getFood(), 10);
    EXPECT_FALSE(scene->isReturningFromHunt());
    EXPECT_EQ(app_.runningScene(), scene);
}

}  // namespace
