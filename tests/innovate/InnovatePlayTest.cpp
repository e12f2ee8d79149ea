// Innovation and the encyclopedia played through the built game (veyrun --play) as a person
// plays them, on a shipped story and on the fixture, at both screen shapes: developing the
// first innovation spends its requirements and brings its successors' pages; the encyclopedia
// opens from the camp's info panel and "back" returns to the camp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // Required for: the state lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

#include "tests/support/AssetOverlay.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

// Each run on a save folder of its own.
test::GameRun play(const test::AssetOverlay& assets, const std::string& arguments) {
    const test::TempDir data;
    return test::runGame({assets.root().string(), data.path(), arguments});
}

std::string script(const std::string& name) {
    return "--play '" + std::string(VEYRUN_INNOVATE_SCRIPTS) + "/" + name + "'";
}

int held(const Json& state, const char* resource) {
    return state["resources"].value(resource, -1000);
}

struct DevelopCase {
    const char* story;
    const char* inventory;
    const char* size;  // "" runs headless
    int woodSpent;
    int flintSpent;
    int maxFoodGained;
};

class InnovatePlayTest : public testing::TestWithParam<DevelopCase> {
protected:
    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
};

TEST_P(InnovatePlayTest, DevelopingFireMakingSpendsItsCostsAndUnlocksItsSuccessors) {
    const DevelopCase& c = GetParam();
    std::string args = script("innovate.play") + " --scene innovate --story " + c.story;
    if (*c.inventory) {
        args += std::string(" --inventory ") + c.inventory;
    }
    if (*c.size) {
        args += std::string(" --offscreen --size ") + c.size;
    }
    const test::GameRun run = play(assets_, args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.err;
    const Json& before = run.states[0];
    const Json& after = run.states[1];
    EXPECT_EQ(before.value("scene", ""), "innovate");
    EXPECT_EQ(after.value("scene", ""), "innovate");
    EXPECT_EQ(held(before, "wood") - held(after, "wood"), c.woodSpent);
    EXPECT_EQ(held(before, "flint") - held(after, "flint"), c.flintSpent);
    EXPECT_EQ(after.value("maxFood", 0) - before.value("maxFood", 0), c.maxFoodGained);
    EXPECT_EQ(after.value("food", 0), before.value("food", 0)) << "fireMaking costs no food";
}

INSTANTIATE_TEST_SUITE_P(Stories, InnovatePlayTest,
                         testing::Values(DevelopCase{"neanderthal1", "wood:4,flint:2", "1080x1920",
                                                     4, 2, 3},
                                         DevelopCase{"innovFixture", "", "1080x2340", 4, 1, 0}),
                         [](const testing::TestParamInfo<DevelopCase>& named) {
                             return std::string(named.param.story);
                         });

class EncyclopediaPlayTest : public testing::TestWithParam<const char*> {
protected:
    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
};

TEST_P(EncyclopediaPlayTest, OpensFromTheInfoPanelAndBackReturnsToTheCamp) {
    const std::string size = GetParam();
    std::string args = script("encyclopedia.play") + " --scene camp --story neanderthal1";
    if (!size.empty()) {
        args += " --offscreen --size " + size;
    }
    const test::GameRun run = play(assets_, args);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.err;
    EXPECT_EQ(run.states[0].value("scene", ""), "veyrupedia");
    EXPECT_EQ(run.states[1].value("scene", ""), "camp");
    EXPECT_EQ(run.states[1]["resources"], run.states[0]["resources"]) << "nothing is spent";
}

INSTANTIATE_TEST_SUITE_P(Shapes, EncyclopediaPlayTest, testing::Values("1080x2340", "1080x1920"),
                         [](const testing::TestParamInfo<const char*>& named) {
                             return std::string(named.param) == "1080x2340" ? "Tall" : "Standard";
                         });

}  // namespace
