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
        EXPECT_EQ(values["finished"] + values["stuck"] + values["capped"] + values["unwinnable"],
                  300)
            << policy;
        EXPECT_EQ(values["unwinnable"], 0) << policy;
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

// The fixture with its first `from` texts replaced, in an asset folder of its own.
std::string fixtureWith(const test::TempDir& dir,
                        const std::vector<std::pair<std::string, std::string>>& storyEdits,
                        const std::vector<std::pair<std::string, std::string>>& eventEdits) {
    auto edited = [](std::string text,
                     const std::vector<std::pair<std::string, std::string>>& edits) {
        for (const auto& [from, to] : edits) {
            const size_t at = text.find(from);
            if (at == std::string::npos) {
                ADD_FAILURE() << "the fixture has no " << from;
                continue;
            }
            text.replace(at, from.size(), to);
        }
        return text;
    };
    dir.write("assets/stories/simTrail.xml",
              edited(test::readFile(kFixture + "/stories/simTrail.xml"), storyEdits));
    dir.write("assets/events/simTrailEvents.xml",
              edited(test::readFile(kFixture + "/events/simTrailEvents.xml"), eventEdits));
    return dir.path() + "/assets";
}

double pointsOf(const std::string& report) {
    const size_t at = report.find("\npoints ");
    return at == std::string::npos ? -1.0 : std::atof(report.c_str() + at + 8);
}

TEST(VeyrunSimTest, EveryPolicyPlaysAndItsPointsAreItsGrades) {
    for (const char* policy : {"greedy", "careful", "weak:0.3", "weak:1", "random", "hoard", "rush",
                               "innovate", "hunt"}) {
        ToolRun result = run(arguments(policy, 3, 200));
        ASSERT_EQ(result.status, 0) << policy;
        auto values = figures(result.output);
        EXPECT_EQ(values["finished"] + values["stuck"] + values["capped"] + values["unwinnable"],
                  200)
            << policy;
        const double points = (4.0 * values["grades.A"] + 3.0 * values["grades.B"] +
                               2.0 * values["grades.C"] + values["grades.D"]) /
                              200.0;
        EXPECT_NEAR(pointsOf(result.output), points, 0.005) << policy << "\n" << result.output;
    }
    // Careful play never does worse here than play with a wrong choice in every other action.
    EXPECT_GT(pointsOf(run(arguments("careful", 3, 300)).output),
              pointsOf(run(arguments("weak:0.5", 3, 300)).output));
}

TEST(VeyrunSimTest, AGameWhoseGoalCanNoLongerBeMetEndsAsUnwinnable) {
    // The last goal asks for a deer prey; no deer is left around any camp.
    const std::vector<std::pair<std::string, std::string>> noDeer = {
        {"<herd name=\"deer\" number=\"6\"/>", "<herd name=\"deer\" number=\"0\"/>"},
        {"<herd name=\"deer\" number=\"4\"/>", "<herd name=\"deer\" number=\"0\"/>"},
        {"<req type=\"resource\" option=\"skin\" value=\"2\"/>",
         "<req type=\"prey\" option=\"deer\" value=\"1\"/>"}};
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> eventEdits;
        bool unwinnable;
    };
    const Case cases[] = {
        {"an event that brings deer back can still come", {}, false},
        {"nothing brings them back",
         {{"<effect type=\"herd\" name=\"deer\" value=\"3\"/>",
           "<effect type=\"herd\" name=\"deer\" value=\"-3\"/>"}},
         true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string assets = fixtureWith(dir, noDeer, c.eventEdits);
        ToolRun result =
            run("--assets " + assets +
                " --story simTrail --games 40 --seed 2 --policy greedy --max-actions 300");
        ASSERT_EQ(result.status, 0) << c.what;
        auto values = figures(result.output);
        EXPECT_EQ(values["unwinnable"], c.unwinnable ? 40 : 0) << c.what << "\n" << result.output;
        // Told at once: the game stops at its first chance to act.
        if (c.unwinnable) {
            EXPECT_EQ(values["actions.max"], 0) << c.what;
            EXPECT_EQ(values["finished"], 0) << c.what;
        }
    }
}

TEST(VeyrunSimTest, TheBalanceReportHasARowPerPolicyAsItsOwnRunCountsIt) {
    ToolRun table = run("--assets " + kFixture + " --story simTrail --games 120 --seed 9 --report");
    ASSERT_EQ(table.status, 0) << table.output;
    std::istringstream lines(table.output);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "story simTrail, 120 games per policy");
    std::getline(lines, line);
    std::istringstream heading(line);
    std::vector<std::string> columns;
    for (std::string word; heading >> word;) {
        columns.push_back(word);
    }
    const std::vector<std::string> expected = {
        "policy", "finish%",    "A%",          "B%",        "C%",        "D%",
        "points", "migrations", "unwinnable%", "firstGoal", "firstHunt", "firstMigration"};
    EXPECT_EQ(columns, expected);
    std::vector<std::string> policies;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<std::string> row;
        for (std::string cell; cells >> cell;) {
            row.push_back(cell);
        }
        ASSERT_EQ(row.size(), expected.size()) << line;
        policies.push_back(row[0]);
        // The row says what a run of that policy alone says.
        auto values = figures(run(arguments(row[0], 9, 120)).output);
        EXPECT_NEAR(std::atof(row[1].c_str()), 100.0 * values["finished"] / 120, 0.05) << line;
        EXPECT_NEAR(std::atof(row[2].c_str()), 100.0 * values["grades.A"] / 120, 0.05) << line;
        EXPECT_NEAR(std::atof(row[8].c_str()), 100.0 * values["unwinnable"] / 120, 0.05) << line;
        const double points = (4.0 * values["grades.A"] + 3.0 * values["grades.B"] +
                               2.0 * values["grades.C"] + values["grades.D"]) /
                              120.0;
        EXPECT_NEAR(std::atof(row[6].c_str()), points, 0.005) << line;
        // Three goals take at least a spear, a move and skins: the first goal comes first.
        EXPECT_GE(std::atoi(row[9].c_str()), 1) << line;
    }
    EXPECT_EQ(policies, (std::vector<std::string>{"greedy", "careful", "weak:0.3", "random",
                                                  "hoard", "rush", "innovate", "hunt"}));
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
                              " --policy weak:2", " --policy weak:", " --report 1",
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
         {"--assets", "--story", "--games", "--seed", "--policy", "--max-actions", "--report",
          "careful", "weak:P", "hoard", "rush", "innovate", "hunt"}) {
        EXPECT_NE(result.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
