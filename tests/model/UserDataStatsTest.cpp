// The statistics records of the current game.
#include <gtest/gtest.h>

#include "Classes/persistence/UserData.h"
#include "engine/core/Log.h"

namespace {

using Veyrun::UserData;

// Runs UserData's statistics through the empty, the first and the later records. The records form
// a list with one table of counters per stay; newMigration() appends one, increaseStat() writes to
// the last one, and getStat() reads the last one or the one at a given index. UserData is a
// singleton shared by the whole test process, so the fixture empties the list before and after
// each test, and a test that needs a record makes it first.
class UserDataStatsTest : public ::testing::Test {
protected:
    void SetUp() override { data().resetStats(); }
    void TearDown() override { data().resetStats(); }
    static UserData& data() { return UserData::getInstance(); }
};

TEST_F(UserDataStatsTest, NewMigrationHoldsTheSixKeysAtZero) {
    // The number is the index of the last record: no record reads -1, and one record reads 0.
    EXPECT_EQ(data().getNumMigrations(), -1);
    data().newMigration();
    EXPECT_EQ(data().getNumMigrations(), 0);
    const auto& record = data().getMigrationStats().back();
    std::vector<std::string> keys;
    for (const auto& [key, count] : record) {
        keys.push_back(key);
        EXPECT_EQ(count, 0);
    }
    // Vectors compare in order, so the record must also yield its keys alphabetically.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"actionsTaken", "animalsHunted", "campsMoved",
                                        "goalsAchieved", "innovationsDeveloped", "toolsMade"}));
}

TEST_F(UserDataStatsTest, WithoutARecordReadsAndIncreasesLogAndStartOne) {
    engine::LogCapture capture;
    EXPECT_EQ(data().getStat("toolsMade"), 0);
    EXPECT_TRUE(
        capture.contains("UserData::getStat - error, stats size equals 0 with key toolsMade"));
    // The failed read itself appended a record, which took the number from -1 to 0.
    EXPECT_EQ(data().getNumMigrations(), 0);
    // Emptied again, because the record left by the read would keep increaseStat() from logging.
    data().resetStats();
    data().increaseStat("actionsTaken", 3);
    EXPECT_TRUE(
        capture.contains("UserData::increaseStat - error, stats size equals 0 with key "
                         "actionsTaken and increment 3"));
    EXPECT_EQ(data().getStat("actionsTaken"), 3);
    EXPECT_EQ(capture.count("error"), 2u);
}

TEST_F(UserDataStatsTest, IncreaseCountsInTheLastRecordAndGlobalSumsAll) {
    data().newMigration();
    data().increaseStat("actionsTaken", 2);
    data().newMigration();
    data().increaseStat("actionsTaken", 5);
    data().increaseStat("custom", 4);  // a key the record lacks is created
    EXPECT_EQ(data().getStat("actionsTaken"), 5);
    EXPECT_EQ(data().getStat("actionsTaken", 0), 2);
    // 2 from the first record and 5 from the second make 7.
    EXPECT_EQ(data().getGlobalStat("actionsTaken"), 7);
    EXPECT_EQ(data().getGlobalStat("custom"), 4);
    EXPECT_EQ(data().getStat("custom", 0), 0);
    EXPECT_EQ(data().getNumMigrations(), 1);
}

TEST_F(UserDataStatsTest, ReadingBeyondTheLastRecordReadsZeroAndAppendsNothing) {
    data().newMigration();
    data().newMigration();
    // A stay without a record (a label of a layer the statistics never saved) adds no stay.
    EXPECT_EQ(data().getStat("toolsMade", 5), 0);
    EXPECT_EQ(data().getMigrationStats().size(), 2u);
    // A negative index is out of range like 5 is: it reads 0 and leaves both records as they were.
    EXPECT_EQ(data().getStat("toolsMade", -1), 0);
    EXPECT_EQ(data().getMigrationStats().size(), 2u);
    data().resetStats();
    EXPECT_EQ(data().getNumMigrations(), -1);
}

}  // namespace
