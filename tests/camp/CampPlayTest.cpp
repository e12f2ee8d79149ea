// The camp played through the built game (veyrun --play) as a person plays it: every shipped
// story's fresh camp, the panel, a spot launched, the event choice of the camp tests' stories,
// at both screen shapes, headless; and the opening once offscreen through Mesa at each shape.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // Required for: the state lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

#include "tests/support/AssetOverlay.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

// The camp scripts played at a size; the output joins what the game printed, both streams.
struct PlayRun {
    int status = -1;
    std::vector<Json> states;
    std::string output;
};

PlayRun play(const std::string& script, const std::string& story, const std::string& size,
             bool offscreen) {
    static const test::AssetOverlay assets(VEYRUN_CAMP_TEST_DATA);
    const test::TempDir data;
    const test::GameRun run =
        test::runGame({assets.root().string(), data.path(),
                       "--play '" + std::string(VEYRUN_CAMP_SCRIPTS) + "/" + script + "'" +
                           (offscreen ? " --offscreen" : "") + " --size " + size +
                           " --scene camp --story " + story});
    return {run.status, run.states, run.out + run.err};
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
