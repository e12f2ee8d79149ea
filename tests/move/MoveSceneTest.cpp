// The move map and the prologue journey in process, at both screen shapes: the touches on the
// map (a table of taps and the choice, figure and panels each must leave), the block panels'
// icons before and after a clearing, the hold's sounds, the clouds, and the journey from its
// first dialogue to the migration, with "back" and the info panel out of reach throughout.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max, std::sort
#include <set>        // Required for: the speakers of a dialogue
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/activities/UIBlock.h"
#include "Classes/activities/UIMapClouds.h"
#include "Classes/activities/UIMove.h"
#include "Classes/activities/UIMoveAntecessor.h"
#include "Classes/camp/UIFoodBar.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/SceneWiring.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "tests/support/AssetOverlay.h"

namespace {

using Veyrun::Group;
using Veyrun::UIMove;
using Veyrun::UIMoveAntecessor;

// The hold advances in ticks but the app steps in frames, so the tests multiply by this.
constexpr int kFramesPerTick = 3;  // 0.05 s at 60 frames a second

// An empty scene that carries only a name: enough for a test to tell by getName which destination
// was opened.
engine::Scene* namedScene(const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    return scene;
}

// Runs the real scenes in a headless app whose screen is the parameter. A test calls open, which
// loads the story before building the scene, and then drives it by touches and stepped frames.
class MoveSceneTest : public testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        const engine::Size shape = GetParam();
        // Gives 1 at 1080x1920 and about 0.82 at 1080x2340.
        Veyrun::UserData::getInstance().setHeightPercentage(1920.0f / shape.height);
        Veyrun::SceneWiring::linkAll();
        // Registered after linkAll, so that these named scenes are the ones in force for the two
        // destinations.
        Veyrun::SceneRegistry::set(Veyrun::SceneRegistry::Destination::Migration,
                                   [] { return namedScene("migration"); });
        Veyrun::SceneRegistry::set(Veyrun::SceneRegistry::Destination::GameOver,
                                   [] { return namedScene("gameOver"); });
    }
    void TearDown() override {
        // The scenes go first, while the group, the registry and the world they were built on are
        // still in place.
        app_.director().reset();
        // The group is a singleton that outlives the test, so a callback left in it would carry
        // over into the next one.
        Group::getInstance().setMoveDone({});
        Group::getInstance().setUnblockDone({});
        Veyrun::SceneRegistry::clear();
        Veyrun::World::getInstance().clear();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // Prepares everything a scene reads when it is built. The story comes first, because the
    // species for the pictures is taken from the loaded world.
    void load(const std::string& story) {
        Veyrun::World::getInstance().load(story);
        // In a helper this ASSERT leaves only load, not the test: open would go on to build the
        // scene, with the failure already recorded.
        ASSERT_NE(Group::getInstance().getCurrentCamp(), nullptr);
        Veyrun::UserData::getInstance().resetStoredData(story);
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::StoryImages::loadNow(Veyrun::World::getInstance().getSpecies(), story);
        // Marked after the stored data is reset, so that the reset cannot undo it and the tutorial
        // stays out of the way of the taps.
        Veyrun::UserData::getInstance().tutorialShown("move");
    }
    template <class Scene>
    Scene* open(const std::string& story) {
        // Loading must precede createScene, since the scene is built from the loaded story. The
        // 0.2 s afterwards let its first frames run before a test looks at it.
        load(story);
        Scene* scene = Scene::createScene();
        app_.director().runWithScene(scene);
        app_.stepSeconds(0.2f);
        return scene;
    }

    // The map hangs under "game" while buttons and panels hang under "hud". Neither lookup checks
    // for null, so the names must match those the scene gives its nodes.
    static engine::Node* map(engine::Node* scene) {
        return scene->getChildByName("game")->getChildByName("map");
    }
    static engine::Node* hud(engine::Node* scene, const std::string& name) {
        return scene->getChildByName("hud")->getChildByName(name);
    }
    static Veyrun::UIBlock* blocks(engine::Node* scene) {
        return dynamic_cast<Veyrun::UIBlock*>(hud(scene, "blocks"));
    }
    // A bounding box is in the parent's space, so the parent converts it. Using the node itself
    // would apply its own position and scale twice.
    static engine::Vec2 middleOf(engine::Node* node) {
        engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    // The camp's place is worked out at the moment of the tap, so it holds for both screen shapes
    // and wherever the map stands. The one frame lets the scene take the touch in.
    void tapCamp(engine::Node* scene, const std::string& camp) {
        app_.tap(middleOf(map(scene)->getChildByName(camp)));
        app_.step(1);
    }
    // A full hold of "run" once it has slid in: 26 ticks fill the ring, the next executes.
    void holdRun(engine::Node* scene) {
        // The button has to be at rest before its middle is read: a point taken while it slides
        // would no longer lie on it when the hold begins.
        app_.stepSeconds(0.5f);
        const engine::Vec2 run = middleOf(hud(scene, "run"));
        app_.touchBegan(run);
        // 27 ticks of 3 frames are 81 frames, or 1.35 s.
        app_.step(27 * kFramesPerTick);
        app_.touchEnded(run);
    }
    // Read from the root bone's horizontal scale: 1 faces right and -1 faces left. A missing
    // figure or bone gives 0, which fails any check for a side.
    static float figureFacing(engine::Node* scene) {
        auto* figure = dynamic_cast<engine::SkeletonNode*>(map(scene)->getChildByName("group"));
        engine::SkeletonBone* root = figure ? figure->findBone("root") : nullptr;
        return root ? root->getScaleX() : 0;
    }
    static std::string description(engine::Node* scene) {
        auto* text = dynamic_cast<engine::Label*>(hud(scene, "panel")->getChildByName("text"));
        return text ? text->getString() : "";
    }
    // The outline is told by the shared program state the sprite uses, so no pixels have to be
    // drawn or compared.
    static bool outlined(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite &&
               sprite->getProgramState() == Veyrun::ShaderOutline::getInstance()->getProgramState();
    }
    // The icons of one requirement of a block panel: true for each one shown as missing.
    static std::vector<bool> missing(engine::Node* scene, const std::string& block,
                                     const std::string& id, int needed) {
        // One mark for each icon, left to right by number: needing 3 with 1 held gives false,
        // true, true.
        std::vector<bool> marks;
        engine::Node* reqs = blocks(scene)->getChildByName(block)->getChildByName("reqs");
        for (int i = 0; i < needed; ++i) {
            auto* icon = dynamic_cast<engine::Sprite*>(
                reqs->getChildByName(id + "_icon_" + std::to_string(i)));
            if (!icon) {
                // ASSERT macros work only in functions returning void, so the failure is added by
                // hand. Returning the marks found so far avoids the null icon and leaves a list
                // too short to match.
                ADD_FAILURE() << "no icon " << id << " " << i << " on " << block;
                return marks;
            }
            marks.push_back(icon->getProgramState() ==
                            Veyrun::ShaderGrey::getInstance()->getProgramState());
        }
        return marks;
    }
    // Touches the screen every half second while another scene than `scene` runs.
    bool readDialogue(engine::Scene* scene, float seconds = 60) {
        // At most 60 frames for each second asked for, 3600 by default, so a dialogue that never
        // closes makes the caller's check fail instead of hanging the test.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine::Scene* running = app_.director().getRunningScene();
            // True at once if `scene` is already running, so callers first wait until the dialogue
            // has opened. A transition still under way does not count as back.
            if (running == scene && !app_.director().isInTransition()) {
                return true;
            }
            if (running != scene && frame % 30 == 0) {
                app_.tap({540, 500});
            }
            app_.step(1);
        }
        return false;
    }

    // Declared before app_, so it is destroyed after it and the files outlast the app that reads
    // them. Copied texts let a test remove keys without touching the built ones.
    test::AssetOverlay assets_{VEYRUN_MOVE_DATA, test::AssetOverlay::Texts::copied};
    engine::HeadlessApp app_{GetParam()};
    std::string previousRoot_;
};

INSTANTIATE_TEST_SUITE_P(Shapes, MoveSceneTest,
                         testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340}),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                             // The cast drops the decimals: a float would print as "2340.000000",
                             // and a test name cannot hold the dot.
                             return "h" + std::to_string(static_cast<int>(shape.param.height));
                         });

TEST_P(MoveSceneTest, TapsOnTheMapChooseClearAndTurnTheFigure) {
    UIMove* scene = open<UIMove>("moveFixture");
    const std::string species = Veyrun::World::getInstance().getSpecies();
    // Each row starts from what the row before left behind, so their order matters. An empty text
    // or a facing of 0 is not checked, while an empty choice or block panel is checked to be
    // empty.
    struct Tap {
        const char* camp;  // "" taps the sky, beside the map
        const char* choice;
        float facing;  // 0: unchanged from the step before
        std::string text;
        const char* blockPanel;
    };
    // An open camp shows its own text, which may be one for the species, as for camp2. A blocked
    // one shows the text of its block and brings up that block's panel.
    const Tap taps[] = {
        {"eastRidge", "eastRidge", -1, Veyrun::Translation::create("camp_eastRidge", "stories"),
         ""},
        {"eastRidge", "", 0, "", ""},  // the chosen camp again clears the choice
        {"camp0", "", 0, "", ""},      // the current camp is never chosen
        {"camp2", "camp2", 1, Veyrun::Translation::create("camp_camp2_" + species, "stories"), ""},
        {"eastRidge", "eastRidge", -1, "", ""},
        {"northHill", "northHill", 1, "", ""},  // straight above: not to the right
        {"lowPass", "lowPass", 1, Veyrun::Translation::create("block_rockfall", "stories"),
         "rockfall"},
        {"warCamp", "warCamp", -1, Veyrun::Translation::create("block_enemy2", "stories"),
         "enemy2"},
        {"", "", 0, "", ""},
    };
    // The result of a tap depends on the tap before it, so a failure names both.
    std::string before;
    for (const Tap& tap : taps) {
        SCOPED_TRACE(std::string("tap ") + (*tap.camp ? tap.camp : "sky") + " after " + before);
        if (*tap.camp) {
            tapCamp(scene, tap.camp);
        } else {
            // The corner of the screen lies outside the map at both shapes.
            app_.tap({5, 5});
            app_.step(1);
        }
        EXPECT_EQ(scene->getChoice(), tap.choice);
        if (tap.facing != 0) {
            EXPECT_EQ(figureFacing(scene), tap.facing);
        }
        if (!tap.text.empty()) {
            EXPECT_EQ(description(scene), tap.text);
        }
        EXPECT_EQ(blocks(scene)->getCurrentOption(), tap.blockPanel);
        // At each step exactly the chosen camp has its outline and its name, so the marks of the
        // former choice must be gone too. The current camp is left out, as it cannot be chosen.
        for (const char* camp : {"eastRidge", "camp2", "northHill", "lowPass", "warCamp"}) {
            const bool chosen = scene->getChoice() == camp;
            EXPECT_EQ(outlined(map(scene)->getChildByName(camp)), chosen) << camp;
            EXPECT_EQ(map(scene)->getChildByName(std::string(camp) + "_name")->isVisible(), chosen)
                << camp;
        }
        before = *tap.camp ? tap.camp : "sky";
    }
    // With nothing chosen the panel and "run" go back off screen.
    app_.stepSeconds(0.5f);
    // Leaving takes opposite ways: the panel sinks below the lower edge, while "run" ends with its
    // left side at or past the right edge.
    EXPECT_LT(hud(scene, "panel")->getPositionY(), 0);
    EXPECT_GE(hud(scene, "run")->getBoundingBox().getMinX(), scene->getContentSize().width);
}

TEST_P(MoveSceneTest, BothMapsSayChooseACampUntilOneIsChosen) {
    // Visibility alone is not enough: a hidden parent or a fade down to 0 also takes the hint from
    // the player's sight.
    auto shown = [](engine::Node* node) {
        return node && node->isVisibleInTree() && node->getDisplayedOpacity() > 0;
    };
    UIMove* scene = open<UIMove>("moveFixture");
    auto* hint = dynamic_cast<engine::Label*>(hud(scene, "chooseCamp"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), Veyrun::Translation::create("chooseCamp", "base"));
    EXPECT_TRUE(shown(hint));
    EXPECT_GE(Veyrun::TypeScale::onScreenSize(*hint), Veyrun::TypeScale::kReadableFloor);
    // Below the map, on the screen.
    const engine::Vec2 at = middleOf(hint);
    EXPECT_LT(at.y, map(scene)->getBoundingBox().getMidY());
    EXPECT_GT(at.y, 0);
    tapCamp(scene, "eastRidge");
    // The hint fades, so its opacity is read after 0.3 s and not in the frame of the tap.
    app_.stepSeconds(0.3f);
    EXPECT_FALSE(shown(hint));
    tapCamp(scene, "camp2");  // another camp: still chosen
    app_.stepSeconds(0.3f);
    EXPECT_FALSE(shown(hint));
    tapCamp(scene, "camp2");  // cleared
    app_.stepSeconds(0.3f);
    EXPECT_TRUE(shown(hint));
    // Shown only asks for more than 0; this makes sure the fade back has run to its end.
    EXPECT_EQ(hint->getOpacity(), 255);
    // The first scene must go before open loads another story into the same world and group.
    app_.director().reset();

    UIMoveAntecessor* journey = open<UIMoveAntecessor>("antecessor1");
    // Time for the first dialogue to cover the journey. Without it readDialogue would find the
    // journey still running and return before anything was read.
    app_.stepSeconds(0.5f);
    ASSERT_TRUE(readDialogue(journey));
    EXPECT_TRUE(shown(hud(journey, "chooseCamp")));
    tapCamp(journey, "camp1");
    app_.stepSeconds(0.3f);
    EXPECT_FALSE(shown(hud(journey, "chooseCamp")));
}

TEST_P(MoveSceneTest, BlockPanelsShowWhatIsMissingAndOnePanelServesCampsSharingABlock) {
    UIMove* scene = open<UIMove>("moveFixture");
    // More than one camp lies behind a rockfall, and the panels are named by block, so a panel
    // made for each camp would show up as a count above 1.
    int rockfallPanels = 0;
    for (engine::Node* child : blocks(scene)->getChildren()) {
        rockfallPanels += child->getName() == "rockfall" ? 1 : 0;
    }
    EXPECT_EQ(rockfallPanels, 1);
    // The fixture holds one stick of the three needed: the first icon is normal, the other two
    // grey.
    EXPECT_EQ(missing(scene, "rockfall", "stick", 3), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(missing(scene, "enemy2", "chopper", 1), (std::vector<bool>{false}));
    EXPECT_EQ(missing(scene, "enemy2", "deer", 1), (std::vector<bool>{false}));
    // Waiting panels are wholly off screen.
    for (engine::Node* panel : blocks(scene)->getChildren()) {
        // The origin is the panel's left edge, so at or past the screen's width means that no part
        // of it shows.
        EXPECT_GE(panel->getParent()->convertToWorldSpace(panel->getBoundingBox().origin).x,
                  scene->getContentSize().width)
            << panel->getName();
    }
    // The chosen block without what it costs: the hold cannot run it.
    tapCamp(scene, "lowPass");
    // Three sticks are needed and one is held. The camp can still be chosen, which is how the
    // player gets to see what is missing.
    EXPECT_FALSE(scene->choicePossible());
}

TEST_P(MoveSceneTest, ClearingARouteKeepsTheMapAndRefreshesIconsAndFoodBar) {
    UIMove* scene = open<UIMove>("moveFixture");
    Group& group = Group::getInstance();
    group.setTool("stick", 4);
    group.setTool("chopper", 1);
    // The tools were changed directly in the group, so the scene has to be told to bring its icons
    // up to date.
    scene->updateOptions();
    EXPECT_EQ(missing(scene, "rockfall", "stick", 3), (std::vector<bool>{false, false, false}));

    tapCamp(scene, "warCamp");
    auto* bar = dynamic_cast<Veyrun::UIFoodBar*>(hud(scene, "foodBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getRequirement(), 1);  // the block's food
    holdRun(scene);
    // The rules act as soon as the ring is full and the animation follows. The group's new numbers
    // can therefore be checked here, before any more time passes.
    EXPECT_TRUE(scene->isUnblocking());
    // Clearing opens the route and does not travel it.
    EXPECT_FALSE(group.getCurrentCamp()->getName() == "warCamp");
    // Camps are indexed in the group's own order; number 6 is warCamp.
    EXPECT_FALSE(group.getCamps()[6]->isBlocked());
    EXPECT_EQ(group.getFood(), 9);
    // Used-up tools and preys keep their entry with a count of 0; at() would throw if the entry
    // were erased.
    EXPECT_EQ(group.getTools().at("chopper"), 0);
    EXPECT_EQ(group.getPreys().at("deer"), 0);
    // The obstacle's picture hangs from the scene itself only while the clearing plays; it is gone
    // again by the check below.
    ASSERT_NE(scene->getChildByName("obstacle"), nullptr);
    app_.stepSeconds(1.5f);  // the food bar's animation, then the change texts
    EXPECT_EQ(scene->getGainsText(), Veyrun::Translation::create("unblockSuccess", "base"));
    EXPECT_NE(scene->getLossesText().find(Veyrun::Translation::create("chopper", "base")),
              std::string::npos);
    // With the 1.5 s above this makes 5 s, the time allowed for the whole clearing; the second one
    // below waits as long in a single step.
    app_.stepSeconds(3.5f);
    // Still on the map, still chosen, open now: described as a camp, the bar previews the move.
    EXPECT_EQ(app_.director().getRunningScene(), scene);
    EXPECT_EQ(scene->getChoice(), "warCamp");
    EXPECT_EQ(description(scene), Veyrun::Translation::create("camp_warCamp", "stories"));
    // The requirement was 1 while the bar previewed the block's food; now it is the camp's own
    // cost of 2.
    EXPECT_EQ(bar->getRequirement(), 2);
    EXPECT_EQ(map(scene)->getChildByName("warCamp_block"), nullptr);
    EXPECT_EQ(scene->getChildByName("obstacle"), nullptr);
    EXPECT_EQ(blocks(scene)->getCurrentOption(), "");

    // Clearing one rockfall spends three of four sticks: the other's panel shows two missing.
    tapCamp(scene, "lowPass");
    holdRun(scene);
    app_.stepSeconds(5.0f);
    EXPECT_EQ(group.getTools().at("stick"), 1);
    // Number 5 is the other camp behind a rockfall. Sharing a kind of block and its panel does not
    // mean being cleared together.
    EXPECT_TRUE(group.getCamps()[5]->isBlocked());
    EXPECT_EQ(missing(scene, "rockfall", "stick", 3), (std::vector<bool>{false, true, true}));
}

TEST_P(MoveSceneTest, HoldOnAnOpenCampActsFourTimesThenWalksToTheCamp) {
    UIMove* scene = open<UIMove>("moveFixture");
    Veyrun::SceneRegistry::set(Veyrun::SceneRegistry::Destination::Move, nullptr);
    auto* recording = engine::AudioPlayer::getInstance().getRecording();
    ASSERT_NE(recording, nullptr);
    tapCamp(scene, "eastRidge");
    app_.stepSeconds(0.5f);
    // Drops the sounds of opening the scene and tapping the camp, so that only those of the hold
    // are counted.
    recording->clear();
    const float restY = scene->getPositionY();
    const engine::Vec2 run = middleOf(hud(scene, "run"));
    app_.touchBegan(run);
    float lowest = restY;
    // The same length as holdRun, but frame by frame: the bob goes down and comes back, so looking
    // only at the end would miss it.
    for (int frame = 0; frame < 27 * kFramesPerTick; ++frame) {
        app_.step(1);
        lowest = std::min(lowest, scene->getPositionY());
    }
    app_.touchEnded(run);
    int acting = 0;
    for (const auto& call : recording->callsOf("playEffect")) {
        // Matches by the start of the path, so any file whose path begins with "audio/move"
        // counts.
        acting += call.path.rfind("audio/move", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(acting, 4);
    EXPECT_LT(lowest, restY);  // the scene bobs with each sound
    // The group is already in the new camp and has paid its food, 10 - 1 = 9, although the figure
    // has yet to walk there.
    EXPECT_EQ(Group::getInstance().getCurrentCamp()->getName(), "eastRidge");
    EXPECT_EQ(Group::getInstance().getFood(), 9);

    auto* figure = dynamic_cast<engine::SkeletonNode*>(map(scene)->getChildByName("group"));
    ASSERT_NE(figure, nullptr);
    // Kept past the scene, which the camp replaces.
    engine::RefPtr<engine::SkeletonNode> keep(figure);
    // Taken now, since the map goes away with its scene. The figure and the camp are both children
    // of the map, so their positions compare directly.
    const engine::Vec2 there = map(scene)->getChildByName("eastRidge")->getPosition();
    app_.stepSeconds(1.0f);
    EXPECT_EQ(figure->getCurrentAnimation(0), "walk");
    // The change of scene waits for the walk to end: still on the map after 1 s, in the camp after
    // 3 s.
    EXPECT_EQ(app_.director().getRunningScene(), scene);  // still walking at one second
    app_.stepSeconds(2.0f);
    ASSERT_NE(app_.director().getRunningScene(), nullptr);
    EXPECT_EQ(app_.director().getRunningScene()->getName(), "camp");
    // The last position may differ by a rounding, so half a unit is allowed.
    EXPECT_NEAR(figure->getPositionX(), there.x, 0.5f);
    EXPECT_NEAR(figure->getPositionY(), there.y, 0.5f);
}

TEST_P(MoveSceneTest, CloudsStayBetweenTwentyAndThirtyAndASeedReplaysThem) {
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        engine::Random::seed(seed);
        // These clouds are in no scene, so the RefPtr is what keeps them alive, and their size has
        // to be set by hand before the launch.
        engine::RefPtr<Veyrun::UIMapClouds> first(Veyrun::UIMapClouds::create());
        first->setContentSize({1080, 1920});
        first->launchClouds();
        const int count = first->countClouds();
        EXPECT_GE(count, Veyrun::UIMapClouds::kFewestClouds) << seed;
        EXPECT_LE(count, Veyrun::UIMapClouds::kMostClouds) << seed;
        // Sorting a copy shows that the order is a shuffle of the pictures 1 to 9, with none
        // missing and none twice. The order itself is compared below, between two runs of one
        // seed.
        std::vector<int> sorted = first->getPictureOrder();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

        // Seeded again right before the second launch: the first one has drawn from the shared
        // generator and moved it on.
        engine::Random::seed(seed);
        engine::RefPtr<Veyrun::UIMapClouds> again(Veyrun::UIMapClouds::create());
        again->setContentSize({1080, 1920});
        again->launchClouds();
        EXPECT_EQ(again->getPictureOrder(), first->getPictureOrder()) << seed;
        EXPECT_EQ(again->countClouds(), count) << seed;
        // The places come from the generator as well as the order, so the first cloud must stand
        // at the same point.
        EXPECT_EQ(again->getChildren().front()->getPosition(),
                  first->getChildren().front()->getPosition());
    }
    // On the map, over minutes: a cloud that leaves hands over to a new one.
    UIMove* scene = open<UIMove>("moveFixture");
    auto* clouds =
        dynamic_cast<Veyrun::UIMapClouds*>(scene->getChildByName("game")->getChildByName("clouds"));
    ASSERT_NE(clouds, nullptr);
    const int count = clouds->countClouds();
    for (int minute = 0; minute < 4; ++minute) {
        // 60 s are 3600 frames, and the count is looked at once after each such minute.
        app_.stepSeconds(60.0f);
        EXPECT_GE(clouds->countClouds(), count);
        EXPECT_LE(clouds->countClouds(), count + 1);  // at most one handing over this frame
    }
}

// The first three enemies share a picture, the fourth has its own, and a block such as "rockfall"
// is found by its name. The function needs no scene, so this is a plain test, run once and not for
// each shape.
TEST(MoveObstacle, EnemiesShareOnePicture) {
    EXPECT_EQ(UIMove::obstaclePicture("enemy1"), "gui/sprites/block_enemy.png");
    EXPECT_EQ(UIMove::obstaclePicture("enemy2"), "gui/sprites/block_enemy.png");
    EXPECT_EQ(UIMove::obstaclePicture("enemy3"), "gui/sprites/block_enemy.png");
    EXPECT_EQ(UIMove::obstaclePicture("enemy4"), "gui/sprites/block_enemy4.png");
    EXPECT_EQ(UIMove::obstaclePicture("rockfall"), "gui/sprites/block_rockfall.png");
}

// --- the prologue journey ---

TEST_P(MoveSceneTest, JourneyRunsFromLothiaToTheMigrationWithoutBackOrInfo) {
    // The test keeps to the order of the journey: first dialogue, choice, hold, second dialogue
    // over the walk, migration. Both dialogues are scenes of their own, so the running scene tells
    // which part is on.
    UIMoveAntecessor* scene = open<UIMoveAntecessor>("antecessor1");
    Group& group = Group::getInstance();
    engine::Node* back = hud(scene, "back");
    engine::Node* info = hud(scene, "infoClipper");
    // Captures the two nodes by reference and asks them anew at each call, so it can be repeated
    // after every return from a dialogue.
    auto backHidden = [&] { return !back->isVisible() && !info->isVisible(); };
    EXPECT_TRUE(backHidden());
    // Blocked camps are off the map, and a tap where one lies chooses nothing.
    EXPECT_FALSE(map(scene)->getChildByName("camp3")->isVisible());
    EXPECT_FALSE(map(scene)->getChildByName("camp3_block")->isVisible());

    app_.stepSeconds(0.5f);
    ASSERT_NE(app_.director().getRunningScene(), scene) << "the first dialogue";
    ASSERT_TRUE(readDialogue(scene));
    // Counts the entries the journey has gone through: 1 once the first dialogue has closed, 2
    // when the hold has moved the group.
    EXPECT_EQ(scene->getEntryCount(), 1);
    EXPECT_TRUE(backHidden());
    engine::Node* hopper = map(scene)->getChildByName("camp1");
    const float restY = hopper->getPositionY();
    float highest = restY;
    // Follows the camp for a second, frame by frame, because a hop can be back at its rest height
    // at any single moment.
    for (int frame = 0; frame < 60; ++frame) {
        app_.step(1);
        highest = std::max(highest, hopper->getPositionY());
    }
    EXPECT_GT(highest, restY);

    // A hidden node still has a position, so the tap lands exactly where the blocked camp lies.
    tapCamp(scene, "camp3");
    EXPECT_EQ(scene->getChoice(), "");
    // "back"'s place on the screen does nothing either.
    app_.tap(middleOf(back));
    // Two frames are enough for a change of scene to begin, if the hidden button took the touch.
    app_.step(2);
    EXPECT_EQ(app_.director().getRunningScene(), scene);

    // Any open camp will do, not only the one that hops.
    tapCamp(scene, "camp2");
    EXPECT_EQ(scene->getChoice(), "camp2");
    // Both numbers are read before the hold, which moves the group and takes the food at once.
    const int foodBefore = group.getFood();
    const int foodReq = group.getCamps()[2]->getFoodReq();
    holdRun(scene);
    EXPECT_EQ(group.getCurrentCamp()->getName(), "camp2");
    EXPECT_EQ(scene->getEntryCount(), 2);
    app_.stepSeconds(0.6f);
    ASSERT_NE(app_.director().getRunningScene(), scene) << "the second dialogue";
    // The walk stands still under the dialogue and goes on once it is closed, so no step of it is
    // missed by the player.
    EXPECT_TRUE(map(scene)->getChildByName("group")->isPaused());
    ASSERT_TRUE(readDialogue(scene));
    EXPECT_TRUE(backHidden());
    app_.stepSeconds(1.0f);
    ASSERT_NE(app_.director().getRunningScene(), nullptr);
    EXPECT_EQ(app_.director().getRunningScene()->getName(), "migration");
    // The camp's food is taken first, then 7 is added, and the limit applies to the result.
    EXPECT_EQ(group.getFood(), std::min(foodBefore - foodReq + 7, group.getMaxFood()));
}

// The speakers' tags over the pages of a dialogue, read page by page until it closes.
std::set<std::string> speakersOf(engine::HeadlessApp& app, engine::Scene* scene) {
    // A set, because a speaker comes back on many pages: the tests ask who speaks, not how often
    // or in what order.
    std::set<std::string> names;
    // 3600 frames, or 60 s. If the dialogue is still open then, the names gathered so far are
    // returned, without a failure of its own.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine::Scene* running = app.director().getRunningScene();
        if (running == scene && !app.director().isInTransition()) {
            break;
        }
        // Looked up step by step with null checks: in some frames, as during a transition, the
        // running scene may have no box, and a page may have no tag.
        engine::Node* box = running ? running->getChildByName("box") : nullptr;
        engine::Node* tag = box ? box->getChildByName("boxName") : nullptr;
        if (auto* name =
                tag ? dynamic_cast<engine::Label*>(tag->getChildByName("textName")) : nullptr) {
            names.insert(name->getString());
        }
        // One tap every half second turns the pages, and the frames between them give each tag
        // time to be read.
        if (running != scene && frame % 30 == 0) {
            app.tap({540, 500});
        }
        app.step(1);
    }
    return names;
}

TEST_P(MoveSceneTest, TheDialoguesTagTheirSpeakersByTheStorysNames) {
    UIMoveAntecessor* scene = open<UIMoveAntecessor>("antecessor1");
    app_.stepSeconds(0.5f);
    ASSERT_NE(app_.director().getRunningScene(), scene) << "the first dialogue";
    // Equal sets: an extra speaker fails as well as a missing one. Reading the names also closes
    // the dialogue, which the tap on the map below depends on.
    EXPECT_EQ(speakersOf(app_, scene), (std::set<std::string>{"Lothia"}));
    tapCamp(scene, "camp2");
    holdRun(scene);
    app_.stepSeconds(0.6f);
    ASSERT_NE(app_.director().getRunningScene(), scene) << "the second dialogue";
    EXPECT_EQ(speakersOf(app_, scene), (std::set<std::string>{"Egtuede", "Lothia"}));
}

TEST_P(MoveSceneTest, JourneyWithoutSecondPagesOrCampOneStillEndsInTheMigration) {
    // Done before open, so that the story is loaded with the keys already gone. Only this test's
    // own copies are changed.
    assets_.removeStoryTexts("prologue2_");
    UIMoveAntecessor* scene = open<UIMoveAntecessor>("moveFixture");
    Group& group = Group::getInstance();
    // High enough to run into the limit after the move, as the last check needs.
    group.setFood(11);
    app_.stepSeconds(0.5f);
    ASSERT_TRUE(readDialogue(scene));  // no "camp1" to hop: the journey goes on
    EXPECT_FALSE(map(scene)->getChildByName("lowPass")->isVisible());
    tapCamp(scene, "eastRidge");
    holdRun(scene);
    // No second dialogue is read here: with its texts gone, the walk alone has to lead to the
    // migration.
    app_.stepSeconds(1.5f);
    ASSERT_NE(app_.director().getRunningScene(), nullptr);
    EXPECT_EQ(app_.director().getRunningScene()->getName(), "migration");
    // 11 - 1 + 7 is past the limit of 12.
    EXPECT_EQ(group.getFood(), 12);
}

// The map and its panels at the two phone shapes and a tablet's, with the launcher's height
// percentage: everything within the screen's width, the map under the HUD, and on a taller
// phone the map down in the scene rather than over a band of bare clouds, its route panel
// hanging over the map's lower part and clear of the run tab's skull.
class MoveShapeTest : public MoveSceneTest {
protected:
    // The tests declared on this class run at its own three shapes; those of MoveSceneTest are not
    // repeated for the tablet.
    void SetUp() override {
        MoveSceneTest::SetUp();
        const engine::Size v = app_.director().getVisibleSize();
        // Replaces the value set by the base class, which looks at the height alone; this one also
        // takes the width into account, as the tablet needs.
        Veyrun::UserData::getInstance().setHeightPercentage(
            Veyrun::Launcher::heightPercentage(v.width, v.height));
    }
    void TearDown() override {
        // The user data outlives the test, so the percentage goes back to 1, its value at the
        // 1080x1920 shape.
        Veyrun::UserData::getInstance().setHeightPercentage(1);
        MoveSceneTest::TearDown();
    }
    // Converts two opposite corners instead of the origin and the size, so that the scale of every
    // parent is in the result. That holds for nodes that are not rotated.
    static engine::Rect onScreen(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high =
            node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_P(MoveShapeTest, TheMapAndItsPanelsFitTheScreenAndTheMapStandsInTheScene) {
    UIMove* scene = open<UIMove>("moveFixture");
    const engine::Size v = scene->getContentSize();
    const engine::Rect bar = onScreen(scene->getFoodBar());
    const engine::Rect drawn = onScreen(map(scene));
    EXPECT_GE(drawn.getMinX(), 0);
    EXPECT_LE(drawn.getMaxX(), v.width);
    // Hanging under the HUD: at most a sliver behind the food bar.
    EXPECT_LE(drawn.getMaxY(), bar.getMinY() + 0.01f * v.height);
    if (v.height > Veyrun::Launcher::kDesignHeight) {
        // At a height of 2340 the map's middle must lie below about 1474.
        EXPECT_LT(drawn.getMidY(), 0.63f * v.height) << "the map keeps to the top of a tall screen";
    }

    tapCamp(scene, "eastRidge");
    app_.stepSeconds(0.6f);
    const engine::Rect description = onScreen(hud(scene, "panel"));
    EXPECT_GE(description.getMinX(), 0);
    EXPECT_LE(description.getMaxX(), v.width);
    EXPECT_GE(description.getMinY(), 0);
    EXPECT_LE(description.getMaxY(), drawn.getMinY());
    // What lies between the map and the panel under it is no taller a share of the screen than
    // on a 9:16 phone (a fifth of it), and no more than the sky kept above the map.
    const float below = drawn.getMinY() - description.getMaxY();
    // A fifth is 384 at a height of 1920 and 468 at 2340.
    EXPECT_LE(below, 0.2f * v.height);
    // The gap under the map may exceed the one above it by a fifth of the height at most, which
    // keeps the map from drifting upwards.
    EXPECT_LE(below, bar.getMinY() - drawn.getMaxY() + 0.2f * v.height);

    tapCamp(scene, "lowPass");
    app_.stepSeconds(0.6f);
    // Stops the test if the panel is not the chosen one, since the next line takes the panel by
    // that name and measures it.
    ASSERT_EQ(blocks(scene)->getCurrentOption(), "rockfall");
    const engine::Rect route = onScreen(blocks(scene)->getChildByName("rockfall"));
    const engine::Rect run = onScreen(hud(scene, "run"));
    EXPECT_GE(route.getMinX(), 0);
    EXPECT_LE(route.getMaxX(), v.width);
    // The panel may hang over the upper quarter of the tab: over the top 50 of a tab 200 high, for
    // example. The half unit allows for rounding.
    EXPECT_GE(route.getMinY(), run.getMaxY() - 0.25f * run.size.height - 0.5f)
        << "the route's panel covers more than the run tab's upper quarter";
    EXPECT_GT(route.getMaxY(), drawn.getMinY());
    // The panel must overlap the map but may reach only a tenth of its height past the middle: for
    // a map from 500 to 1500, up to 1100.
    EXPECT_LT(route.getMaxY(), drawn.getMidY() + 0.1f * drawn.size.height)
        << "the route's panel covers the map's upper half";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MoveShapeTest,
                         testing::Values(engine::Size{1080, 1920}, engine::Size{1080, 2340},
                                         engine::Size{1536, 2048}),
                         [](const testing::TestParamInfo<engine::Size>& shape) {
                             // The tablet differs in width too, so both numbers go into the name,
                             // as in "1536x2048".
                             return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
