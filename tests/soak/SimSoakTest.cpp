// The soak: the simulator plays every shipped story for ten thousand actions or more, with both
// of its policies. Built with the sanitizers, the tool is instrumented too, so any memory fault,
// leak or undefined behaviour in the rules over a long game ends the run with a report.
#include <gtest/gtest.h>

#include <sys/wait.h>  // Required for: WIFEXITED, WEXITSTATUS

#include <cstdio>      // Required for: popen, pclose, fgets
#include <filesystem>  // Required for: listing the shipped stories
#include <sstream>     // Required for: std::istringstream
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

namespace {

namespace fs = std::filesystem;

const std::string kSim = VEYRUN_TOOLS_DIR "/veyrun-sim/veyrun-sim";
constexpr int kMinActions = 10000;

struct SimRun {
    int exitCode = -1;
    std::string output;  // the report and, merged in, anything a sanitizer wrote
};

SimRun runSim(const std::string& arguments) {
    SimRun run;
    const std::string command = "'" + kSim + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The number after `key` on the report line named `line` ("actions min 3 median 9"), or the line's
// first number when `key` is empty ("games 12"); -1 when absent.
long figure(const std::string& report, const std::string& line, const std::string& key) {
    std::istringstream in(report);
    std::string text;
    while (std::getline(in, text)) {
        if (text.rfind(line + " ", 0) != 0) {
            continue;
        }
        std::istringstream words(text.substr(line.size()));
        std::string word;
        if (key.empty()) {
            return words >> word ? std::stol(word) : -1;
        }
        while (words >> word) {
            if (word == key && words >> word) {
                return std::stol(word);
            }
        }
    }
    return -1;
}

std::vector<std::string> shippedStories() {
    std::vector<std::string> stories;
    for (const auto& entry : fs::directory_iterator(VEYRUN_SOURCE_ASSETS "/stories")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && stem != "sky") {
            stories.push_back(stem);
        }
    }
    return stories;
}

struct SoakCase {
    const char* policy;
    int games;
    int seed;
};

class SimSoakTest : public ::testing::TestWithParam<SoakCase> {};

TEST_P(SimSoakTest, EveryShippedStoryPlaysTenThousandActionsWithoutAReport) {
    const SoakCase soak = GetParam();
    const std::vector<std::string> stories = shippedStories();
    ASSERT_FALSE(stories.empty());
    for (const std::string& story : stories) {
        SCOPED_TRACE(story);
        const SimRun run =
            runSim("--assets '" VEYRUN_SOURCE_ASSETS "' --story " + story + " --games " +
                   std::to_string(soak.games) + " --seed " + std::to_string(soak.seed) +
                   " --policy " + soak.policy + " --max-actions 2000");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;

        ASSERT_EQ(figure(run.output, "games", ""), soak.games) << run.output;
        const long finished = figure(run.output, "finished", "");
        const long stuck = figure(run.output, "stuck", "");
        const long capped = figure(run.output, "capped", "");
        const long unwinnable = figure(run.output, "unwinnable", "");
        ASSERT_GE(finished, 0) << run.output;
        // No shipped story can be left unfinishable.
        EXPECT_EQ(unwinnable, 0) << run.output;
        EXPECT_EQ(finished + stuck + capped + unwinnable, soak.games) << run.output;

        // At least the upper half of the games played the median or more, the rest the least.
        const long least = figure(run.output, "actions", "min");
        const long median = figure(run.output, "actions", "median");
        ASSERT_GE(least, 0) << run.output;
        const long upper = soak.games - soak.games / 2;
        const long atLeast = upper * median + (soak.games - upper) * least;
        EXPECT_GE(atLeast, kMinActions) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Policies, SimSoakTest,
                         ::testing::Values(SoakCase{"random", 12, 11}, SoakCase{"greedy", 300, 12}),
                         [](const auto& param) { return std::string(param.param.policy); });

}  // namespace
