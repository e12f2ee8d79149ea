// Gathering, tool making and butchering played through the built game (veyrun --play) as a
// person plays them, on the fixture story and on a shipped one, at both screen shapes: every
// "state" the script prints must equal what the rules themselves give for the same actions,
// and each activity's tutorial shows on the first visit and never after a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>         // Required for: the rule steps
#include <nlohmann/json.hpp>  // Required for: the state lines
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

test::GameRun play(const test::AssetOverlay& assets, const std::string& dataDir,
                   const std::string& arguments) {
    return test::runGame({assets.root().string(), dataDir, arguments});
}

// One step of the rules' own replay: a state to compare, or an action the scene would have run
// (only when the rules allow it, as the run button does).
using Step = std::function<void(Veyrun::Group&)>;
const Step kState;

Step gather(const std::string& area) {
    return [area](Veyrun::Group& group) {
        if (group.canGather(area)) {
            group.gather(area);
        }
    };
}
Step make(const std::string& tool) {
    return [tool](Veyrun::Group& group) {
        if (group.canMake(tool)) {
            group.make(tool);
        }
    };
}
Step butcher(const std::string& animal, bool withTools) {
    return [animal, withTools](Veyrun::Group& group) {
        if (group.canButcher(animal, withTools)) {
            group.butcher(animal, withTools);
        }
    };
}

Json heldBy(const Veyrun::Group& group) {
    Json held;
    held["food"] = group.getFood();
    held["resources"] = group.getResources();
    held["tools"] = group.getTools();
    held["preys"] = group.getPreys();
    return held;
}

Json heldIn(const Json& state) {
    Json held;
    for (const char* key : {"food", "resources", "tools", "preys"}) {
        held[key] = state.value(key, Json());
    }
    return held;
}

struct PlayCase {
    const char* story;
    const char* scene;
    const char* inventory;
    const char* size;
    std::vector<Step> steps;
};

class ActivityPlayTest : public testing::TestWithParam<int> {
protected:
    void TearDown() override {
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        Veyrun::World::getInstance().clear();
    }

    // Loads the story in this process as the scene entry does, then replays the steps.
    void expectRulesAgree(const PlayCase& c, const test::GameRun& run) {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::World::getInstance().load(c.story);
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::Group& group = Veyrun::Group::getInstance();
        ASSERT_NE(group.getCurrentCamp(), nullptr);
        Veyrun::stockInventory(c.inventory);
        size_t next = 0;
        for (const Step& step : c.steps) {
            if (step) {
                step(group);
                continue;
            }
            ASSERT_LT(next, run.states.size()) << "fewer states than expected\n" << run.err;
            const Json& state = run.states[next];
            EXPECT_EQ(state.value("scene", ""), c.scene) << "state " << next;
            EXPECT_EQ(heldIn(state), heldBy(group)) << "state " << next;
            ++next;
        }
        EXPECT_EQ(next, run.states.size());
    }

    static std::string arguments(const PlayCase& c, const std::string& script,
                                 bool rendered = true) {
        std::string args = "--play '" + std::string(VEYRUN_ACTIVITY_SCRIPTS) + "/" + script +
                           "' --scene " + c.scene + " --story " + c.story;
        if (*c.inventory) {
            args += std::string(" --inventory ") + c.inventory;
        }
        if (*c.size && rendered) {
            args += std::string(" --offscreen --size ") + c.size;
        }
        return args;
    }

    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
    std::string previousRoot_;
};

const std::vector<PlayCase>& cases() {
    static const std::vector<PlayCase> kCases = {
        // The fixture: riverbank costs 1 food and yields 2 food and 2 stone.
        {"actFixture", "gather", "", "", {kState, kState, gather("riverbank"), kState}},
        // chopper costs 2 stone and 1 food; flake 1 stone (3 stone held).
        {"actFixture",
         "make",
         "",
         "1080x2340",
         {kState, make("chopper"), kState, make("flake"), kState}},
        // deer with the one flake; turtle needs a chopper, so only the emergency way cuts it.
        {"actFixture",
         "butcher",
         "",
         "1080x1920",
         {kState, butcher("deer", true), kState, butcher("turtle", true), kState,
          butcher("turtle", false), kState}},
        // A shipped story, at the tall shape.
        {"antecessor1", "gather", "", "1080x2340", {kState, kState, gather("riverbank"), kState}},
        {"antecessor1",
         "make",
         "stone:5",
         "",
         {kState, make("chopper"), kState, make("flake"), kState}},
        {"antecessor1",
         "butcher",
         "deer:1,turtle:1",
         "1080x2340",
         {kState, butcher("deer", true), kState, butcher("turtle", true), kState,
          butcher("turtle", false), kState}},
    };
    return kCases;
}

TEST_P(ActivityPlayTest, StatesMatchTheRulesAndTheTutorialShowsOnce) {
    const PlayCase& c = cases()[static_cast<size_t>(GetParam())];
    test::TempDir data;
    const test::GameRun first =
        play(assets_, data.path(), arguments(c, std::string(c.scene) + ".play"));
    ASSERT_EQ(first.status, 0) << first.err;
    expectRulesAgree(c, first);

    // A restart over the same saved data: no tutorial, the scene stays in front.
    const test::GameRun again = play(assets_, data.path(), arguments(c, "again.play", false));
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(again.states.size(), 1u) << again.err;
    EXPECT_EQ(again.states[0].value("scene", ""), c.scene);
}

TEST(ActivityRoadTest, FromTheCampThroughGatheringAndBack) {
    test::AssetOverlay assets{VEYRUN_ACTIVITY_DATA};
    test::TempDir data;
    const test::GameRun run =
        play(assets, data.path(),
             "--play '" + std::string(VEYRUN_ACTIVITY_SCRIPTS) +
                 "/fromCamp.play' --scene camp --story antecessor1 --offscreen");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), 3u) << run.err;
    EXPECT_EQ(run.states[0].value("scene", ""), "gather");
    EXPECT_EQ(run.states[1].value("scene", ""), "gather");
    EXPECT_EQ(run.states[2].value("scene", ""), "camp");
    // riverbank: one food spent, two food and two stone gained.
    EXPECT_EQ(run.states[1]["food"].get<int>(), run.states[0]["food"].get<int>() + 1);
    EXPECT_EQ(run.states[1]["resources"]["stone"].get<int>(),
              run.states[0]["resources"]["stone"].get<int>() + 2);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ActivityPlayTest,
                         testing::Range(0, static_cast<int>(cases().size())),
                         [](const testing::TestParamInfo<int>& param) {
                             const PlayCase& c = cases()[static_cast<size_t>(param.param)];
                             return std::string(c.story) + "_" + c.scene;
                         });

}  // namespace
