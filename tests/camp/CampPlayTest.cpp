// The camp played through the built game (veyrun --play) as a person plays it: every shipped
// story's fresh camp, the panel, a spot launched, the event choice of the camp tests' stories,
// at both screen shapes, headless; and the opening once offscreen through Mesa at each shape.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>            // Required for: std::system
#include <filesystem>         // Required for: the asset overlay
#include <nlohmann/json.hpp>  // Required for: the state lines
#include <sstream>            // Required for: reading the output by lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The built asset tree with the camp tests' stories and events beside the shipped ones.
class AssetOverlay {
public:
    AssetOverlay() {
        const fs::path built(VEYRUN_BUILT_ASSETS);
        const fs::path data(VEYRUN_CAMP_TEST_DATA);
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name == "stories" || name == "events") {
                fs::create_directories(root() / name);
                for (const fs::path& folder : {entry.path(), data / name}) {
                    for (const auto& file : fs::directory_iterator(folder)) {
                        fs::create_symlink(file.path(), root() / name / file.path().filename());
                    }
                }
            } else {
                fs::create_symlink(entry.path(), root() / name);
            }
        }
    }
    fs::path root() const { return fs::path(dir_.path()); }

private:
    test::TempDir dir_;
};

struct PlayRun {
    int status = -1;
    std::vector<Json> states;
    std::string output;
};

PlayRun play(const std::string& script, const std::string& story, const std::string& size,
             bool offscreen) {
    static const AssetOverlay assets;
    test::TempDir data;
    test::TempDir dir;
    const std::string out = dir.path() + "/out";
    const std::string command =
        "cd '" + dir.path() + "' && VEYRUN_ASSETS='" + assets.root().string() +
        "' VEYRUN_DATA_DIR='" + data.path() + "' '" + VEYRUN_EXECUTABLE + "' --play '" +
        VEYRUN_CAMP_SCRIPTS + "/" + script + "'" + (offscreen ? " --offscreen" : "") + " --size " +
        size + " --scene camp --story " + story + " >" + out + " 2>&1";
    const int raw = std::system(command.c_str());
    PlayRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = test::readFile(out);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] == '{') {
            run.states.push_back(Json::parse(line, nullptr, false));
        }
    }
    return run;
}

const char* const kSizes[] = {"1080x1920", "1080x2340"};

TEST(CampPlay, EveryStoryOpensReadsItsGoalAndFocuses) {
    for (const char* size : kSizes) {
        for (const char* story : {"antecessor1", "antecessor2", "neanderthal1", "neanderthal2"}) {
            PlayRun run = play("open.play", story, size, false);
            ASSERT_EQ(run.status, 0) << story << " " << size << "\n" << run.output;
            ASSERT_EQ(run.states.size(), 2u);
            EXPECT_EQ(run.states[0]["scene"], "message") << "the mentor announces the goal";
            EXPECT_EQ(run.states[1]["scene"], "camp");
            EXPECT_EQ(run.states[1]["story"], story);
            EXPECT_EQ(run.states[1]["goal"], run.states[0]["goal"]);
            EXPECT_FALSE(run.states[1]["goal"].get<std::string>().empty());
        }
    }
}

TEST(CampPlay, ThePanelOpensAndClosesAndASpotOpensItsActivity) {
    for (const char* size : kSizes) {
        for (const char* story : {"antecessor1", "neanderthal1"}) {
            PlayRun panel = play("panel.play", story, size, false);
            EXPECT_EQ(panel.status, 0) << story << " " << size << "\n" << panel.output;
            PlayRun spot = play("spot.play", story, size, false);
            ASSERT_EQ(spot.status, 0) << story << " " << size << "\n" << spot.output;
            ASSERT_EQ(spot.states.size(), 1u);
            EXPECT_EQ(spot.states[0]["scene"], "gather");
        }
    }
}

TEST(CampPlay, AStoryWithAnEventAfterEveryActionOffersAChoiceAtOnce) {
    for (const char* size : kSizes) {
        PlayRun run = play("event.play", "camptest", size, false);
        ASSERT_EQ(run.status, 0) << size << "\n" << run.output;
        ASSERT_EQ(run.states.size(), 1u);
        EXPECT_EQ(run.states[0]["scene"], "camp");
    }
}

TEST(CampPlay, TheOpeningPlaysOffscreenAndPicturesTheGoalMessage) {
    for (const char* size : kSizes) {
        PlayRun run = play("offscreen.play", "antecessor2", size, true);
        EXPECT_EQ(run.status, 0) << size << "\n" << run.output;
    }
}

}  // namespace
