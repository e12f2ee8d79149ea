// Settings, tutorial flags, progress, the current story and grades.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/persistence/PersistenceFixture.h"

namespace {

using test::PersistenceFixture;
using Veyrun::UserData;

// The tests act through data(), then check through store(), the live store behind it, or through a
// second store on the same path, which sees only what was flushed.
class UserDataSettingsTest : public PersistenceFixture {
protected:
    // What a fresh process would read: a second store on the same file.
    std::string languageOnDisk() const {
        // The fallback "none" differs from the "" that getLanguage() gives on a fresh
        // installation, so a key that never reached the file can't pass for a stored value.
        return engine::KeyValueStore(storePath()).getString("language", "none");
    }
};

TEST_F(UserDataSettingsTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(data().getLanguage(), "");
    EXPECT_TRUE(data().getSound());
    for (const char* tutorial : {"move", "moveAntecessor", "moveAntecessorPost", "hunt", "butcher",
                                 "innovate", "report", "make", "gather"}) {
        // A flag that was never stored means the tutorial is still to be shown.
        EXPECT_TRUE(data().showTutorial(tutorial)) << tutorial;
    }
    EXPECT_EQ(data().getProgress(), 0);
    EXPECT_TRUE(data().isStoryAvailable(0));
    EXPECT_FALSE(data().isStoryAvailable(1));
    EXPECT_EQ(data().getCurrentStory(), "");
    EXPECT_EQ(data().getCurrentStoryOrder(), 0);
    // This marker is not the empty string: finishing with no current story stores "", so the two
    // states can be told apart.
    EXPECT_EQ(data().getLastStoryFinished(), "noLastStoryFinished");
    EXPECT_EQ(data().getScore("antecessor1"), UserData::Unfinished);
    EXPECT_FALSE(data().stratigraphyExists());
}

TEST_F(UserDataSettingsTest, SettingsAndTutorialFlagsAreFlushedAtOnce) {
    data().setLanguage("es");
    EXPECT_FALSE(store().hasUnflushedWrites());
    EXPECT_EQ(languageOnDisk(), "es");
    data().setSound(false);
    EXPECT_FALSE(store().hasUnflushedWrites());
    // The fallback is the opposite of the expected value here, so only a false really written to
    // the file passes; a missing key would read true.
    EXPECT_FALSE(engine::KeyValueStore(storePath()).getBool("sound", true));
    EXPECT_FALSE(data().getSound());

    data().tutorialShown("hunt");
    EXPECT_FALSE(data().showTutorial("hunt"));
    EXPECT_TRUE(data().showTutorial("make"));
    // Phones rarely exit normally: a tutorial seen must not come back after a kill.
    EXPECT_FALSE(store().hasUnflushedWrites());
    // Each tutorial has its own key, its name followed by "_showTutorial", which is why hiding
    // "hunt" leaves "make" alone.
    EXPECT_FALSE(engine::KeyValueStore(storePath()).getBool("hunt_showTutorial", true));
    data().tutorialReset("hunt");
    EXPECT_TRUE(data().showTutorial("hunt"));
    EXPECT_FALSE(store().hasUnflushedWrites());
}

// The expected progress is the larger of the old progress and order + 1, capped at 3. Progress 0
// with order 2 gives 3, replaying order 0 at progress 2 keeps 2, and order 3 at progress 3 would
// give 4 but stays at 3.
TEST_F(UserDataSettingsTest, FinishingAStoryUnlocksTheNextUpToTheFourth) {
    struct Case {
        int progress;
        int order;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 3}, {3, 0, 3}, {2, 0, 2}, {0, 2, 3}, {1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + " order " +
                     std::to_string(c.order));
        // Written straight to the store so that a row doesn't depend on the progress the row
        // before it reached.
        store().setInteger("progress", c.progress);
        // Order -1 with an empty id is the state storyFinished() itself leaves behind, so that row
        // covers finishing twice in a row.
        data().setCurrentStory(c.order < 0 ? "" : "story" + std::to_string(c.order), c.order);
        data().storyFinished();
        EXPECT_EQ(data().getProgress(), c.expected);
        EXPECT_EQ(data().getCurrentStory(), "");
        EXPECT_EQ(data().getCurrentStoryOrder(), -1);
        // The id is kept as the last finished story although the current one is now cleared; with
        // no current story the empty id is stored.
        EXPECT_EQ(data().getLastStoryFinished(),
                  c.order < 0 ? "" : "story" + std::to_string(c.order));
    }
    data().resetProgress();
    EXPECT_EQ(data().getProgress(), 0);
    data().resetLastStoryFinished();
    EXPECT_EQ(data().getLastStoryFinished(), "noLastStoryFinished");
}

TEST_F(UserDataSettingsTest, ChoosingAStoryStartsItsStratigraphyAfresh) {
    store().setInteger("saveTest_numLayers", 4);
    world().load("saveTest");
    EXPECT_TRUE(data().stratigraphyExists());
    data().setCurrentStory("saveTest", 1);
    // The fallback -1 tells a count written as 0 from a key that is absent.
    EXPECT_EQ(store().getInteger("saveTest_numLayers", -1), 0);
    EXPECT_FALSE(data().stratigraphyExists());
    EXPECT_EQ(data().getCurrentStory(), "saveTest");
    EXPECT_EQ(data().getCurrentStoryOrder(), 1);
    // Finishing writes the count of the empty id as well.
    data().storyFinished();
    EXPECT_EQ(store().getInteger("_numLayers", -1), 0);
}

TEST(UserDataScoreText, ConvertsGradesBothWays) {
    const std::pair<int, const char*> toText[] = {
        {0, "Unfinished"},   {1, "D"}, {2, "C"}, {3, "B"}, {4, "A"}, {5, "unknownScore"},
        {-1, "unknownScore"}};
    for (const auto& [score, text] : toText) {
        EXPECT_EQ(Veyrun::scoreToString(score), text) << score;
    }
    // Only the exact one-letter capital forms are grades. Lower case, a leading blank, a doubled
    // letter and the empty text all fall back to Unfinished.
    const std::pair<const char*, UserData::Score> toScore[] = {
        {"A", UserData::A},           {"B", UserData::B},
        {"C", UserData::C},           {"D", UserData::D},
        {"a", UserData::Unfinished},  {"AA", UserData::Unfinished},
        {"", UserData::Unfinished},   {"Unfinished", UserData::Unfinished},
        {" A", UserData::Unfinished},
    };
    for (const auto& [text, score] : toScore) {
        EXPECT_EQ(Veyrun::stringToScore(text), score) << "'" << text << "'";
    }
}

TEST_F(UserDataSettingsTest, TheGradeFollowsTheMigrationThresholds) {
    // The list is indexed by the grade's number (2 is C, 3 is B, 4 is A), and each entry is the
    // first count that loses that grade. So 2 migrations give A, 3 give B, 5 give C and 8 give D,
    // which has no limit of its own here.
    data().getScoreThresholds() = {0, 0, 8, 5, 3};  // C 8, B 5, A 3
    const std::pair<int, UserData::Score> cases[] = {
        {0, UserData::A}, {2, UserData::A}, {3, UserData::B}, {4, UserData::B},
        {5, UserData::C}, {7, UserData::C}, {8, UserData::D}, {12, UserData::D},
    };
    for (const auto& [migrations, grade] : cases) {
        SCOPED_TRACE(migrations);
        data().resetStats();
        // One record more than the migrations wanted, because getCurrentScore(true) leaves the
        // current stay out: 5 records count as 4 migrations, a B.
        for (int i = 0; i <= migrations; ++i) {
            data().newMigration();
        }
        EXPECT_EQ(data().getCurrentScore(true), grade);
    }
    // Counting the current stay as well is one migration more: 2 migrations, 3 records.
    data().resetStats();
    for (int i = 0; i < 3; ++i) {
        data().newMigration();
    }
    EXPECT_EQ(data().getCurrentScore(true), UserData::A);
    EXPECT_EQ(data().getCurrentScore(false), UserData::B);
}

// With an empty list there is nothing to compare against, so the lowest finished grade is given
// and the error is logged.
TEST_F(UserDataSettingsTest, WithoutThresholdsTheGradeIsDAndLogged) {
    data().getScoreThresholds().clear();
    data().resetStats();
    data().newMigration();
    engine::LogCapture capture;
    EXPECT_EQ(data().getCurrentScore(false), UserData::D);
    EXPECT_TRUE(capture.contains("UserData::getCurrentScore - error, score thresholds not loaded"));
}

TEST_F(UserDataSettingsTest, AStoredGradeOnlyImproves) {
    data().getScoreThresholds() = {0, 0, 8, 5, 3};
    // storeScore() files the grade under the last finished story, so setting this key directly
    // picks "s1" without playing a story through.
    store().setString("lastStoryFinished", "s1");
    auto finishWithMigrations = [&](int migrations) {
        data().resetStats();
        for (int i = 0; i <= migrations; ++i) {
            data().newMigration();
        }
        data().storeScore();
        return data().getScore("s1");
    };
    // 4 migrations make 5 records. The grade is B, so storeScore() leaves the last stay out;
    // counted in, 5 would give C.
    EXPECT_EQ(finishWithMigrations(4), UserData::B);
    EXPECT_EQ(store().getString("s1_score", ""), "B");
    EXPECT_EQ(finishWithMigrations(6), UserData::B);  // C does not replace B
    EXPECT_EQ(finishWithMigrations(1), UserData::A);
    EXPECT_EQ(store().getString("s1_score", ""), "A");

    store().setString("s2_score", "C");
    data().resetScores({"s1", "s2"});
    // The reset overwrites the key with the text "Unfinished" rather than removing it; a removed
    // key would read "" here.
    EXPECT_EQ(store().getString("s1_score", ""), "Unfinished");
    EXPECT_EQ(data().getScore("s2"), UserData::Unfinished);
}

}  // namespace
