// The scripted player in process: a small scene, a host that records what it is asked, and
// a script per case with the message it must fail with.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "desktop/PlayScript.h"
#include "desktop/ScriptRunner.h"
#include "engine/core/Button.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"

using desktop::PlayScript;
using desktop::ScriptRunner;

namespace {

// Answers the runner's requests and notes them in order as a word plus its argument, so that a
// test can compare the whole list at once. The state it returns is a fixed text, which lets the
// printed output be compared exactly.
struct RecordingHost : desktop::ScriptHost {
    std::vector<std::string> calls;
    std::string describeState() override {
        calls.push_back("state");
        return "{\"scene\":\"camp\"}";
    }
    // The error text is filled in even for "ok.png", which succeeds, so a runner that went by the
    // text instead of the returned bool would fail the passing script.
    bool writeShot(const std::string& file, std::string& error) override {
        calls.push_back("shot " + file);
        error = "no renderer in this test";
        return file == "ok.png";
    }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    void seed(uint32_t value) override { calls.push_back("seed " + std::to_string(value)); }
};

// Builds a scene with a node for each situation a script can meet: one that can be tapped, one
// hidden, one nested and one off the screen. A test may call run more than once on the same
// fixture, so frames, touches, host calls and printed text add up across those calls. The app is
// declared first, so it exists before the scene is created and is destroyed after the other
// members.
struct ScriptRunnerTest : testing::Test {
    engine::HeadlessApp app;
    engine::Scene* scene = engine::Scene::create();
    engine::FrameStepper frames;
    RecordingHost host;
    // Stands in for the runner's standard output. The temporary file has no name to clean up and
    // vanishes when TearDown closes it.
    std::FILE* out = std::tmpfile();
    // Where each touch began, and the frame it began in.
    std::vector<engine::Vec2> taps;
    std::vector<unsigned> tapFrames;
    // Runs when a touch ends, if a test has set it. It lets a test change the scene in answer to
    // the script's own touches.
    std::function<void()> onTap;

    void SetUp() override {
        scene->setName("camp");
        engine::Node* run = engine::Node::create();
        run->setContentSize({200, 100});
        // With the anchor in the middle, the position is the node's centre, which is the point the
        // taps and the failure messages are checked against.
        run->setAnchorPoint({0.5f, 0.5f});
        run->setPosition({540, 300});
        scene->addChild(run, 0, "run");
        // Its hit area not grown past the picture, so a small "run" stays small.
        engine::Button::cover(run)->setMinTouchSize(0);
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](const engine::Touch& touch) {
            taps.push_back(touch.getLocation());
            tapFrames.push_back(app.director().getFrameCount());
            // Accepting the touch is what brings its end to this listener as well, and onTap hangs
            // on that end.
            return true;
        };
        listener->onTouchEnded = [this](const engine::Touch&) {
            if (onTap) {
                onTap();
            }
        };
        // The listener is tied to no node's area, so it also records touches that land nowhere
        // near "run", such as the tapuntil ones in the middle of the screen.
        app.director().getTouchDispatcher().addListenerWithFixedPriority(listener, -1);

        engine::Node* hidden = engine::Node::create();
        hidden->setVisible(false);
        scene->addChild(hidden, 0, "hidden");
        engine::Node* panel = engine::Node::create();
        scene->addChild(panel, 1, "panel");
        // The third argument is the name that scripts use, and a child is reached by a path, here
        // "panel/ok".
        panel->addChild(engine::Node::create(), 0, "ok");
        // Shown, but slid off to the right as the info panel's buttons are while it is closed.
        engine::Node* away = engine::Node::create();
        away->setContentSize({100, 100});
        away->setAnchorPoint({0.5f, 0.5f});
        // The node is 100 wide around x = 1944, so it covers 1894 to 1994 and lies wholly past the
        // right edge of the 1080-wide screen.
        away->setPosition({1944, 300});
        scene->addChild(away, 0, "away");
        app.director().runWithScene(scene);
    }
    void TearDown() override { std::fclose(out); }

    // Parses the text and plays it with a new runner. The frame stepper, host and output file
    // belong to the fixture and are handed to each runner in turn, so a later run carries on from
    // the frame where the last one stopped.
    ScriptRunner::Outcome run(const std::string& text) {
        PlayScript script;
        std::string error;
        EXPECT_TRUE(PlayScript::parse(text, "t.play", script, error)) << error;
        ScriptRunner runner(frames, host, out);
        return runner.run(script);
    }
    // A failure goes on with the running scene and its tree after the first newline. Without a
    // newline, find returns npos and substr keeps the whole text.
    static std::string firstLine(const std::string& text) {
        return text.substr(0, text.find('\n'));
    }
    // Returns everything printed since the test began, not just the last run's output. The flush
    // pushes buffered text out before the rewind, and reading to the end leaves the file position
    // there, so the call can be repeated, as the clock test does in its failure message.
    std::string printed() {
        std::fflush(out);
        std::rewind(out);
        std::string text;
        // fgetc returns an int, and keeping it as one tells EOF apart from a byte of value 255.
        for (int c; (c = std::fgetc(out)) != EOF;) {
            text += static_cast<char>(c);
        }
        return text;
    }
};

TEST_F(ScriptRunnerTest, APassingScriptTouchesRealNodesAndAsksTheHost) {
    // Both tapif lines without a target that can be tapped, "nothing" and "away", are passed over,
    // while "expect away" holds because expect asks whether a node is shown and not whether it is
    // on the screen. The tap after quit would fail the script if it were played.
    ScriptRunner::Outcome outcome =
        run("wait 0.5\nscene camp\nwaitfor run\ntap run\ntapif run\ntapif nothing\nhold run 0.5\n"
            "tapif away\nexpect panel/ok\nexpect away\nexpectnot hidden\nstate\nseed "
            "5\nbackground\nforeground\nshot ok.png\n"
            "quit\ntap nothing\n");
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // The three touches come from tap, tapif and hold. ASSERT is needed because tapFrames[0] is
    // read below.
    ASSERT_EQ(taps.size(), 3u);
    for (engine::Vec2 tap : taps) {
        EXPECT_FLOAT_EQ(tap.x, 540);
        EXPECT_FLOAT_EQ(tap.y, 300);
    }
    // 0.5 s at 60 frames a second is 30 frames. The scene and waitfor lines between the wait and
    // the tap already hold, so they use up no frames.
    EXPECT_EQ(tapFrames[0], 30u) << "tapped after half a second";
    EXPECT_EQ(host.calls, (std::vector<std::string>{"state", "seed 5", "background", "foreground",
                                                    "shot ok.png"}));
    EXPECT_EQ(printed(), "{\"scene\":\"camp\"}\n");
}

TEST_F(ScriptRunnerTest, EachFailureNamesItsLineAndWhatFailed) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // The cases share one scene, which the failing commands leave as it was. The longer hint
    // appears when some node has the last name of the path: "run/ok" gets it because "ok" exists
    // under "panel", while "panel/nothing" does not. The commands with a time limit add the game
    // time they waited, and the others fail with no time in the message.
    const Case cases[] = {
        {"tap nothing", "t.play:1: tap: no shown node \"nothing\""},
        {"wait 0.1\ntap hidden",
         "t.play:2: tap: no shown node \"hidden\" (a node \"hidden\" exists but it or a parent "
         "is hidden or transparent, or the path does not lead to it)"},
        {"hold nothing 1", "t.play:1: hold: no shown node \"nothing\""},
        {"tap away", "t.play:1: tap: node \"away\" is off the screen, its centre at (1944,300)"},
        {"hold away 1",
         "t.play:1: hold: node \"away\" is off the screen, its centre at (1944,300)"},
        {"waitfor away 0.5",
         "t.play:1: waitfor: node \"away\" is off the screen, its centre at (1944,300) after "
         "0.5 s of game time"},
        {"expect panel/nothing", "t.play:1: expect: no shown node \"panel/nothing\""},
        {"expect run/ok",
         "t.play:1: expect: no shown node \"run/ok\" (a node \"ok\" exists but it or a parent is "
         "hidden or transparent, or the path does not lead to it)"},
        {"expectnot run", "t.play:1: expectnot: node \"run\" is shown at (540,300)"},
        {"scene menu 1", "t.play:1: scene: scene \"menu\" not reached after 1 s of game time"},
        {"waitfor nothing 0.5",
         "t.play:1: waitfor: no shown node \"nothing\" after 0.5 s of game time"},
        {"tapuntil menu 1",
         "t.play:1: tapuntil: scene \"menu\" not reached after 1 s of game time"},
        {"tapxy 2000 10", "t.play:1: tapxy: (2000,10) is outside the screen ((1080,1920))"},
        {"tapxy 10 -1", "t.play:1: tapxy: (10,-1) is outside the screen ((1080,1920))"},
        {"shot bad.png", "t.play:1: shot: no renderer in this test"},
    };
    for (const Case& c : cases) {
        ScriptRunner::Outcome outcome = run(c.script);
        EXPECT_FALSE(outcome.passed) << c.script;
        EXPECT_EQ(firstLine(outcome.failure), c.failure) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AFailureReportsTheRunningSceneAndItsTree) {
    ScriptRunner::Outcome outcome = run("expect nothing");
    // The leading newline in the searched text proves that the scene report starts on a line of
    // its own after the failure.
    EXPECT_NE(outcome.failure.find("\nrunning scene: \"camp\"\n"), std::string::npos)
        << outcome.failure;
    EXPECT_NE(outcome.failure.find("Scene \"camp\" at (540,960)\n"), std::string::npos);
    EXPECT_NE(outcome.failure.find("  Node \"run\" at (540,300)\n"), std::string::npos);
    EXPECT_NE(outcome.failure.find("  Node \"hidden\" at (0,0) hidden\n"), std::string::npos);
    // Two spaces stand for one level of depth, so "ok" has four: scene, then panel, then ok.
    EXPECT_NE(outcome.failure.find("    Node \"ok\" at (0,0)\n"), std::string::npos);
}

TEST_F(ScriptRunnerTest, WhileTouchesAreOffTapsFailTapifWaitsAndWaitforTimesOut) {
    app.director().getTouchDispatcher().setEnabled(false);
    ScriptRunner::Outcome outcome = run("tap run");
    EXPECT_EQ(firstLine(outcome.failure),
              "t.play:1: tap: touches are not dispatched now (a fade runs or the scene switched "
              "them off); use waitfor first");
    // 44 is the exact length of the expected text, so only the start of the message is compared,
    // enough to show that hold names itself and gives the same reason as tap.
    EXPECT_EQ(firstLine(run("hold run 1").failure).substr(0, 44),
              "t.play:1: hold: touches are not dispatched n");
    // With touches off, tapif passes without sending one; the empty taps list below confirms it.
    EXPECT_TRUE(run("tapif run").passed);
    // For waitfor, a shown node is not enough. It also wants touches to be on, and its message
    // tells the two reasons for timing out apart.
    EXPECT_EQ(
        firstLine(run("waitfor run 1").failure),
        "t.play:1: waitfor: node \"run\" shown but touches stayed off after 1 s of game time");
    EXPECT_TRUE(taps.empty()) << "no touch reached the scene";

    // Touches come back on later: waitfor waits for that, then the tap lands.
    scene->scheduleOnce([this](float) { app.director().getTouchDispatcher().setEnabled(true); },
                        1.0f, "inputOn");
    // Touches return after one second, well inside the limit of three, so the tap on the next line
    // finds them on. The single recorded touch is that tap.
    EXPECT_TRUE(run("waitfor run 3\ntap run").passed);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(ScriptRunnerTest, TapUntilTouchesEveryHalfSecondUntilTheSceneArrives) {
    int touched = 0;
    onTap = [&] {
        // Counts ended touches and starts the change of scene on the third, so the script has to
        // keep touching until then.
        if (++touched == 3) {
            auto* menu = engine::Scene::create();
            menu->setName("menu");
            app.director().replaceScene(engine::TransitionFade::create(0.5f, menu));
        }
    };
    // The expectnot line also shows that the script has moved on to the new scene, which has no
    // "run".
    ScriptRunner::Outcome outcome = run("tapuntil menu 5\nexpectnot run");
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // Guards the indexing of the first three touches below.
    ASSERT_GE(taps.size(), 3u);
    EXPECT_EQ(taps[0].x, 540);
    EXPECT_EQ(taps[0].y, 960) << "the middle of the screen";
    // Half a second is 30 frames, measured from one touch's beginning to the next.
    EXPECT_EQ(tapFrames[1] - tapFrames[0], 30u);
    EXPECT_EQ(tapFrames[2] - tapFrames[1], 30u);
    EXPECT_FALSE(app.director().isInTransition()) << "the scene counts once its fade is over";
}

}  // namespace

TEST_F(ScriptRunnerTest, ClockPrintsTheGameSecondsSoFar) {
    ScriptRunner::Outcome outcome = run("clock\nwait 1.5\nclock\nwait 0.25\nclock\n");
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // Starting at -1 keeps the values defined if sscanf converts fewer than three. The literal
    // text in its pattern also checks the shape of each printed line up to its number.
    double first = -1, second = -1, third = -1;
    ASSERT_EQ(std::sscanf(printed().c_str(), "{\"clock\":%lf}\n{\"clock\":%lf}\n{\"clock\":%lf}",
                          &first, &second, &third),
              3)
        << printed();
    // Differences are compared because the clock's starting value is not fixed by this test. The
    // tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(second - first, 1.5, 0.02);
    EXPECT_NEAR(third - second, 0.25, 0.02);
}

TEST_F(ScriptRunnerTest, InspectFailsOnItsLineWithTheNodeAndLabelsPrintsEachShownLabel) {
    // The "run" of this scene is 100 high: too small for a finger.
    ScriptRunner::Outcome small = run("wait 0.1\ninspect\n");
    EXPECT_FALSE(small.passed);
    EXPECT_EQ(firstLine(small.failure),
              "t.play:2: inspect: run: touch target (440,250 200x100) is smaller than 130.0 px");
    // A height of 160 clears the limit of 130, and the button over the node follows its size, so
    // inspect passes now.
    scene->getChildByName("run")->setContentSize({200, 160});
    auto* title = engine::Label::createWithTTF("HOLD TO RUN", "fonts/antecessor.ttf", 48);
    // Stops the test if no label was made, since the next lines use the pointer.
    ASSERT_NE(title, nullptr);
    title->setPosition({540, 1200});
    scene->getChildByName("panel")->addChild(title, 0, "title");
    ScriptRunner::Outcome right = run("inspect\nlabels\n");
    EXPECT_TRUE(right.passed) << right.failure;
    // Headless: no contrast, since nothing is drawn.
    const std::string line = printed();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. The
    // output of the failed run would be in this text too, so the label line must be the first
    // thing printed.
    EXPECT_EQ(line.rfind("{\"box\":[", 0), 0u) << line;
    EXPECT_NE(line.find("\"path\":\"panel/title\",\"size\":48.0,\"text\":\"HOLD TO RUN\"}\n"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find("contrast"), std::string::npos) << line;
}
