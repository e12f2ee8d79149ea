// The autoplayer's own parts: the states it compares across a restart, the record a parent
// hands a child, and the check that catches a continued game that is not the stopped one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "desktop/AutoplayPart.h"
#include "desktop/Autoplayer.h"
#include "tests/support/TempDir.h"

namespace {

using desktop::Autoplayer;
using desktop::AutoplayPart;

// Each case passes the fixed `stopped` state and a continued one through the same reduction and
// compares the results, so `same` says whether that difference survives it. The scene and herds
// counted 0 may differ, even under a camp the other state does not list, while food, the current
// camp and the size of a herd must match.
TEST(AutoplayStateTest, ComparesWhatASavedGameMustBringBack) {
    const std::string stopped =
        R"({"scene":"camp","story":"s","camp":"c1","food":7,"herds":{"c1":{"deer":3}}})";
    struct Case {
        const char* what;
        std::string continued;
        bool same;
    };
    const Case cases[] = {
        {"the same state", stopped, true},
        {"another scene",
         R"({"scene":"move","story":"s","camp":"c1","food":7,"herds":{"c1":{"deer":3}}})", true},
        {"herds of 0 added",
         R"({"scene":"camp","story":"s","camp":"c1","food":7,"herds":{"c1":{"bison":0,"deer":3},"c2":{"horse":0}}})",
         true},
        {"less food",
         R"({"scene":"camp","story":"s","camp":"c1","food":6,"herds":{"c1":{"deer":3}}})", false},
        {"another camp",
         R"({"scene":"camp","story":"s","camp":"c2","food":7,"herds":{"c1":{"deer":3}}})", false},
        {"a herd lost",
         R"({"scene":"camp","story":"s","camp":"c1","food":7,"herds":{"c1":{"deer":0}}})", false},
        {"a herd grown",
         R"({"scene":"camp","story":"s","camp":"c1","food":7,"herds":{"c1":{"deer":4}}})", false},
    };
    for (const Case& c : cases) {
        // Reducing both sides keeps the comparison symmetric: a herd of 0 could stand in either
        // state and still count as no herd.
        const bool same =
            Autoplayer::stateWithoutScene(stopped) == Autoplayer::stateWithoutScene(c.continued);
        EXPECT_EQ(same, c.same) << c.what;
    }
    // The key itself has to be gone, not just its value emptied.
    EXPECT_EQ(Autoplayer::stateWithoutScene(stopped).find("scene"), std::string::npos);
}

// The numbers all differ (17, 12, 5, 2) and the two states differ in their food (3 and 4), so a
// file that swaps two fields fails here. The half second in 250.5 shows a time cut to whole
// seconds.
TEST(AutoplayPartTest, ARecordSurvivesItsFile) {
    test::TempDir dir;
    AutoplayPart part;
    part.continuing = true;
    part.stopAfterActions = 17;
    part.record.actions = 12;
    part.record.events = 5;
    part.record.gameSeconds = 250.5;
    part.record.migrations = 2;
    part.record.grade = "B";
    part.expectedState = R"({"story":"s","food":3})";
    part.end = "stopped";
    part.stateAtStop = R"({"story":"s","food":4})";
    const std::string file = dir.path() + "/part.txt";
    ASSERT_TRUE(part.write(file));
    AutoplayPart read;
    ASSERT_TRUE(AutoplayPart::read(file, read));
    EXPECT_TRUE(read.continuing);
    EXPECT_EQ(read.stopAfterActions, 17);
    EXPECT_EQ(read.record.actions, 12);
    EXPECT_EQ(read.record.events, 5);
    EXPECT_DOUBLE_EQ(read.record.gameSeconds, 250.5);
    EXPECT_EQ(read.record.migrations, 2);
    EXPECT_EQ(read.record.grade, "B");
    EXPECT_EQ(read.expectedState, part.expectedState);
    EXPECT_EQ(read.end, "stopped");
    EXPECT_EQ(read.stateAtStop, part.stateAtStop);
    // A file that does not exist is reported by the return value, which a caller has to check
    // before it uses the part.
    EXPECT_FALSE(AutoplayPart::read(dir.path() + "/absent.txt", read));
}

// Runs one part of a game in the built game on `data`, as the restarting parent does.
int runPart(const test::TempDir& data, const std::string& partFile, std::string& err) {
    const std::string errFile = data.path() + "/err.txt";
    // Successive calls with the same `data` share one data directory, which is how a later run
    // finds the game an earlier one saved. The paths stand in single quotes for the shell, so they
    // must not contain one themselves. VEYRUN_EXECUTABLE has to be a string literal, as it is
    // joined to its neighbours at compile time.
    const std::string command = "VEYRUN_DATA_DIR='" + data.path() +
                                "' SDL_AUDIODRIVER=dummy '" VEYRUN_EXECUTABLE
                                "' --autoplay --story antecessor1 --seed 3 --autoplay-part '" +
                                partFile + "' >/dev/null 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    err = test::readFile(errFile);
    // std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
    // which matches neither the 0 nor the 1 that the test expects.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Three runs share one data directory and one part file, and their order matters: the first stops
// after two actions and leaves the state, the second must refuse an altered state, and the third
// continues with the true one. The third also shows that the refused run left the saved game
// usable.
TEST(AutoplayProcessTest, AContinuedGameThatIsNotTheStoppedOneFails) {
    test::TempDir data;
    const std::string file = data.path() + "/part.txt";
    AutoplayPart part;
    part.stopAfterActions = 2;
    ASSERT_TRUE(part.write(file));
    std::string err;
    ASSERT_EQ(runPart(data, file, err), 0) << err;
    ASSERT_TRUE(AutoplayPart::read(file, part));
    ASSERT_EQ(part.end, "stopped");
    EXPECT_EQ(part.record.actions, 2);
    // The edit below needs this key: without it find would give npos, and adding 7 would wrap
    // round to index 6, in the middle of other text.
    ASSERT_NE(part.stateAtStop.find("\"food\":"), std::string::npos) << part.stateAtStop;

    // The saved game is as it was, but the state it must match has one more food.
    AutoplayPart wrong;
    wrong.continuing = true;
    wrong.record = part.record;
    wrong.expectedState = part.stateAtStop;
    // The key with its quotes and colon is 7 characters long, so the index lands on the first
    // digit of the number.
    const size_t food = wrong.expectedState.find("\"food\":") + 7;
    // The digit goes in front of the number that is there, so a food of 7 reads 17. The text stays
    // valid JSON, and only the value differs.
    wrong.expectedState.insert(food, "1");
    ASSERT_TRUE(wrong.write(file));
    EXPECT_EQ(runPart(data, file, err), 1);
    EXPECT_NE(err.find("the continued game differs from the stopped one"), std::string::npos)
        << err;
    EXPECT_NE(err.find("running scene: camp"), std::string::npos) << err;

    // With the state it had, the game goes on from the camp: two more actions, then a stop.
    AutoplayPart right;
    right.continuing = true;
    right.record = part.record;
    right.expectedState = part.stateAtStop;
    // The limit counts the actions of the whole game: `record` brings 2 along, so a limit of 4
    // leaves two to play.
    right.stopAfterActions = 4;
    ASSERT_TRUE(right.write(file));
    ASSERT_EQ(runPart(data, file, err), 0) << err;
    ASSERT_TRUE(AutoplayPart::read(file, right));
    EXPECT_EQ(right.end, "stopped");
    EXPECT_EQ(right.record.actions, 4);
}

}  // namespace
