// The move map and the prologue journey played through the built game (veyrun --play) as a
// person plays them, headless and drawn at both screen shapes: every "state" the script prints
// must equal what the rules themselves give for the same actions.
#include <gtest/gtest.h>

#include <algorithm>          // Required for: std::min
#include <fstream>            // Required for: the headless copy of a script
#include <nlohmann/json.hpp>  // Required for: the state lines
#include <sstream>            // Required for: reading the output by lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

#include "Classes/activities/ActivityStaging.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/FileUtils.h"
#include "tests/support/AssetOverlay.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

// Each run gets the overlay's asset tree and its own data folder, so the game sees the fixture
// story and writes nothing beside the shipped files.
test::GameRun play(const test::AssetOverlay& assets, const std::string& dataDir,
                   const std::string& arguments) {
    return test::runGame({assets.root().string(), dataDir, arguments});
}

// The part of a state that the rules decide, read straight from the group. A group without a
// current camp gives an empty name, so "camp" is a string either way.
Json heldBy(const Veyrun::Group& group) {
    Json held;
    held["camp"] = group.getCurrentCamp() ? group.getCurrentCamp()->getName() : "";
    held["food"] = group.getFood();
    held["tools"] = group.getTools();
    held["preys"] = group.getPreys();
    return held;
}

// Takes the same four keys out of a printed state, so that it compares directly with what heldBy
// gives. A key the state lacks becomes null, and the comparison then fails instead of passing over
// it.
Json heldIn(const Json& state) {
    Json held;
    for (const char* key : {"camp", "food", "tools", "preys"}) {
        held[key] = state.value(key, Json());
    }
    return held;
}

// The parameter is the size of a drawn run, such as "1080x1920"; the empty string stands for a
// headless run.
class MovePlayTest : public testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        // Empty when the test ended before rulesOf, for instance at a failed ASSERT: the root was
        // not changed then and needs no restoring.
        if (!previousRoot_.empty()) {
            engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        }
        Veyrun::World::getInstance().clear();
    }
    // The story loaded in this process as the scene entry loads it.
    Veyrun::Group& rulesOf(const std::string& story, const std::string& inventory) {
        // Saved before the change so that TearDown can put it back. One call a test: a second
        // would save the overlay's root as the previous one.
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::World::getInstance().load(story);
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::stockInventory(inventory);
        return Veyrun::Group::getInstance();
    }
    // The script as written when drawn; headless, without its pictures (a headless run takes
    // none).
    std::string script(const std::string& name) const {
        const std::string path = std::string(VEYRUN_MOVE_SCRIPTS) + "/" + name;
        // Tests the first character: nonzero for any size, zero for the empty string of the
        // headless run.
        if (*GetParam()) {
            return "'" + path + "'";
        }
        std::istringstream lines(test::readFile(path));
        std::string kept;
        for (std::string line; std::getline(lines, line);) {
            // With position 0, rfind is a starts-with test: "shot move-map" is dropped, while a
            // line holding the word further on stays.
            if (line.rfind("shot ", 0) != 0) {
                kept += line + "\n";
            }
        }
        const std::string copy = data_.path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the copy is complete on
        // disk before the game opens it.
        std::ofstream(copy) << kept;
        return "'" + copy + "'";
    }
    static std::string drawn() {
        // Gives " --offscreen --size 1080x1920", with a leading space so that it can be appended
        // to other arguments, or nothing when headless.
        const std::string size = GetParam();
        return size.empty() ? "" : " --offscreen --size " + size;
    }

    test::AssetOverlay assets_{VEYRUN_MOVE_DATA, test::AssetOverlay::Texts::copied};
    test::TempDir data_;
    std::string previousRoot_;
};

INSTANTIATE_TEST_SUITE_P(Shapes, MovePlayTest, testing::Values("", "1080x1920", "1080x2340"),
                         [](const testing::TestParamInfo<const char*>& shape) {
                             // Test names take no hyphens or blanks, hence the short forms:
                             // "1080x2340" is cut after the x and becomes "h2340".
                             const std::string size = shape.param;
                             return size.empty() ? std::string("headless")
                                                 : "h" + size.substr(size.find('x') + 1);
                         });

TEST_P(MovePlayTest, ClearingARouteKeepsTheMapAndMovingOpensTheNewCamp) {
    test::GameRun run = play(assets_, data_.path(),
                             "--play " + script("clearAndMove.play") +
                                 " --scene move --story antecessor2 --inventory stick:4" + drawn());
    // Both checks stop the test, since the lines below index the states; the game's error output
    // is shown with the failure.
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    // The same story and sticks as on the command line. From here the rules take one step before
    // each further state is compared: as loaded, route cleared, group moved.
    Veyrun::Group& group = rulesOf("antecessor2", "stick:4");
    EXPECT_EQ(run.states[0].value("scene", ""), "move");
    EXPECT_EQ(heldIn(run.states[0]), heldBy(group));
    ASSERT_TRUE(group.canUnblock("oldMountain"));
    group.unblock("oldMountain");
    EXPECT_EQ(run.states[1].value("scene", ""), "move");
    EXPECT_EQ(heldIn(run.states[1]), heldBy(group));
    group.move("greatCave");
    EXPECT_EQ(run.states[2].value("scene", ""), "camp");
    EXPECT_EQ(heldIn(run.states[2]), heldBy(group));
    // The default of -1 differs from the expected 0, so a state without the key fails too.
    EXPECT_EQ(run.states[2].value("migrations", -1), 0);
    if (*GetParam()) {
        for (const char* shot : {"move-map", "move-block", "move-clearing", "move-walk"}) {
            EXPECT_FALSE(test::readFile(data_.path() + "/" + shot + ".png").empty()) << shot;
        }
    }
}

TEST_P(MovePlayTest, ANewGameOfThePrologueJourneysToTheFirstMigration) {
    // Without --scene or --story here, the script itself has to lead from the game's start to the
    // prologue.
    test::GameRun run = play(assets_, data_.path(), "--play " + script("prologue.play") + drawn());
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u) << run.err;
    EXPECT_EQ(run.states[0].value("scene", ""), "moveAntecessor");
    EXPECT_EQ(run.states[0].value("story", ""), "antecessor1");
    Veyrun::Group& group = rulesOf("antecessor1", "");
    EXPECT_EQ(heldIn(run.states[0]), heldBy(group));
    group.move("camp1");
    // Added after the move has taken its food, in the journey's own order. The other order could
    // lose food to the limit first.
    group.updateFood(7);
    EXPECT_EQ(run.states[1].value("scene", ""), "migration");
    EXPECT_EQ(heldIn(run.states[1]), heldBy(group));
    // Checks the food again by arithmetic on the printed states alone: 2 for the move, 7 gained,
    // held at the limit. With a limit of 12, food 4 would give 9 and food 10 would give 12.
    EXPECT_EQ(run.states[1].value("food", -1),
              std::min(run.states[0].value("food", 0) - 2 + 7, run.states[1].value("maxFood", 0)));
}

}  // namespace
