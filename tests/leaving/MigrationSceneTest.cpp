// The migration screen: what it stores the moment it opens, its two touches, and a game killed
// on it that continues in the new region with nothing lost.
#include <gtest/gtest.h>

#include <signal.h>  // Required for: kill, SIGKILL
#include <unistd.h>  // Required for: getpid

#include <cstdlib>  // Required for: std::getenv
#include <string>   // Required for: std::string

#include "Classes/camp/UICamp.h"
#include "Classes/camp/UIStratigraphy.h"
#include "Classes/menus/UIMigration.h"
#include "Classes/menus/UIStats.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneWiring.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "tests/leaving/LeavingFixture.h"
#include "tests/persistence/ChildProcess.h"
#include "tests/support/ReadableText.h"

namespace {

using test::LeavingFixture;
using Veyrun::UIMigration;

// The camp's column drawn for a new game, as the first camp scene leaves it in the store.
void drawFirstColumn() {
    // The scene is needed only while the column draws itself; the reference releases it on return,
    // and what remains is the layers written to the store.
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::Node* game = engine::Node::create();
    game->setContentSize(engine::Director::getInstance().getVisibleSize());
    scene->addChild(game, 0, "game");
    // The column takes its size from the game node, which therefore gets the visible size first.
    // Opening it comes last, when it already hangs in the scene.
    auto* column = Veyrun::UIStratigraphy::create(game->getContentSize());
    game->addChild(column);
    column->openFromMenu();
}

class MigrationSceneTest : public LeavingFixture {
protected:
    // The order matters: the base opens the store and the screen, the new game sets the story, and
    // only then can the column be drawn for that story. Each test thus starts with three layers
    // and one record.
    void SetUp() override {
        LeavingFixture::SetUp();
        Veyrun::SceneWiring::linkAll();
        startNewGame("antecessor1");
        drawFirstColumn();
    }

    // The group spent its stay and migrates, as the camp's food check makes it.
    UIMigration* migrate(int actions) {
        // The counts must be in before createScene(), which closes this stay's record and opens
        // the next. The returned scene is a plain pointer, held by the director, so it must not be
        // used after director().reset().
        act(actions, 2, 1);
        group().migrate();
        UIMigration* scene = UIMigration::createScene();
        director().runWithScene(scene);
        director().applyPendingScene();
        return scene;
    }

    void tap(engine::Scene* scene) {
        auto& touches = director().getTouchDispatcher();
        touches.dispatch(engine::TouchDispatcher::Phase::Began, 0, {540, 900}, scene);
        touches.dispatch(engine::TouchDispatcher::Phase::Ended, 0, {540, 900}, scene);
    }
};

TEST_F(MigrationSceneTest, OpeningStoresTheStaysLayerTheNewRecordAndTheSavedGame) {
    for (test::Shape shape : test::kShapes) {
        useScreen(shape);
        // Read anew on each pass: the second shape goes on with the same game, already one layer
        // and one record further, so only the growth by one can be checked.
        const int layers = store().getInteger("antecessor1_numLayers", 0);
        const int migrations = data().getNumMigrations();
        UIMigration* scene = migrate(30);
        EXPECT_EQ(scene->getName(), "migration");
        EXPECT_EQ(store().getInteger("antecessor1_numLayers", 0), layers + 1);
        EXPECT_EQ(data().getNumMigrations(), migrations + 1);
        // The saved game has the migrated group and the new stay's record.
        EXPECT_EQ(store().getInteger("antecessor1_inventory_food", -1), group().getFood());
        // The new record's index is one past the old migration count: with one record the count is
        // 0 and the new stay is number 1. The default of -1 tells a key never written from a
        // stored 0.
        EXPECT_EQ(store().getInteger(
                      "antecessor1_stats_" + std::to_string(migrations + 1) + "_actionsTaken", -1),
                  0);
        // The panel shows the stay just ended, not the one begun.
        auto* session = dynamic_cast<engine::Label*>(
            scene->getChildByName("stats")->getChildByName("panel")->getChildByName("session"));
        ASSERT_NE(session, nullptr);
        // The stay had 30 actions and the new record has 0, so the first figure shows which of the
        // two records the panel was made from.
        EXPECT_EQ(session->getString().rfind("30 ", 0), 0u) << session->getString();
        director().reset();
    }
}

TEST(MigrationHungerText, SaysWhatTheMoveCostTheGrade) {
    using Score = Veyrun::UserData::Score;
    // The texts follow the language of the shared UserData, so it is set here and put back to
    // English after the Spanish case.
    Veyrun::UserData::getInstance().setLanguage("en");
    struct Case {
        Score before, after;
        // Used only when the grade holds: 3 gives a count of moves and 1 a wording of its own.
        // When the grade has just fallen, or is already D, the text is the same whatever this
        // says.
        int staysLeft;
        const char* text;
    } cases[] = {
        {Score::A, Score::B, 2, "Every move counts against you: the grade falls from A to B."},
        {Score::C, Score::D, -1, "Every move counts against you: the grade falls from C to D."},
        {Score::A, Score::A, 3, "Grade A still: 3 more moves and it falls."},
        {Score::B, Score::B, 1, "Grade B still, but the next move lowers it."},
        {Score::D, Score::D, -1, "The grade is as low as it goes: find food before the next move."},
    };
    for (const Case& c : cases) {
        // The function returns capitals; the table keeps its sentences in normal case and converts
        // them here.
        EXPECT_EQ(UIMigration::hungerCostText(c.before, c.after, c.staysLeft),
                  Veyrun::Translation::toUpperAscii(c.text));
    }
    Veyrun::UserData::getInstance().setLanguage("es");
    EXPECT_EQ(UIMigration::hungerCostText(Score::A, Score::B, 2),
              "CADA TRASLADO CUENTA EN CONTRA: LA NOTA BAJA DE A A B.");
    Veyrun::UserData::getInstance().setLanguage("en");
}

TEST_F(MigrationSceneTest, AHungerMigrationSaysSoAndWhatItCostTheGrade) {
    // A under 2 migrations, B under 5, C under 8.
    data().getScoreThresholds() = {0, 0, 8, 5, 2};
    // This first migration brings the count to 1, still an A under the limit of 2, while the next
    // would reach 2 and make it a B. Hence the singular wording and the 1 returned below.
    UIMigration* scene = migrate(5);
    auto* cause = dynamic_cast<engine::Label*>(scene->getChildByName("hungerCause"));
    auto* cost = dynamic_cast<engine::Label*>(scene->getChildByName("hungerCost"));
    ASSERT_NE(cause, nullptr);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cause->getString(), "HUNGER DROVE THE GROUP FROM ITS CAMP.");
    EXPECT_EQ(cost->getString(), "GRADE A STILL, BUT THE NEXT MOVE LOWERS IT.");
    EXPECT_EQ(data().migrationsBeforeGradeFalls(), 1);
    // Between the heading and the comeback line.
    const float heading = scene->getChildByName("heading")->getBoundingBox().getMinY();
    EXPECT_LT(cause->getBoundingBox().getMaxY(), heading);
    EXPECT_LT(cost->getBoundingBox().getMaxY(), cause->getBoundingBox().getMinY());
    EXPECT_LT(scene->getChildByName("comeback")->getBoundingBox().getMaxY(),
              cost->getBoundingBox().getMinY());
    run(1.5f);
    EXPECT_EQ(cost->getOpacity(), 255);

    // The same game goes on. The second migration makes 2, so A falls to B; the third makes 3,
    // which is still a B, and two more would reach 5 and a C.
    const char* const later[] = {"EVERY MOVE COUNTS AGAINST YOU: THE GRADE FALLS FROM A TO B.",
                                 "GRADE B STILL: 2 MORE MOVES AND IT FALLS."};
    for (const char* text : later) {
        // The previous scene has to be gone before migrate() runs a new one, and the label is
        // looked up again because the old pointer went with it.
        director().reset();
        scene = migrate(5);
        cost = dynamic_cast<engine::Label*>(scene->getChildByName("hungerCost"));
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->getString(), text);
    }
}

TEST_F(MigrationSceneTest, EveryTextOfTheScreenAndItsCardIsReadableAtEveryShape) {
    const test::Shape shapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};
    // Nothing resets the game between passes, so six migrations pile up over the two languages and
    // three shapes, and the cost line is checked with the grade of each count.
    for (const char* language : {"en", "es"}) {
        data().setLanguage(language);
        for (test::Shape shape : shapes) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            useScreen(shape);
            UIMigration* scene = migrate(5);
            ASSERT_NE(scene->getChildByName("hungerCost"), nullptr);
            run(1.0f);
            // The first touch swaps the card to the whole story's figures, so both sides of it
            // have been shown before the labels are examined.
            tap(scene);  // the whole story's figures too
            run(1.5f);
            // Each entry is one fault, reported without stopping, so a run lists every bad label
            // at every shape.
            for (const std::string& fault : test::unreadableLabels(*scene)) {
                ADD_FAILURE() << fault;
            }
            // The hunger lines fit the screen's width.
            for (const char* name : {"hungerCause", "hungerCost", "heading", "comeback"}) {
                const engine::Rect box = scene->getChildByName(name)->getBoundingBox();
                EXPECT_GE(box.getMinX(), 0) << name;
                EXPECT_LE(box.getMaxX(), scene->getContentSize().width) << name;
            }
            director().reset();
        }
    }
    data().setLanguage("en");
}

TEST_F(MigrationSceneTest, TheEndOfTheJourneyIsNoHunger) {
    // Before any camp the story has no column: no stay was left.
    store().remove("antecessor1_numLayers");
    // SetUp has drawn a column, so its layer count was removed to get back to the state before any
    // camp. This confirms that the key alone decides whether a column exists.
    ASSERT_FALSE(data().stratigraphyExists());
    UIMigration* scene = migrate(0);
    EXPECT_EQ(scene->getChildByName("hungerCause"), nullptr);
    EXPECT_EQ(scene->getChildByName("hungerCost"), nullptr);
    EXPECT_NE(scene->getChildByName("comeback"), nullptr);
    // Nor does its heading say the food ran out.
    auto* heading = dynamic_cast<engine::Label*>(scene->getChildByName("heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), Veyrun::Translation::create("migrationJourney", "base"));
    // If both keys gave the same text, the check above would pass without telling anything; this
    // one shows the two headings really differ.
    EXPECT_NE(heading->getString(), Veyrun::Translation::create("migration", "base"));
}

TEST_F(MigrationSceneTest, TouchesInThe1point2SecondsAfterTheFirstDoNothing) {
    UIMigration* scene = migrate(5);
    engine::Node* comeback = scene->getChildByName("comeback");
    EXPECT_EQ(comeback->getOpacity(), 0);
    tap(scene);
    // The first touch is not counted at once. It switches touches off, and the count becomes 1
    // only when they come back on, as checked at 1.25 s.
    EXPECT_EQ(scene->getTouches(), 0);
    EXPECT_FALSE(scene->isTouchEnabled());
    // Touches at 0.2, 0.4, 0.6, 0.8 and 1.0 s, all inside the pause. If one were accepted as the
    // second touch, the running scene would change.
    for (int i = 0; i < 5; ++i) {
        run(0.2f);
        tap(scene);
        ASSERT_EQ(director().getRunningScene(), scene) << "touch at " << 0.2f * (i + 1) << " s";
    }
    run(0.25f);  // 1.25 s after the first touch
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_EQ(scene->getTouches(), 1);
    run(2.0f);
    EXPECT_GT(comeback->getOpacity(), 200);
    // The second accepted touch leaves for the camp, and the second run afterwards covers the
    // change of scene.
    tap(scene);
    run(1.0f);
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getRunningScene()->getName(), "camp");
}

TEST_F(MigrationSceneTest, TheNextCampBouncesTheStaysLayerInWithoutASecondRecord) {
    UIMigration* scene = migrate(100);
    // Taken after migrate(), since opening the screen has already added the new stay's record; the
    // camp must not add another.
    const int migrations = data().getNumMigrations();
    tap(scene);
    // Longer than the 1.2 s pause, so the next tap counts as the second touch.
    run(1.3f);
    tap(scene);
    run(1.0f);
    engine::Scene* camp = director().getRunningScene();
    ASSERT_EQ(camp->getName(), "camp");
    EXPECT_EQ(data().getNumMigrations(), migrations) << "one record per stay";
    engine::Node* column = camp->getChildByName("game")->getChildByName("stratigraphy");
    ASSERT_NE(column, nullptr);
    // Three ancient layers, the stay's, the surface.
    ASSERT_EQ(column->getChildrenCount(), 5u);
    // Children are in layer order from the bottom: 0 to 2 are the ancient layers, 3 the stay's and
    // 4 the surface.
    engine::Node* stay = column->getChildren()[3];
    const float W = director().getVisibleSize().width;
    // The layer starts just past the right edge and is at 0 only after the 7.5 s run below.
    EXPECT_NEAR(stay->getBoundingBox().getMinX(), W, 0.5f);
    // The height grows with the stay's actions: 0.2 of the screen plus 0.001 for each, so 100
    // actions give 0.3. The restart test has 42 and expects 0.242.
    EXPECT_NEAR(stay->getContentSize().height, 0.3f * director().getVisibleSize().height, 0.5f);
    ASSERT_NE(stay->getChildByName("stats"), nullptr);
    run(7.5f);
    EXPECT_NEAR(stay->getBoundingBox().getMinX(), 0.0f, 0.5f) << "bounced into place";
}

// In a fresh process: a stay ends, the migration screen opens, and the process is killed.
TEST(MigrationChild, MigrateThenKilled) {
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by MigrationSceneTest.KilledOnTheScreenLosesNothing";
    }
    auto& director = engine::Director::getInstance();
    // There is no fixture in this process, so the screen is set by hand, before drawFirstColumn()
    // reads the visible size.
    director.setFrameSize({1080, 2340});
    director.setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::FixedWidth);
    auto& data = Veyrun::UserData::getInstance();
    engine::KeyValueStore::getInstance().open(storeFile);
    data.setLanguage("en");
    data.setCurrentStory("antecessor1", 0);
    Veyrun::World::getInstance().load("antecessor1");
    // Clears any saved game of the story, after which newMigration() opens the first record, the
    // one the counts below go into.
    data.resetStoredData("antecessor1");
    data.newMigration();
    Veyrun::StoryImages::loadNow("antecessor", "antecessor1");
    drawFirstColumn();
    data.increaseStat("actionsTaken", 42);
    data.increaseStat("toolsMade", 3);
    Veyrun::Group::getInstance().migrate();
    // Made but never run, so the layer, the new record and the saved group must all be stored by
    // createScene() itself, with no frame or touch to help.
    engine::RefPtr<UIMigration> scene(UIMigration::createScene());
    kill(getpid(), SIGKILL);
}

// In a fresh process: the player continues, as the main menu does it.
TEST(MigrationChild, ContinueAfterRestart) {
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by MigrationSceneTest.KilledOnTheScreenLosesNothing";
    }
    engine::KeyValueStore::getInstance().open(storeFile);
    auto& data = Veyrun::UserData::getInstance();
    auto& group = Veyrun::Group::getInstance();
    ASSERT_EQ(data.getCurrentStory(), "antecessor1");
    // The story's world is loaded first, then the saved state is put on top of it.
    Veyrun::World::getInstance().load(data.getCurrentStory());
    data.loadState();
    // The migrated group: three quarters of the food limit and the bones of the journey.
    EXPECT_EQ(group.getFood(), group.getMaxFood() * 3 / 4);
    EXPECT_EQ(group.getResources().at("bone"), 4);
    // The stay's record and the new one; the stay's layer with its label's counts.
    ASSERT_EQ(data.getMigrationStats().size(), 2u);
    // Record 0 is the stay that ended and keeps its 42 actions and 3 tools; record 1 was opened by
    // the migration screen and is still at zero.
    EXPECT_EQ(data.getStat("actionsTaken", 0), 42);
    EXPECT_EQ(data.getStat("toolsMade", 0), 3);
    EXPECT_EQ(data.getStat("actionsTaken", 1), 0);
    // Three ancient layers and the stay's. The new one has index 3, and its height is 0.2 plus
    // 0.001 for each of the 42 actions.
    EXPECT_EQ(engine::KeyValueStore::getInstance().getInteger("antecessor1_numLayers", 0), 4);
    EXPECT_NEAR(engine::KeyValueStore::getInstance().getFloat("antecessor1_strata_3_height", 0.0f),
                0.2f + 0.042f, 1e-4f);
    if (testing::Test::HasFailure()) {
        std::exit(3);
    }
}

TEST_F(MigrationSceneTest, KilledOnTheScreenLosesNothing) {
    const std::string file = dir_.path() + "/killed.plist";
    const test::EnvVars env{{"LEAVING_STORE", file}};
    // -1 stands for a child that did not end normally. The two runs share one store file and must
    // keep this order, as the second only reads what the first left behind.
    EXPECT_EQ(test::runTestInFreshProcess("MigrationChild.MigrateThenKilled", env), -1)
        << "the child should have died on the migration screen";
    EXPECT_EQ(test::runTestInFreshProcess("MigrationChild.ContinueAfterRestart", env), 0);
}

}  // namespace
