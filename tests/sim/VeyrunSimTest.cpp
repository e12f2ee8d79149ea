// Runs the built veyrun-sim on the fixture story and checks its report: every game accounted
// for, grades that add up, reproducible for a seed, and refusals for bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>  // Required for: WEXITSTATUS

#include <cstdio>      // Required for: popen
#include <cstdlib>     // Required for: std::atol
#include <filesystem>  // Required for: listing the data and temporary folders
#include <map>         // Required for: the report's figures by name
#include <set>         // Required for: the names a folder holds
#include <sstream>     // Required for: std::istringstream
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "tests/support/TempDir.h"

namespace {

const std::string kTool = VEYRUN_TOOLS_DIR "/veyrun-sim/veyrun-sim";
const std::string kFixture = VEYRUN_ROOT_FOR_SIM "/tests/data/sim";

struct ToolRun {
    int status = -1;
    std::string output;
};

// `environment` is "NAME=value ..." put before the command.
ToolRun run(const std::string& arguments, const std::string& environment = "") {
    ToolRun result;
    std::string command = environment + " " + kTool + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    result.status = WEXITSTATUS(pclose(pipe));
    return result;
}

// "name value" lines and "name key value key value ..." lines, as name.key -> value.
std::map<std::string, long> figures(const std::string& report) {
    std::map<std::string, long> values;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, word;
        words >> name;
        std::vector<std::string> rest;
        while (words >> word) {
            rest.push_back(word);
        }
        if (rest.size() == 1) {
            values[name] = std::atol(rest[0].c_str());
        }
        for (size_t i = 0; i + 1 < rest.size(); i += 2) {
            values[name + "." + rest[i]] = std::atol(rest[i + 1].c_str());
        }
    }
    return values;
}

std::string arguments(const std::string& policy, int seed, int games = 300) {
    return "--assets " + kFixture + " --story simTrail --games " + std::to_string(games) +
           " --seed " + std::to_string(seed) + " --policy " + policy;
}

TEST(VeyrunSimTest, ReportAccountsForEveryGame) {
    for (const char* policy : {"random", "greedy"}) {
        ToolRun result = run(arguments(policy, 11));
        ASSERT_EQ(result.status, 0) << policy;
        auto values = figures(result.output);
        ASSERT_EQ(result.output.rfind("story simTrail\n", 0), 0u) << result.output;
        EXPECT_EQ(values["games"], 300);
        EXPECT_EQ(values["finished"] + values["stuck"] + values["capped"], 300) << policy;
        EXPECT_GT(values["finished"], 250) << policy;  // the fixture story can always be won
        EXPECT_EQ(values["grades.A"] + values["grades.B"] + values["grades.C"] + values["grades.D"],
                  values["finished"])
            << policy;
        EXPECT_LE(values["migrations.min"], values["migrations.median"]);
        EXPECT_LE(values["migrations.median"], values["migrations.max"]);
        // Three goals take at least a spear, a rope, a move and two skins: more than 5 actions.
        EXPECT_GT(values["actions.min"], 5) << policy;
        EXPECT_LE(values["actions.max"], 2000);
    }
}

TEST(VeyrunSimTest, SameSeedSameReportAndOtherSeedsDiffer) {
    ToolRun first = run(arguments("random", 5));
    ToolRun second = run(arguments("random", 5));
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.output, second.output);
    bool differs = false;
    for (int seed = 6; seed < 9 && !differs; ++seed) {
        differs = run(arguments("random", seed)).output != first.output;
    }
    EXPECT_TRUE(differs);
}

TEST(VeyrunSimTest, ActionCapEndsLongGames) {
    ToolRun result = run(arguments("random", 3, 50) + " --max-actions 15");
    ASSERT_EQ(result.status, 0);
    auto values = figures(result.output);
    EXPECT_LE(values["actions.max"], 15);
    EXPECT_GT(values["capped"], 0);
}

// The fixture story with its score thresholds replaced, in an asset folder of its own.
std::string storyWithScores(const test::TempDir& dir, const std::string& scores) {
    std::string story = test::readFile(kFixture + "/stories/simTrail.xml");
    const std::string original = "<scores A=\"2\" B=\"4\" C=\"7\"/>";
    size_t at = story.find(original);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the fixture story has other scores";
        return "";
    }
    story.replace(at, original.size(), scores);
    dir.write("assets/stories/simTrail.xml", story);
    dir.write("assets/events/simTrailEvents.xml",
              test::readFile(kFixture + "/events/simTrailEvents.xml"));
    return dir.path() + "/assets";
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(VeyrunSimTest, GradesFollowTheStorysThresholdsAsTheGameCountsThem) {
    struct Case {
        const char* scores;
        const char* grade;  // every finished game earns it; "" when A and B share them
    };
    const Case cases[] = {
        {"<scores A=\"1000\" B=\"1000\" C=\"1000\"/>", "A"},
        {"<scores A=\"0\" B=\"1000\" C=\"1000\"/>", "B"},
        {"<scores A=\"0\" B=\"0\" C=\"1000\"/>", "C"},
        {"<scores A=\"0\" B=\"0\" C=\"0\"/>", "D"},
        {"", "D"},  // no thresholds: nothing beats D
        // A game without a migration earns A, one with migrations B: the count is migrations,
        // not camp stays.
        {"<scores A=\"1\" B=\"1000\" C=\"1000\"/>", ""},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string assets = storyWithScores(dir, c.scores);
        ToolRun result = run("--assets " + assets + " --story simTrail --games 200 --seed 4");
        ASSERT_EQ(result.status, 0) << c.scores;
        auto values = figures(result.output);
        ASSERT_GT(values["finished"], 150) << c.scores;
        if (c.grade[0] != '\0') {
            EXPECT_EQ(values[std::string("grades.") + c.grade], values["finished"]) << c.scores;
            continue;
        }
        ASSERT_EQ(values["migrations.min"], 0) << "the seed must give a game without migration";
        EXPECT_GT(values["grades.A"], 0);
        EXPECT_GT(values["grades.B"], 0);
        EXPECT_EQ(values["grades.A"] + values["grades.B"], values["finished"]);
    }
}

TEST(VeyrunSimTest, LeavesThePlayersDataFolderAlone) {
    // A store the game could not read would be moved aside by the first one to open it.
    test::TempDir player;
    const std::string store = player.write("store.plist", "not a property list");
    test::TempDir temporary;
    ToolRun result = run(arguments("greedy", 2, 20),
                         "VEYRUN_DATA_DIR=" + player.path() + " TMPDIR=" + temporary.path());
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(namesIn(player.path()), std::set<std::string>{"store.plist"});
    EXPECT_EQ(test::readFile(store), "not a property list");
    // Its own scratch folder is gone too.
    EXPECT_TRUE(namesIn(temporary.path()).empty());
}

TEST(VeyrunSimTest, RefusesBadInput) {
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("--assets " + kFixture).status, 2);
    EXPECT_EQ(run(arguments("clever", 1)).status, 2);
    EXPECT_EQ(run("--assets /nonexistent/folder --story simTrail").status, 2);
    EXPECT_EQ(run(arguments("random", 1, 0)).status, 2);
    // A second story needs its own --story; a seed is 32 bits and never negative.
    const std::string oneGame = "--assets " + kFixture + " --story simTrail --games 1";
    ASSERT_EQ(run(oneGame).status, 0);
    for (const char* wrong : {" simTrail", " --seed -1", " --seed 4294967296", " --policy 1",
                              " --max-actions 0", " --games 10000001", " --verbose"}) {
        EXPECT_EQ(run(oneGame + wrong).status, 2) << wrong;
    }
    // A story that does not exist (or would leave the folder) cannot be played.
    EXPECT_EQ(run("--assets " + kFixture + " --story missing").status, 1);
    EXPECT_EQ(run("--assets " + kFixture + " --story ../stories/simTrail").status, 1);
}

TEST(VeyrunSimTest, HelpNamesEveryOptionAndExitsZero) {
    const ToolRun result = run("--help");
    EXPECT_EQ(result.status, 0);
    for (const char* option :
         {"--assets", "--story", "--games", "--seed", "--policy", "--max-actions"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
