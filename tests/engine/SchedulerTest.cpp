/*
 * Drives a timer queue by hand, one fixed time step per update, and checks on which update each
 * callback fires. Timers are identified by a key together with a target address, so plain local
 * ints serve as targets. Callbacks write into locals captured by reference, which the tests read
 * after stepping. The last test goes through a running app and a scene node instead, where pausing
 * or removing the node governs its timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {
// At this step 0.1 s comes to 6 updates and 0.5 s to 30, which the expected counts below rely on.
constexpr float kFrame = HeadlessApp::kFrameTime;

// The vector comes in by reference because the callbacks fill it during the loop; the returned
// copy is taken after the last update.
std::vector<int> stepFrames(Scheduler& scheduler, int frames, const std::vector<int>& fired) {
    for (int i = 0; i < frames; ++i) {
        scheduler.update(kFrame);
    }
    return fired;
}
}  // namespace

TEST(Scheduler, IntervalTimerWithDelayAndRepeatFiresOnExactFrames) {
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> fired;
    int target = 0;
    // Delay 0.5 s puts the first call on update 30, then 0.05 s is 3 updates. A repeat of 3 means
    // three calls after the first, so four in all.
    scheduler.schedule([&](float) { fired.push_back(frame); }, &target, 0.05f, 3, 0.5f, false,
                       "ring");
    // Reuses the outer variable, which the callback captured by reference, so it records the
    // number of the update in progress.
    for (frame = 1; frame <= 60; ++frame) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, (std::vector<int>{30, 33, 36, 39}));
    EXPECT_FALSE(scheduler.isScheduled("ring", &target));
}

// A pending key keeps its first callback and takes the new delay.
TEST(Scheduler, SchedulingAPendingKeyRearmsItButKeepsTheOldCallback) {
    Scheduler scheduler;
    int target = 0;
    std::vector<std::string> played;
    scheduler.scheduleOnce([&](float) { played.push_back("first"); }, &target, 0.5f, "speak");
    // 20 updates are about 0.33 s, short of the 0.5 s delay, so the key is still pending at the
    // second request.
    for (int i = 0; i < 20; ++i) {
        scheduler.update(kFrame);
    }
    scheduler.scheduleOnce([&](float) { played.push_back("second"); }, &target, 0.8f, "speak");
    int framesUntilPlayed = 0;
    // The cap of 200 ends the loop if nothing ever plays.
    while (played.empty() && framesUntilPlayed < 200) {
        scheduler.update(kFrame);
        ++framesUntilPlayed;
    }
    EXPECT_EQ(played, (std::vector<std::string>{"first"}));
    EXPECT_EQ(framesUntilPlayed, 48);  // 0.8 s after the second request
    EXPECT_FALSE(scheduler.isScheduled("speak", &target));
}

TEST(Scheduler, KeysAreScopedPerTarget) {
    Scheduler scheduler;
    int a = 0, b = 0;
    std::vector<int> fired;
    scheduler.scheduleOnce([&](float) { fired.push_back(1); }, &a, 0.1f, "k");
    scheduler.scheduleOnce([&](float) { fired.push_back(2); }, &b, 0.1f, "k");
    stepFrames(scheduler, 10, fired);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(Scheduler, UnscheduleByKeyByTargetAndAll) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int count = 0;
    auto tick = [&](float) { ++count; };
    // An interval of 0 fires on each update. The count grows by the timers still alive: 3, then 2
    // more without the first, then 1 more when only the second target's is left.
    scheduler.schedule(tick, &a, 0, false, "x");
    scheduler.schedule(tick, &a, 0, false, "y");
    scheduler.schedule(tick, &b, 0, false, "x");
    scheduler.update(kFrame);
    EXPECT_EQ(count, 3);
    scheduler.unschedule("x", &a);
    scheduler.update(kFrame);
    EXPECT_EQ(count, 5);
    scheduler.unscheduleAllForTarget(&a);
    scheduler.update(kFrame);
    EXPECT_EQ(count, 6);
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST(Scheduler, PausedTargetKeepsItsTimeUntilResumed) {
    Scheduler scheduler;
    int target = 0;
    int fired = 0;
    scheduler.scheduleOnce([&](float) { ++fired; }, &target, 0.1f, "t");
    // Three of the six updates that 0.1 s needs; the 30 paused ones must add nothing, so the timer
    // fires on the third update after resuming.
    for (int i = 0; i < 3; ++i)
        scheduler.update(kFrame);
    scheduler.pauseTarget(&target);
    for (int i = 0; i < 30; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&target);
    for (int i = 0; i < 2; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(fired, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, CallbackMayRescheduleItsOwnKeyAndUnscheduleOthers) {
    Scheduler scheduler;
    int target = 0;
    int first = 0, again = 0, other = 0;
    // At update 6 this callback re-adds its own key while it is being fired, and removes a timer
    // due at update 12. The new timer must survive the end of the old one and fire once.
    scheduler.scheduleOnce(
        [&](float) {
            ++first;
            scheduler.scheduleOnce([&](float) { ++again; }, &target, 0.1f, "self");
            scheduler.unschedule("other", &target);
        },
        &target, 0.1f, "self");
    scheduler.scheduleOnce([&](float) { ++other; }, &target, 0.2f, "other");
    for (int i = 0; i < 30; ++i)
        scheduler.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(other, 0);
}

TEST(Scheduler, UpdatesRunEveryFrameInPriorityOrder) {
    Scheduler scheduler;
    int a = 0, b = 0;
    std::string order;
    // Added first but with the higher number, so the order shows that lower priorities run first,
    // not earlier registrations.
    scheduler.scheduleUpdate([&](float) { order += "b"; }, &b, 5, false);
    scheduler.scheduleUpdate([&](float) { order += "a"; }, &a, -1, false);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(order, "abab");
    scheduler.unscheduleUpdate(&a);
    scheduler.update(kFrame);
    EXPECT_EQ(order, "ababb");
}

TEST(Scheduler, FunctionsFromOtherThreadsRunAtTheNextUpdate) {
    Scheduler scheduler;
    bool ran = false;
    scheduler.performInMainThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    scheduler.update(kFrame);
    EXPECT_TRUE(ran);
}

TEST(Scheduler, NodeTimersStopWhileTheNodeIsPausedAndDieWithIt) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.director().runWithScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    app.step(3);
    EXPECT_EQ(ticks, 3);
    node->pause();
    app.step(3);
    EXPECT_EQ(ticks, 3);
    node->resume();
    app.step(1);
    EXPECT_EQ(ticks, 4);
    node->removeFromParent();
    app.step(3);
    EXPECT_EQ(ticks, 4);
    // A merely paused timer would also leave the tick count at 4; the zero shows that removing the
    // node dropped it.
    EXPECT_EQ(app.director().getScheduler().timerCount(), 0u);
}
