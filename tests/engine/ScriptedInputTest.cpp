// Frames stepped and touches made the way a scripted player makes them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/TouchDriver.h"
#include "tests/support/PlatformSkips.h"

using namespace engine;

namespace {

// A node that records every touch it claims, with the frame it came in.
struct Recorded {
    // 'b' for began, 'm' for moved, 'e' for ended.
    char phase;
    Vec2 location;
    unsigned frame;
};

// Member order matters: the app is built before the scene and destroyed after the other members,
// and the stepper must exist before the touch driver that is constructed from it.
struct ScriptedInputTest : testing::Test {
    HeadlessApp app;
    Scene* scene = Scene::create();
    FrameStepper frames;
    TouchDriver finger{frames};
    std::vector<Recorded> touches;

    void SetUp() override { app.director().runWithScene(scene); }

    // Adds a child of the given size whose listener logs into the shared touch list. The log keeps
    // the director's frame count at the moment of each touch, so tests can measure durations in
    // frames.
    Node* listeningNode(Node* parent, Size size) {
        Node* node = Node::create();
        node->setContentSize(size);
        parent->addChild(node, 0, "button");
        auto* listener = TouchListener::create();
        // Builds one handler per phase. The phase is captured by value because the parameter is
        // gone once the outer lambda returns.
        auto record = [this](char phase) {
            return [this, phase](const Touch& t) {
                touches.push_back({phase, t.getLocation(), app.director().getFrameCount()});
            };
        };
        // Returning true claims the touch, which is what lets its later moves and its end reach
        // this listener.
        listener->onTouchBegan = [record](const Touch& t) {
            record('b')(t);
            return true;
        };
        listener->onTouchMoved = record('m');
        listener->onTouchEnded = record('e');
        app.director().getTouchDispatcher().addListenerWithSceneGraphPriority(listener, node);
        return node;
    }
};

// With a centred anchor the button's middle is its position, so on screen it is (300 + 1.5 × 40,
// 400 + 0.5 × -60) = (360, 370). Converted back into the button's own space that is half its size,
// (100, 50).
TEST_F(ScriptedInputTest, TapLandsOnTheCentreOfANodeUnderAScaledMovedParent) {
    Node* parent = Node::create();
    parent->setPosition({300, 400});
    parent->setScale(1.5f, 0.5f);
    scene->addChild(parent);
    Node* button = listeningNode(parent, {200, 100});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({40, -60});

    finger.tap(button);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, 'b');
    EXPECT_EQ(touches[1].phase, 'e');
    EXPECT_FLOAT_EQ(touches[0].location.x, 300 + 1.5f * 40);
    EXPECT_FLOAT_EQ(touches[0].location.y, 400 + 0.5f * -60);
    Vec2 inside = button->convertToNodeSpace(touches[1].location);
    EXPECT_FLOAT_EQ(inside.x, 100);
    EXPECT_FLOAT_EQ(inside.y, 50);
    // A tap begins and ends without a frame stepped in between.
    EXPECT_EQ(touches[0].frame, touches[1].frame);
}

TEST_F(ScriptedInputTest, HoldKeepsTheFingerDownForItsLength) {
    Node* button = listeningNode(scene, {100, 100});
    for (float seconds : {0.5f, 1.0f, 2.5f}) {
        touches.clear();
        finger.hold(button, seconds);
        ASSERT_EQ(touches.size(), 2u);
        // Adding 0.5 before the cast rounds to the nearest frame: the three holds last 30, 60 and
        // 150 frames.
        EXPECT_EQ(touches[1].frame - touches[0].frame, static_cast<unsigned>(seconds * 60 + 0.5f))
            << seconds;
        EXPECT_EQ(touches[1].phase, 'e');
    }
}

TEST_F(ScriptedInputTest, DragMovesEveryFrameAndEndsAtItsTarget) {
    listeningNode(scene, {1080, 1920});
    finger.drag({100, 500}, {700, 800}, 0.5f);
    ASSERT_EQ(touches.size(), 32u);  // began, 30 moves, ended
    EXPECT_EQ(touches.front().phase, 'b');
    EXPECT_EQ(touches.back().phase, 'e');
    // Skips the began and ended entries at both ends. Writing i + 1 < size avoids the unsigned
    // wrap that size - 1 would give on an empty list.
    for (size_t i = 1; i + 1 < touches.size(); ++i) {
        EXPECT_EQ(touches[i].phase, 'm');
        EXPECT_EQ(touches[i].frame, touches[0].frame + i) << "one move a frame";
    }
    // Entry 30 is the last move, already at the target. Entry 15 is halfway through the 30 moves:
    // 100 + 600 × 15 / 30 = 400.
    EXPECT_FLOAT_EQ(touches[30].location.x, 700);
    EXPECT_FLOAT_EQ(touches[30].location.y, 800);
    EXPECT_FLOAT_EQ(touches[15].location.x, 400);
}

TEST_F(ScriptedInputTest, TouchesAreOffWhileDispatchIsOffAFadeRunsOrASceneChangeWaits) {
    EXPECT_TRUE(TouchDriver::isAcceptingTouches());

    app.director().getTouchDispatcher().setEnabled(false);
    EXPECT_FALSE(TouchDriver::isAcceptingTouches());
    app.director().getTouchDispatcher().setEnabled(true);

    app.director().stopAnimation();
    EXPECT_FALSE(TouchDriver::isAcceptingTouches());
    app.director().startAnimation();

    // The replacement waits for the next frame, so until the step below the old scene is still the
    // running one.
    app.director().replaceScene(Scene::create());
    EXPECT_FALSE(TouchDriver::isAcceptingTouches()) << "the tap would reach the old scene";
    frames.step();
    EXPECT_TRUE(TouchDriver::isAcceptingTouches());

    app.director().replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // One step starts the fade; the wait that follows allows 2 s of game time, well over its 0.5
    // s.
    frames.step();
    EXPECT_TRUE(app.director().isInTransition());
    EXPECT_FALSE(TouchDriver::isAcceptingTouches());
    EXPECT_EQ(frames.stepUntil(TouchDriver::isAcceptingTouches, {2, 10}), FrameStepper::Wait::Met);
    EXPECT_FALSE(app.director().isInTransition());
}

TEST_F(ScriptedInputTest, StepSecondsStepsWholeFramesAtSixtyAFrame) {
    frames.stepSeconds(1);
    EXPECT_EQ(frames.getFramesStepped(), 60u);
    // 0.01 s is only 0.6 of a frame, yet one whole frame is stepped.
    frames.stepSeconds(0.01f);
    EXPECT_EQ(frames.getFramesStepped(), 61u);
    EXPECT_EQ(app.director().getFrameCount(), 61u);
}

TEST_F(ScriptedInputTest, WaitChecksBeforeEachFrameAndStopsAtTheGameTimeLimit) {
    // The limits are game seconds, then wall-clock seconds. A condition that already holds costs
    // no frame.
    EXPECT_EQ(frames.stepUntil([] { return true; }, {1, 10}), FrameStepper::Wait::Met);
    EXPECT_EQ(frames.getFramesStepped(), 0u);

    EXPECT_EQ(frames.stepUntil([this] { return app.director().getFrameCount() >= 7; }, {1, 10}),
              FrameStepper::Wait::Met);
    EXPECT_EQ(frames.getFramesStepped(), 7u);

    // 0.5 s of game time is 30 frames on top of the 7 already stepped, hence 37.
    EXPECT_EQ(frames.stepUntil([] { return false; }, {0.5f, 10}), FrameStepper::Wait::GameTimeOut);
    EXPECT_EQ(frames.getFramesStepped(), 37u);
}

TEST_F(ScriptedInputTest, WorkOffTheMainThreadIsDoneBeforeTheNextFrame) {
    VEYRUN_SKIP_WITHOUT_THREADS();
    // A worker finishing after 30 ms: the game does not advance meanwhile, so the result is met
    // at the first frame however slow the worker is, as a replayed seed needs.
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        done = true;
    });
    // The settle function returns true while work is still pending, which holds the next frame
    // back.
    frames.setSettle([&done] { return !done.load(); });
    auto result = frames.stepUntil([&done] { return done.load(); }, {0.1f, 30});
    // Joined before the checks, since destroying a thread that is still joinable ends the process.
    worker.join();
    EXPECT_EQ(result, FrameStepper::Wait::Met);
    EXPECT_EQ(frames.getFramesStepped(), 1u);
}

TEST_F(ScriptedInputTest, WallClockLimitEndsAWaitThatNeverSettles) {
    auto start = std::chrono::steady_clock::now();
    // Never settles, so each frame waits out its 0.01 s cap. The 60 frames of the game limit would
    // need about 0.6 s, so the 0.05 s wall-clock limit is reached first.
    frames.setSettle([] { return true; }, 0.01);
    auto result = frames.stepUntil([] { return false; }, {1, 0.05f});
    EXPECT_EQ(result, FrameStepper::Wait::WallTimeOut);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_GT(frames.getFramesStepped(), 0u) << "a frame runs once its settle wait is capped";
}

TEST_F(ScriptedInputTest, AHookThatAsksToStopEndsTheWait) {
    int hooked = 0;
    // The hook runs once per frame and returns false on its third call. That third frame still
    // counts as stepped, and the later request for a full second adds none.
    frames.setFrameHook([&hooked] { return ++hooked < 3; });
    EXPECT_EQ(frames.stepUntil([] { return false; }, {10, 10}), FrameStepper::Wait::Stopped);
    EXPECT_EQ(hooked, 3);
    frames.stepSeconds(1);
    EXPECT_EQ(frames.getFramesStepped(), 3u) << "a stopped stepper steps no more";
}

}  // namespace

namespace {

// Counts the frames drawn.
struct FrameCountingRenderer : engine::Renderer {
    int frames = 0;
    // Counting here is enough, as a drawn frame begins once; the other overrides are empty because
    // the test looks at nothing they receive.
    void beginFrame() override { ++frames; }
    void endFrame() override {}
    void drawScreenOverlay(Color3B, uint8_t) override {}
    void drawTriangles(const Texture2D*, ProgramState*, BlendFunc, const Vertex*, size_t,
                       const uint16_t*, size_t) override {}
};

TEST_F(ScriptedInputTest, ADrawIntervalDrawsOneFrameInNWhileTheGameStepsEveryFrame) {
    FrameCountingRenderer renderer;
    app.director().setRenderer(&renderer);
    unsigned firedAt = 0;
    scene->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
                                           firedAt = app.director().getFrameCount();
                                       })}));
    {
        // The inner scope matters: the draw interval lasts as long as this stepper, and its
        // destruction restores drawing on each frame.
        FrameStepper sampled;
        sampled.setDrawInterval(10);
        // Thirty steps at one drawn frame in ten give three.
        sampled.step(30);
        EXPECT_EQ(renderer.frames, 3);
        // 0.25 s is the fifteenth frame (frame counts start at 0), drawn or not.
        EXPECT_EQ(firedAt, 14u) << "timed actions run on undrawn frames too";
        app.director().drawScene();  // a picture asked for between drawn frames
        EXPECT_EQ(renderer.frames, 4);
    }
    // Five more drawn frames on top of the four so far make nine.
    frames.step(5);  // the sampled stepper is gone: every frame is drawn again
    EXPECT_EQ(renderer.frames, 9);
    // The renderer is a local while the app belongs to the fixture and outlives it, so the pointer
    // must be cleared before the test body returns.
    app.director().setRenderer(nullptr);
}

}  // namespace
