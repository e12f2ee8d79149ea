// What a play script asks of the game: seeds that replay a run exactly, the state of the
// running scene, the life-cycle calls, and no picture without a renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/GameScriptHost.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/model/StoryFixture.h"

namespace {

// Checks the script host without a window or renderer: a recording launcher stands behind it, a
// headless app supplies the director, and the story fixture supplies the world whose events are
// picked. Replay is tested by seeding through the host and then writing the picks and random draws
// down as strings, so two runs can be compared whole. Life-cycle calls are made on the host and
// read back from the launcher's list in the order they arrived.
struct RecordingApplication : engine::Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class GameScriptHostTest : public test::StoryFixture {
protected:
    engine::HeadlessApp app;
    RecordingApplication launcher;
    // The host is built from the launcher, so it must be declared after it. The null pointer
    // stands where a renderer would go.
    desktop::GameScriptHost host{launcher, nullptr};

    // The ids offered by `picks` picks in a row, with the shared generator drawn between them
    // as the game would.
    std::vector<std::string> offers(int picks) {
        std::vector<std::string> seen;
        for (int i = 0; i < picks; ++i) {
            // A leading dash marks a pick that offered nothing. With a draw of 57, an entry reads
            // "a b 57" when a and b are offered, and "-57" when no event is.
            std::string offer = world().pickEvents() ? "" : "-";
            for (const Veyrun::Event* event : world().getEvents()) {
                offer += event->getId() + " ";
            }
            // The draw also moves the generator on, so a replay matches only if picks and draws
            // consume it in the same order.
            seen.push_back(offer + std::to_string(engine::Random::uniformInt(1, 100)));
        }
        return seen;
    }
};

TEST_F(GameScriptHostTest, TheSameSeedReplaysTheSameDrawsAndEventPicks) {
    loadStory(R"(<story id="events" species="antecessor">
  <events frequency="50" file="testEvents"/>
  <camps><camp name="c1"><herds><herd name="deer" number="5"/></herds></camp></camps>
  <init maxFood="20" food="10" camp="c1"/>
</story>)",
              R"(<events>
  <event id="a" cost="1" canPair="true"/><event id="b" cost="1" canPair="true"/>
  <event id="c" cost="2" canPair="false"/><event id="d" cost="3" canPair="false"/>
  <event id="e" cost="1" canPair="false"/><event id="f" cost="2" canPair="true"/>
</events>)",
              "events");
    host.seed(9);
    std::vector<std::string> first = offers(30);
    int picked = 0;
    for (const std::string& offer : first) {
        // The first character always exists, because each entry ends in a number. Without enough
        // real offers the comparison would say little beyond the drawn numbers.
        picked += offer[0] != '-';
    }
    EXPECT_GT(picked, 3) << "the picker must have offered events to compare";
    // Only the generator is reset; the story is not loaded again. Equal runs thus also require
    // that the 30 picks before leave nothing behind that changes later ones.
    host.seed(9);
    EXPECT_EQ(offers(30), first);
    host.seed(10);
    EXPECT_NE(offers(30), first);
}

TEST_F(GameScriptHostTest, StateNamesTheRunningSceneAndLifeCycleGoesToTheLauncher) {
    auto* scene = engine::Scene::create();
    scene->setName("camp");
    app.director().runWithScene(scene);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the scene's name must come first in the state.
    EXPECT_EQ(host.describeState().rfind("{\"scene\":\"camp\",", 0), 0u) << host.describeState();
    host.enterBackground();
    host.enterForeground();
    EXPECT_EQ(launcher.calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(host.isBusy());
}

TEST_F(GameScriptHostTest, NoRendererNoPicture) {
    std::string error;
    EXPECT_FALSE(host.writeShot(assets_.path() + "/x.png", error));
    EXPECT_EQ(error, "no picture in a headless run: play with --offscreen (or --window)");
}

}  // namespace
