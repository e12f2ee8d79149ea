/*
 * Drives the engine's director one headless frame at a time and checks which scenes run, in what
 * order their hooks fire and how the view is scaled. Scenes append their hooks to one shared
 * string, which the fixture empties before each of its tests. A test asks for a scene change,
 * steps the app so that the change takes place, then compares the string or the scene stack. Later
 * tests cover refused requests, a stopped frame loop, the record of CPU time per frame and the
 * mapping from screen to design size.
 */
#include <gtest/gtest.h>

#include <time.h>  // Required for: the thread's CPU clock

#include <chrono>  // Required for: the sleeping frame
#include <string>
#include <thread>  // Required for: the sleeping frame

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// Entries end in a space, so expected strings must end in one too.
std::string journal;

// A scene that writes its life-cycle hooks into the journal.
class JournalScene : public Scene {
public:
    // The name is set before the scene is handed out because the hooks write it.
    static JournalScene* create(const std::string& name) {
        auto* scene = createObject<JournalScene>();
        scene->setName(name);
        return scene;
    }
    // Like the hooks below, runs the base class first, so an entry stands for a step the engine
    // part has already completed.
    void onEnter() override {
        Scene::onEnter();
        journal += getName() + ".enter ";
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal += getName() + ".entered ";
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        journal += getName() + ".leaving ";
    }
    void onExit() override {
        Scene::onExit();
        journal += getName() + ".exit ";
    }
    void cleanup() override {
        Scene::cleanup();
        journal += getName() + ".cleanup ";
    }
};

struct DirectorFixture : testing::Test {
    HeadlessApp app;
    // The journal outlives the fixture; without this a test would start with the entries of the
    // one before it.
    void SetUp() override { journal.clear(); }
};

}  // namespace

TEST_F(DirectorFixture, PlainReplaceExitsTheOldSceneBeforeTheNewOneEnters) {
    app.director().runWithScene(JournalScene::create("a"));
    app.director().replaceScene(JournalScene::create("b"));
    // The first scene enters at once, without a step, while the replacement is only noted until
    // the next frame.
    EXPECT_EQ(journal, "a.enter a.entered ");
    app.step();
    EXPECT_EQ(journal, "a.enter a.entered a.leaving a.exit a.cleanup b.enter b.entered ");
    EXPECT_EQ(app.runningScene()->getName(), "b");
    // Replacing swaps the top of the stack, so the count stays at one.
    EXPECT_EQ(app.director().getSceneCount(), 1u);
}

TEST_F(DirectorFixture, FadeEntersTheNewSceneAtTheStartAndFinishesItAtTheEnd) {
    app.director().runWithScene(JournalScene::create("a"));
    // Drops the entries of a's own start, leaving only what the fade causes.
    journal.clear();
    auto* b = JournalScene::create("b");
    app.director().replaceScene(TransitionFade::create(0.5f, b, {51, 43, 62}));
    // The first of the 30 steps that a fade of 0.5 seconds takes here. The new scene enters now,
    // but the old one has yet to exit because it is still being drawn.
    app.step();
    EXPECT_EQ(journal, "a.leaving b.enter ");
    EXPECT_TRUE(app.director().isInTransition());
    EXPECT_FALSE(app.director().getTouchDispatcher().isEnabled());
    // The cast holds only during the transition, when the fade itself is the running scene; at the
    // end b takes its place.
    auto* fade = static_cast<TransitionFade*>(app.runningScene());
    // Step 14 of 30, just before the middle: the overlay is nearly opaque and still covers the old
    // scene.
    app.step(13);
    EXPECT_FALSE(fade->isShowingIncoming());
    EXPECT_GT(fade->getOverlayOpacity(), 200);
    // Step 16 of 30, just past the middle, so the scenes have been switched under the overlay.
    app.step(2);
    EXPECT_TRUE(fade->isShowingIncoming());
    // Step 29, the last one still inside the fade.
    app.step(13);
    EXPECT_TRUE(app.director().isInTransition());
    app.step(1);
    EXPECT_EQ(journal, "a.leaving b.enter a.exit a.cleanup b.entered ");
    EXPECT_EQ(app.runningScene(), b);
    EXPECT_TRUE(app.director().getTouchDispatcher().isEnabled());
}

TEST_F(DirectorFixture, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    auto* a = JournalScene::create("a");
    app.director().runWithScene(a);
    app.director().pushScene(TransitionFade::create(0.2f, JournalScene::create("b")));
    // More steps than the 12 a fade of 0.2 seconds needs at the rate seen above.
    app.step(20);
    EXPECT_EQ(app.runningScene()->getName(), "b");
    EXPECT_EQ(app.director().getSceneCount(), 2u);
    // The scene below will run again, so it must not have been cleaned up.
    EXPECT_EQ(journal.find("a.cleanup"), std::string::npos);
    journal.clear();
    app.director().popScene();
    app.step();
    // The popped scene is finished for good and gets its cleanup; the one below enters a second
    // time.
    EXPECT_EQ(journal, "b.leaving b.exit b.cleanup a.enter a.entered ");
    EXPECT_EQ(app.runningScene(), a);
}

TEST_F(DirectorFixture, ChangesAskedForDuringAFadeWaitForItsEnd) {
    app.director().runWithScene(JournalScene::create("a"));
    app.director().replaceScene(TransitionFade::create(0.5f, JournalScene::create("b")));
    app.step(5);
    // Asked for at step 5 of 30. Five steps later the fade is still running, and the last 30 steps
    // cover both its end and the waiting change.
    app.director().replaceScene(JournalScene::create("c"));
    app.step(5);
    EXPECT_TRUE(app.director().isInTransition());
    app.step(30);
    EXPECT_EQ(app.runningScene()->getName(), "c");
}

// Two buttons answering one touch ask for two scene changes in one frame: the first one happens,
// the second is refused and logged, and the frame after takes requests again.
TEST_F(DirectorFixture, ASecondSceneChangeInOneFrameIsRefusedAndTheFirstHappens) {
    enum Ask { Replace, Push, Pop };
    struct Case {
        Ask first, second;
        const char* refused;
        const char* running;  // after the frame
        size_t scenes;
    };
    // Each case starts from the stack a, b. Replacing b leaves 2 scenes, pushing makes 3 and
    // popping leaves a alone; the second request must not alter that result.
    const Case cases[] = {
        {Replace, Replace, "Director::replaceScene - error", "first", 2},
        {Replace, Push, "Director::pushScene - error", "first", 2},
        {Push, Pop, "Director::popScene - error", "first", 3},
        {Pop, Replace, "Director::replaceScene - error", "a", 1},
        {Pop, Pop, "Director::popScene - error", "a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        app.director().reset();
        app.director().runWithScene(JournalScene::create("a"));
        app.director().pushScene(JournalScene::create("b"));
        // Carries out the push, which would otherwise still be pending and get the first request
        // refused.
        app.step();
        auto ask = [&](Ask what, const char* name) {
            switch (what) {
                case Replace:
                    app.director().replaceScene(JournalScene::create(name));
                    break;
                case Push:
                    app.director().pushScene(JournalScene::create(name));
                    break;
                case Pop:
                    app.director().popScene();
                    break;
            }
        };
        // Opened after the setup and kept to the end of the round, so the final count of one line
        // also shows that the later request was accepted silently.
        LogCapture capture;
        ask(c.first, "first");
        EXPECT_TRUE(capture.lines().empty());
        ask(c.second, "second");
        EXPECT_EQ(capture.count(c.refused), 1u);
        EXPECT_TRUE(capture.contains("a scene change is already pending; the first one is kept"));
        app.step();
        EXPECT_EQ(app.runningScene()->getName(), c.running);
        EXPECT_EQ(app.director().getSceneCount(), c.scenes);

        app.director().replaceScene(JournalScene::create("later"));
        app.step();
        EXPECT_EQ(app.runningScene()->getName(), "later");
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(DirectorFixture, StoppedFrameLoopFreezesTime) {
    auto* scene = JournalScene::create("a");
    app.director().runWithScene(scene);
    int ticks = 0;
    // An interval of 0 calls back on every frame, so ticks count frames.
    scene->schedule([&](float) { ++ticks; }, 0, "t");
    app.director().stopAnimation();
    app.step(10);
    EXPECT_EQ(ticks, 0);
    app.director().startAnimation();
    app.step(2);
    // Two ticks, not twelve: the frames stepped while stopped are not made up for.
    EXPECT_EQ(ticks, 2);
}

// CPU time used by the calling thread in milliseconds; it stands still while the thread sleeps. If
// the clock call fails, the zeroed struct gives 0, which the test below takes as a clock that does
// not advance.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST_F(DirectorFixture, TheLongestFrameCountsTheMainThreadsWorkNotItsWaits) {
    // Where the thread's CPU clock stands still (WebAssembly under node) there is nothing to
    // measure, and the working frame below would never end.
    const double before = threadCpuMs();
    // Spins instead of sleeping, since only a busy thread moves its CPU clock.
    const auto spun = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < spun) {
    }
    if (threadCpuMs() <= before) {
        GTEST_SKIP() << "this platform's thread CPU clock does not advance";
    }
    app.director().reset();
    auto* scene = JournalScene::create("a");
    app.director().runWithScene(scene);
    // One frame works 30 ms of CPU, a later one sleeps 80 ms, the rest do nothing.
    enum { Idle, Work, Sleep } next = Idle;
    scene->schedule(
        [&](float) {
            if (next == Work) {
                // Waits on the CPU clock, not wall time, so the frame costs its 30 ms even if the
                // thread is interrupted.
                const double until = threadCpuMs() + 30;
                while (threadCpuMs() < until) {
                }
            } else if (next == Sleep) {
                std::this_thread::sleep_for(std::chrono::milliseconds(80));
            }
            next = Idle;
        },
        0, "load");
    EXPECT_EQ(app.director().getLongestFrameCpuMs(60), 0.0) << "before any frame";
    app.step(3);
    next = Work;
    app.step(1);
    app.step(4);
    next = Sleep;
    app.step(1);
    // The sleeping frame is the last one: it cost almost nothing.
    EXPECT_LT(app.director().getLongestFrameCpuMs(1), 10.0);
    // The working one is six frames back.
    EXPECT_LT(app.director().getLongestFrameCpuMs(5), 10.0);
    // Counting back from the newest frame: the sleep is 1, four idle frames are 2 to 5 and the
    // work is 6. A window of five misses it and a window of six finds it.
    EXPECT_GE(app.director().getLongestFrameCpuMs(6), 30.0);
    // A window larger than the history is allowed and covers what is kept.
    EXPECT_GE(app.director().getLongestFrameCpuMs(Director::kFrameCpuHistory * 2), 30.0);
    // Once the history has gone round it is forgotten.
    app.step(Director::kFrameCpuHistory);
    EXPECT_LT(app.director().getLongestFrameCpuMs(Director::kFrameCpuHistory), 10.0);
}

TEST(DirectorView, FixedWidthFollowsTheScreenShape) {
    struct Case {
        Size frame;
        float visibleHeight;
    };
    // The design width is fixed at 1080 and the height follows the frame's shape: for 1536 x 2048
    // it is 2048 * 1080 / 1536 = 1440.
    const Case cases[] = {{{1080, 1920}, 1920},
                          {{540, 960}, 1920},
                          {{1080, 2340}, 2340},
                          {{720, 1280}, 1920},
                          {{1536, 2048}, 1440}};
    HeadlessApp app;
    for (const Case& c : cases) {
        app.director().setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(app.director().getVisibleSize().width, 1080);
        EXPECT_FLOAT_EQ(app.director().getVisibleSize().height, c.visibleHeight);
    }
    app.director().setFrameSize({540, 960});
    Vec2 design = app.director().convertFrameToDesign({270, 0});
    // Half of the 540 wide frame is half of 1080. Frame y counts down from the top and design y up
    // from the bottom, so 0 becomes 1920.
    EXPECT_EQ(design, Vec2(540, 1920));
}
