// Runs the built veyrun-sim on the fixture story and checks its report: every game accounted
// for, grades that add up, reproducible for a seed, and refusals for bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>  // Required for: WEXITSTATUS

#include <cstdio>   // Required for: popen
#include <cstdlib>  // Required for: std::atol
#include <map>      // Required for: the report's figures by name
#include <sstream>  // Required for: std::istringstream
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace {

const std::string kTool = VEYRUN_TOOLS_DIR "/veyrun-sim/veyrun-sim";
const std::string kFixture = VEYRUN_ROOT_FOR_SIM "/tests/data/sim";

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun run(const std::string& arguments) {
    ToolRun result;
    std::string command = kTool + " " + arguments + " 2>/dev/null";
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

TEST(VeyrunSimTest, RefusesBadInput) {
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("--assets " + kFixture).status, 2);
    EXPECT_EQ(run(arguments("clever", 1)).status, 2);
    EXPECT_EQ(run("--assets /nonexistent/folder --story simTrail").status, 2);
    EXPECT_EQ(run(arguments("random", 1, 0)).status, 2);
    // A story that does not exist (or would leave the folder) cannot be played.
    EXPECT_EQ(run("--assets " + kFixture + " --story missing").status, 1);
    EXPECT_EQ(run("--assets " + kFixture + " --story ../stories/simTrail").status, 1);
}

}  // namespace
