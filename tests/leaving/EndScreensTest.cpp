// The statistics panel and the game over: what they show, when, the sound on leaving, and the
// grade a killed game over keeps.
#include <gtest/gtest.h>

#include <signal.h>  // Required for: kill, SIGKILL
#include <unistd.h>  // Required for: getpid

#include <algorithm>  // Required for: std::min
#include <cstdlib>    // Required for: std::getenv
#include <string>     // Required for: std::string

#include "Classes/menus/UIGameOver.h"
#include "Classes/menus/UIStats.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Label.h"
#include "tests/leaving/LeavingFixture.h"
#include "tests/persistence/ChildProcess.h"

namespace {

using test::LeavingFixture;
using test::Shape;
using Veyrun::UIStats;
using Veyrun::UserData;

std::string text(engine::Node* stats, const char* name) {
    auto* label =
        dynamic_cast<engine::Label*>(stats->getChildByName("panel")->getChildByName(name));
    return label ? label->getString() : "<none>";
}

// Counts newline characters, not pieces of text, so a line counts only when a '\n' ends it:
// "a\nb\n" gives 2, "a\nb" gives 1.
int lineCount(const std::string& lines) {
    int n = 0;
    for (char c : lines) {
        n += c == '\n';
    }
    return n;
}

class EndScreensTest : public LeavingFixture {
protected:
    // Leaves `migrations` stays behind with a few counts each; the current stay has its own.
    void playStays(int migrations) {
        // act() writes to the last record and newMigration() opens the next one, so the counts
        // have to go in first. playStays(2) closes records with 10 and 11 actions, then puts 5
        // actions in the one left open.
        for (int i = 0; i < migrations; ++i) {
            act(10 + i, 1, 2);
            data().increaseStat("goalsAchieved", 1);
            data().newMigration();
        }
        act(5, 0, 1);
    }

    // A press and release of the same touch id at one point, with no frame between them. Whatever
    // the scene animates in answer moves only with the next run().
    void tap(engine::Scene* scene) {
        auto& touches = director().getTouchDispatcher();
        touches.dispatch(engine::TouchDispatcher::Phase::Began, 0, {540, 900}, scene);
        touches.dispatch(engine::TouchDispatcher::Phase::Ended, 0, {540, 900}, scene);
    }
};

TEST_F(EndScreensTest, StatisticsHaveTheInnovationsLineOnlyForNeanderthals) {
    struct Case {
        const char* story;
        int lines;
    };
    // Both panels are measured by the same figures code; the Neanderthal story is expected to have
    // exactly one line more on each side.
    for (const Case& c : {Case{"antecessor1", 5}, Case{"neanderthal1", 6}}) {
        startNewGame(c.story);
        playStays(1);
        UIStats* stats = UIStats::createMigration(UIStats::stayFigures());
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(lineCount(text(stats, "session")), c.lines) << c.story;
        // The global side has the migrations line first.
        EXPECT_EQ(lineCount(text(stats, "global")), c.lines + 1) << c.story;
        // The line count alone could be met by any extra line, so the global text is also searched
        // for the translated innovations label. It must be there in the six-line case and absent
        // in the five-line one.
        const bool innovations = text(stats, "global")
                                     .find(Veyrun::Translation::create(
                                         "innovationsDeveloped", "base")) != std::string::npos;
        EXPECT_EQ(innovations, c.lines == 6) << c.story;
    }
}

TEST_F(EndScreensTest, TheStatisticsCardFitsTheScreenAtEveryShape) {
    startNewGame("antecessor1");
    playStays(1);
    // 9:16, 19.5:9 and a 4:3 tablet, 1080 design units wide.
    for (const float visibleHeight : {1920.0f, 2340.0f, 1440.0f}) {
        // The percentage is the design height over the visible one: 1 at 1920, about 0.82 at 2340
        // and 1.33 at 1440.
        data().setHeightPercentage(1920.0f / visibleHeight);
        UIStats* stats = UIStats::createMigration(UIStats::stayFigures());
        ASSERT_NE(stats, nullptr);
        // The content size leaves out the node's own scale, so the width on the screen is the
        // product of the two.
        const float width = stats->getContentSize().width * stats->getScale();
        EXPECT_LE(width, 1080.0f) << visibleHeight;
        // The lower bound keeps the card from passing by being tiny. Taller screens are capped at
        // 1, giving 864 units for 1920 and 2340; the tablet's 1440 gives a factor of 0.75 and so
        // 648.
        EXPECT_GT(width, 0.8f * 1080.0f * std::min(1.0f, visibleHeight / 1920.0f)) << visibleHeight;
    }
    // The value sits in the shared UserData, where the tablet pass has left 1.33.
    data().setHeightPercentage(1);
}

TEST_F(EndScreensTest, TheFirstMigrationShowsOneMigrationAndTheStayJustEnded) {
    startNewGame("antecessor1");
    act(17, 3, 4);
    // Taken while the stay is still the last record. The figures are a value of their own, so the
    // record opened next, which is empty, does not change what the panel is given.
    const UIStats::Figures figures = UIStats::stayFigures();
    EXPECT_EQ(figures.migrations, 1);
    // The next stay's record begins before the panel is made, as on the migration screen.
    data().newMigration();
    UIStats* stats = UIStats::createMigration(figures);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(stats);
    director().runWithScene(scene);
    director().applyPendingScene();
    // One migration, in the singular.
    const std::string migrations = Veyrun::Translation::create("migrations_one", "base");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // newline in the pattern makes it match the whole first line, which rules out a longer word
    // such as a plural.
    EXPECT_EQ(text(stats, "global").rfind("1 " + migrations + "\n", 0), 0u)
        << text(stats, "global");
    const std::string actions = Veyrun::Translation::create("actionsTaken", "base");
    EXPECT_EQ(text(stats, "session").rfind("17 " + actions + "\n", 0), 0u)
        << text(stats, "session");
    // The panel opens on the stay's side with the whole story's side transparent; showGlobal()
    // swaps them, and 0.7 s is enough for both fades to end.
    EXPECT_EQ(stats->getChildByName("panel")->getChildByName("global")->getOpacity(), 0);
    stats->showGlobal();
    run(0.7f);
    EXPECT_EQ(stats->getChildByName("panel")->getChildByName("global")->getOpacity(), 255);
    EXPECT_EQ(stats->getChildByName("panel")->getChildByName("session")->getOpacity(), 0);
}

TEST_F(EndScreensTest, GradeSprites) {
    const struct {
        int grade;
        const char* frame;
    } cases[] = {{UserData::A, "scoreA"},
                 {UserData::B, "scoreB"},
                 {UserData::C, "scoreC"},
                 {UserData::D, "scoreD"},
                 {UserData::Unfinished, "scoreD"}};
    // An unfinished story has no sprite of its own and shares the one for D.
    for (const auto& c : cases) {
        EXPECT_EQ(UIStats::gradeFrame(c.grade), c.frame) << c.grade;
    }
}

TEST_F(EndScreensTest, GameOverShowsTheWholeStoryAndRecordsTheGradeAtOnce) {
    for (test::Shape shape : test::kShapes) {
        useScreen(shape);
        startNewGame("antecessor2");
        data().setCurrentStory("antecessor2", 1);
        // The second shape plays the same story in the same UserData, where the first pass has
        // already recorded a grade. Clearing it lets the check for an Unfinished earlier score
        // hold on both passes.
        data().resetScores({"antecessor2"});
        world().load("antecessor2");
        data().newMigration();
        playStays(2);
        // Read before the scene is made, because createScene() itself finishes the story and
        // empties the current one, as the checks below show.
        const UserData::Score earned = data().getCurrentScore(true);
        auto* scene = Veyrun::UIGameOver::createScene();
        ASSERT_NE(scene, nullptr);
        director().replaceScene(scene);
        director().applyPendingScene();
        EXPECT_EQ(scene->getName(), "gameOver");
        engine::Node* stats = scene->getChildByName("stats");
        ASSERT_NE(stats, nullptr);
        const std::string migrations = Veyrun::Translation::create("migrations", "base");
        EXPECT_EQ(text(stats, "global").rfind("2 " + migrations + "\n", 0), 0u);
        // No single stay is being closed here, so the session side is empty and hidden, and the
        // global side is opaque from the start without a call to showGlobal().
        EXPECT_EQ(text(stats, "session"), "");
        EXPECT_FALSE(stats->getChildByName("panel")->getChildByName("session")->isVisible());
        EXPECT_EQ(stats->getChildByName("panel")->getChildByName("global")->getOpacity(), 255);
        const float W = director().getVisibleSize().width;
        // The card waits one screen width to the right of its place: with W = 1080 it starts at
        // 1620 and has slid to 540 by the end of the two seconds run below.
        EXPECT_FLOAT_EQ(stats->getPositionX(), 1.5f * W);
        // Finished and graded before anything else can happen.
        EXPECT_EQ(data().getCurrentStory(), "");
        EXPECT_EQ(data().getLastStoryFinished(), "antecessor2");
        EXPECT_EQ(data().getScore("antecessor2"), earned);
        // The score held before this playthrough is kept apart from the new one, so finishing must
        // not overwrite it with the grade just earned.
        EXPECT_EQ(data().getScoreBeforeFinish("antecessor2"), UserData::Unfinished);
        EXPECT_EQ(data().getEarnedScore(), earned);
        run(2.0f);
        EXPECT_NEAR(stats->getPositionX(), 0.5f * W, 0.5f);
        EXPECT_EQ(scene->getChildByName("title")->getOpacity(), 255);
        director().reset();
    }
}

// The ending picture at the two phone shapes and a tablet's: it covers the screen with no band
// and no side cut more than the other, and the group at its fire stands in the middle of what
// the title, its line and the statistics card leave free.
TEST_F(EndScreensTest, TheEndingPictureCoversEveryShapeWithTheGroupBetweenTheTextsAndTheCard) {
    // The third shape is a 3:4 tablet. At the fixed width of 1080 its visible height is 1080 *
    // 2048 / 1536 = 1440 design units, the shortest of the three.
    const Shape shapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};
    for (const Shape shape : shapes) {
        for (const char* story : {"antecessor1", "neanderthal2"}) {
            SCOPED_TRACE(std::string(story) + " at " + std::to_string(int(shape.height)));
            useScreen(shape);
            startNewGame(story);
            data().setCurrentStory(story, 0);
            playStays(1);
            auto* scene = Veyrun::UIGameOver::createScene();
            ASSERT_NE(scene, nullptr);
            director().replaceScene(scene);
            director().applyPendingScene();
            // The card slides in from the right, so its box and the other nodes are measured only
            // once the entrance is over.
            run(2.0f);
            const engine::Size v = director().getVisibleSize();
            engine::Node* ending = scene->getChildByName("ending");
            ASSERT_NE(ending, nullptr);
            const engine::Rect picture = ending->getBoundingBox();
            // Both cuts are positive when the picture reaches past that edge: a left edge at -100
            // is a cut of 100, while a left edge at 20 would be -20, a visible band.
            const float cutLeft = -picture.getMinX();
            const float cutRight = picture.getMaxX() - v.width;
            EXPECT_GE(cutLeft, -0.01f);
            // Equal cuts mean the picture is centred. Together with the left cut not being
            // negative, this also keeps a band off the right side, to within half a unit.
            EXPECT_NEAR(cutLeft, cutRight, 0.5f);
            EXPECT_GE(picture.getMaxY(), v.height - 0.01f);
            // Where the picture is raised, its ground goes on below it to the bottom edge.
            float bottom = picture.getMinY();
            // The ground node is optional. When it exists, its top has to meet the picture's lower
            // edge at the same width, so no seam shows, and its own lower edge then becomes the
            // one that must reach the screen's bottom.
            if (engine::Node* ground = scene->getChildByName("endingGround")) {
                EXPECT_NEAR(ground->getBoundingBox().getMaxY(), bottom, 0.01f);
                EXPECT_NEAR(ground->getBoundingBox().size.width, picture.size.width, 0.01f);
                bottom = ground->getBoundingBox().getMinY();
            }
            EXPECT_LE(bottom, 0.01f);
            // The group's band of the picture, as every ending is drawn.
            const float sceneMiddle = picture.getMinY() + 0.485f * picture.size.height;
            const float textsBottom = scene->getChildByName("comeback")->getBoundingBox().getMinY();
            const engine::Node* stats = scene->getChildByName("stats");
            const float cardTop = stats->getBoundingBox().getMaxY();
            // The gap must be positive before it is used, since it also sets the tolerance of the
            // next check.
            ASSERT_GT(textsBottom, cardTop);
            // The tolerance is a tenth of the free gap. With the texts ending at 1300 and the
            // card's top at 500, the group's middle may lie within 80 units of 900.
            EXPECT_NEAR(sceneMiddle, 0.5f * (textsBottom + cardTop),
                        0.1f * (textsBottom - cardTop));
            director().reset();
        }
    }
}

TEST_F(EndScreensTest, LeavingTheGameOverSilencesItsMusicBeforeTheNarrationStartsItsOwn) {
    startNewGame("neanderthal1");
    auto* audio = engine::AudioPlayer::getInstance().getRecording();
    ASSERT_NE(audio, nullptr);
    auto* scene = Veyrun::UIGameOver::createScene();
    director().runWithScene(scene);
    director().applyPendingScene();
    run(1.6f);
    ASSERT_FALSE(audio->callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(audio->callsOf("playBackgroundMusic").back().path, "audio/music/espiritu.mp3");
    // Drops the calls made up to here, so the counts below cover only the way out of the scene.
    audio->clear();
    tap(scene);
    tap(scene);  // a second touch on the way out changes nothing
    run(1.0f);
    ASSERT_EQ(director().getRunningScene()->getName(), "finish");
    // Exactly one start: a second touch that was also acted on could start the ambience again.
    EXPECT_EQ(audio->countOf("playBackgroundMusic"), 1u);
    EXPECT_EQ(audio->callsOf("playBackgroundMusic").back().path, "audio/storyTeller.mp3");
    // Whatever was stopped, it was before the narration's ambience began.
    const auto& calls = audio->calls();
    // Turns true at the first music start and stays so. A recorded stop followed by a start
    // passes, while a start followed by a stop fails, as that would cut off the narration's
    // ambience.
    bool ambience = false;
    for (const auto& call : calls) {
        ambience = ambience || call.op == "playBackgroundMusic";
        EXPECT_FALSE(ambience && call.op == "stopBackgroundMusic") << "the ending is silent";
    }
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(EndScreensTest, ATouchBeforeTheGameOverMusicLeavesTheNarrationToItsAmbience) {
    startNewGame("neanderthal1");
    auto* audio = engine::AudioPlayer::getInstance().getRecording();
    ASSERT_NE(audio, nullptr);
    auto* scene = Veyrun::UIGameOver::createScene();
    director().runWithScene(scene);
    director().applyPendingScene();
    // Between the first fades (1 s) and the music (1.5 s).
    run(1.2f);
    audio->clear();
    tap(scene);
    // Runs well past 1.5 s, when the game over's music was due, so a delayed start that outlived
    // the scene would be recorded.
    run(3.0f);
    ASSERT_EQ(director().getRunningScene()->getName(), "finish");
    // Every start is looked at, not just the last, because the wrong music could begin and then be
    // replaced.
    for (const auto& call : audio->callsOf("playBackgroundMusic")) {
        EXPECT_NE(call.path, "audio/music/espiritu.mp3") << "the game over's music after leaving";
    }
    // The loop above passes on an empty list, and back() needs at least one element.
    ASSERT_FALSE(audio->callsOf("playBackgroundMusic").empty());
    EXPECT_EQ(audio->callsOf("playBackgroundMusic").back().path, "audio/storyTeller.mp3");
}

// In a fresh process: a game of two migrations reaches its game over and is killed on it.
TEST(EndScreensChild, GameOverThenKilled) {
    // Only the parent test sets this variable. In an ordinary run of the whole binary the test
    // must skip itself, or it would kill the test runner at its end.
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by GameOverKeepsTheGradeWhenKilled";
    }
    engine::KeyValueStore::getInstance().open(storeFile);
    auto& data = UserData::getInstance();
    engine::Director::getInstance().setFrameSize({1080, 1920});
    engine::Director::getInstance().setDesignResolutionSize(1080, 1920,
                                                            engine::ResolutionPolicy::FixedWidth);
    data.setLanguage("en");
    data.setCurrentStory("antecessor1", 0);
    Veyrun::World::getInstance().load("antecessor1");
    data.newMigration();
    Veyrun::StoryImages::loadNow("antecessor", "antecessor1");
    // More migrations than the story's A allows, so the grade shows it is the game's own.
    for (int i = 0; i < 6; ++i) {
        data.newMigration();
    }
    const std::string grade = Veyrun::scoreToString(data.getCurrentScore(true));
    // The expected grade goes to a side file before the game over exists, so the second process
    // compares the store with a value worked out independently of what the scene saved.
    engine::FileUtils::writeFileAtomically(std::string(storeFile) + ".grade", grade);
    // The scene is only created, never run by the director, so no frame passes. Whatever the next
    // process finds in the store must have been written inside createScene().
    engine::RefPtr<Veyrun::UIGameOver> scene(Veyrun::UIGameOver::createScene());
    // SIGKILL cannot be caught: no destructor or exit handler runs, and only what has already
    // reached the file survives.
    kill(getpid(), SIGKILL);
}

// In a fresh process: the menu after the restart, as it reads the store.
TEST(EndScreensChild, MenuAfterRestart) {
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by GameOverKeepsTheGradeWhenKilled";
    }
    engine::KeyValueStore::getInstance().open(storeFile);
    auto& data = UserData::getInstance();
    const UserData::Score expected =
        Veyrun::stringToScore(test::readFile(std::string(storeFile) + ".grade"));
    EXPECT_EQ(data.getCurrentStory(), "");
    EXPECT_EQ(data.getLastStoryFinished(), "antecessor1");
    EXPECT_EQ(data.getScore("antecessor1"), expected);
    EXPECT_EQ(data.getEarnedScore(), expected);
    EXPECT_EQ(data.getScoreBeforeFinish("antecessor1"), UserData::Unfinished);
    // What the menu's grade animation does then keeps the grade.
    data.storeScore();
    EXPECT_EQ(data.getScore("antecessor1"), expected);
    EXPECT_EQ(data.getProgress(), 1);
    // The parent sees nothing of this process's expectations but its exit code, so a failure is
    // turned into a nonzero one.
    if (testing::Test::HasFailure()) {
        std::exit(3);
    }
}

TEST_F(EndScreensTest, GameOverKeepsTheGradeWhenKilled) {
    // A file apart from the fixture's own store, shared by the two child processes: the first
    // writes it and dies, the second reads it.
    const std::string file = dir_.path() + "/killed.plist";
    const test::EnvVars env{{"LEAVING_STORE", file}};
    EXPECT_EQ(test::runTestInFreshProcess("EndScreensChild.GameOverThenKilled", env), -1)
        << "the child should have died on the game over";
    // The child could also have died earlier. A filled grade file proves it got as far as working
    // out the grade, just before the game over was made.
    ASSERT_FALSE(test::readFile(file + ".grade").empty());
    EXPECT_NE(test::readFile(file + ".grade"), "A") << "a fixture that tells nothing";
    EXPECT_EQ(test::runTestInFreshProcess("EndScreensChild.MenuAfterRestart", env), 0);
}

}  // namespace
