// The hunt played through the built game (veyrun --play) as a person plays it: the planning
// scene of the fixture story with its party cycled and two hunts (one that takes the whole herd,
// one that takes nothing), a shipped story from its camp with a seed, and the hunting ground on
// its own. Every "state" must equal what the rules give for the same hunts, replayed here with
// the number the ground reported taken; a seed replays the same hunt.
#include <gtest/gtest.h>

#include <functional>         // Required for: the rule steps
#include <nlohmann/json.hpp>  // Required for: the state lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/FileUtils.h"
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

// What the scene shows of the tribe and the herds where it hunts.
Json heldIn(const Json& state) {
    Json held;
    for (const char* key : {"food", "resources", "tools", "preys"}) {
        held[key] = state.value(key, Json());
    }
    held["herds"] = state.value("herds", Json::object()).value(state.value("camp", ""), Json());
    return held;
}

Json heldBy(const Veyrun::Group& group) {
    Json held;
    held["food"] = group.getFood();
    held["resources"] = group.getResources();
    held["tools"] = group.getTools();
    held["preys"] = group.getPreys();
    held["herds"] = group.getCurrentCamp()->getHerds();
    return held;
}

// A hunt as the rules run it: the party equipped, then the number the ground took.
struct Hunt {
    const char* animal;
    int hunters;
    // The state line after it, and how many it must take (-1: at least one).
    size_t after;
    int expected;
};

struct PlayCase {
    const char* name;
    const char* script;
    const char* scene;
    const char* story;
    const char* options;
    const char* size;  // empty: headless
    // The herd the ground alone is opened on (--herd); 0: the camp's own.
    int herd;
    size_t states;
    std::vector<Hunt> hunts;
};

class HuntPlayTest : public testing::TestWithParam<int> {
protected:
    void TearDown() override {
        if (!previousRoot_.empty()) {
            engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
        }
        Veyrun::World::getInstance().clear();
    }

    static std::string arguments(const PlayCase& c) {
        std::string args = "--play '" + std::string(VEYRUN_HUNT_SCRIPTS) + "/" + c.script +
                           "' --scene " + c.scene + " --story " + c.story + " " + c.options;
        if (*c.size) {
            args += std::string(" --offscreen --size ") + c.size;
        }
        return args;
    }

    // Replays the hunts on the story loaded in this process and compares every state after one.
    void expectRulesAgree(const PlayCase& c, const test::GameRun& run) {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::World::getInstance().load(c.story);
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::Group& group = Veyrun::Group::getInstance();
        ASSERT_NE(group.getCurrentCamp(), nullptr);
        if (c.herd > 0) {
            group.getCurrentCamp()->setHerd(c.hunts[0].animal, c.herd);
        } else if (std::string(c.scene) == "hunt") {
            EXPECT_EQ(heldIn(run.states[0]), heldBy(group)) << "the planning scene before a hunt";
        } else {
            // From the camp an event may have changed the inventory: the hunt starts from there.
            const Json& start = run.states[0];
            group.setFood(start.value("food", 0));
            for (const auto& [id, count] : start["resources"].items()) {
                group.setResource(id, count.get<int>());
            }
            for (const auto& [id, count] : start["tools"].items()) {
                group.setTool(id, count.get<int>());
            }
            for (const auto& [id, count] : start["preys"].items()) {
                group.setPrey(id, count.get<int>());
            }
            // Kept in a named value: the range of a loop must not point into a temporary.
            const Json herds = heldIn(start)["herds"];
            for (const auto& [id, count] : herds.items()) {
                group.getCurrentCamp()->setHerd(id, count.get<int>());
            }
        }
        for (const Hunt& hunt : c.hunts) {
            const Json& after = run.states[hunt.after];
            const int count =
                after["preys"].value(hunt.animal, 0) - group.getInventoryItem("prey", hunt.animal);
            if (hunt.expected < 0) {
                EXPECT_GE(count, 1) << hunt.animal;
            } else {
                EXPECT_EQ(count, hunt.expected) << hunt.animal;
            }
            // The ground alone is opened without a planning scene to equip the party.
            if (c.herd == 0) {
                group.prepareHunt(hunt.animal, hunt.hunters);
            }
            group.hunt(count, hunt.animal);
            EXPECT_EQ(after.value("scene", ""), "huntScreen");
            EXPECT_EQ(heldIn(after), heldBy(group)) << hunt.animal;
        }
    }

    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
    std::string previousRoot_;
};

const std::vector<PlayCase>& cases() {
    static const std::vector<PlayCase> kCases = {
        // The fixture's deer are always taken (reach far, stopped dead), its horses never
        // (resistance 1); states 1 and 3 are the ground's outcomes, 2 and 4 the planning scene's
        // after each return.
        {"FixtureHeadless",
         "plan.play",
         "hunt",
         "huntFixture",
         "",
         "",
         0,
         5,
         {{"deer", 2, 1, 2}, {"horse", 2, 3, 0}}},
        {"FixtureTall",
         "plan.play",
         "hunt",
         "huntFixture",
         "",
         "1080x2340",
         0,
         5,
         {{"deer", 2, 1, 2}, {"horse", 2, 3, 0}}},
        // Two hunters after turtles, with a seed: from the camp's spot, and opened directly.
        {"ShippedFromCamp",
         "camp.play",
         "camp",
         "antecessor1",
         "",
         "1080x1920",
         0,
         3,
         {{"turtle", 2, 1, -1}}},
        {"ShippedTall",
         "shipped.play",
         "hunt",
         "antecessor1",
         "",
         "1080x2340",
         0,
         3,
         {{"turtle", 2, 1, -1}}},
        // The ground alone takes all nine bison of the fixture.
        {"GroundAlone",
         "ground.play",
         "huntScreen",
         "huntFixture",
         "--animal bison --herd 9 --hunters 3 --seed 3",
         "",
         9,
         1,
         {{"bison", 3, 0, 9}}},
        {"GroundAloneTall",
         "ground.play",
         "huntScreen",
         "huntFixture",
         "--animal bison --herd 9 --hunters 3 --seed 3",
         "1080x2340",
         9,
         1,
         {{"bison", 3, 0, 9}}},
    };
    return kCases;
}

TEST_P(HuntPlayTest, StatesMatchTheRules) {
    const PlayCase& c = cases()[static_cast<size_t>(GetParam())];
    const test::GameRun run = play(assets_, arguments(c));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.states.size(), c.states) << run.err;
    // Back on the planning scene the outcome is what the ground recorded.
    for (size_t i = 2; i < run.states.size(); i += 2) {
        EXPECT_EQ(run.states[i].value("scene", ""), "hunt");
        EXPECT_EQ(heldIn(run.states[i]), heldIn(run.states[i - 1])) << "state " << i;
    }
    expectRulesAgree(c, run);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HuntPlayTest, testing::Range(0, static_cast<int>(cases().size())),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(cases()[static_cast<size_t>(param.param)].name);
                         });

TEST(HuntReplayTest, TheSameSeedReplaysTheSameHunt) {
    test::AssetOverlay assets{VEYRUN_ACTIVITY_DATA};
    const std::string args = "--play '" + std::string(VEYRUN_HUNT_SCRIPTS) +
                             "/ground.play' --scene huntScreen --story antecessor1 --animal "
                             "bison --herd 9 --hunters 3 --seed ";
    const test::GameRun first = play(assets, args + "21");
    const test::GameRun again = play(assets, args + "21");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(first.states.size(), 1u);
    ASSERT_EQ(again.states.size(), 1u);
    EXPECT_EQ(first.states[0], again.states[0]);
}

}  // namespace
