/*
 * Checks in which order touch listeners hear a touch, which of them keep it, and what makes a
 * listener fall silent. Listeners built by the fixture append their name and one letter to a
 * shared log: b for began, m for moved, e for ended, c for cancelled. The tests send touches
 * through the headless app to the director's dispatcher and compare the whole log string, so both
 * the order and the absence of entries are checked. A listener that refuses a touch shows a b and
 * nothing after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// A scene with nodes that log what their listeners receive.
struct TouchFixture : testing::Test {
    HeadlessApp app;
    Scene* scene = nullptr;
    std::string log;

    void SetUp() override {
        scene = Scene::create();
        app.director().runWithScene(scene);
    }

    TouchDispatcher& dispatcher() { return app.director().getTouchDispatcher(); }

    // The callbacks reach the log through `this`, and `claims` is what the began callback returns
    // to the dispatcher. Each entry ends in a space, so the expected strings do too.
    TouchListener* listen(const std::string& name, bool claims, bool swallows) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](const Touch&) {
            log += name + "b ";
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch&) { log += name + "m "; };
        listener->onTouchEnded = [this, name](const Touch&) { log += name + "e "; };
        listener->onTouchCancelled = [this, name](const Touch&) { log += name + "c "; };
        return listener;
    }

    // Siblings are ordered by z first and by the order of adding second, so the sequence of calls
    // in a test matters as much as the z it passes.
    Node* nodeWith(const std::string& name, int z, bool claims, bool swallows,
                   Node* parent = nullptr) {
        Node* node = Node::create();
        (parent ? parent : scene)->addChild(node, z, name);
        dispatcher().addListenerWithSceneGraphPriority(listen(name, claims, swallows), node);
        return node;
    }
};

}  // namespace

// A tap is a began and an ended without a move, so no m appears. The node behind would claim too,
// but the swallowed touch never reaches it.
TEST_F(TouchFixture, FrontMostNodeHearsFirstAndSwallowingStopsTheTouch) {
    nodeWith("back", 0, true, true);
    nodeWith("front", 5, true, true);
    app.tap({10, 10});
    EXPECT_EQ(log, "frontb fronte ");
}

// Swallowing counts only together with a claim: the front listener is set to swallow but returns
// false, so the touch goes on and the front one hears no end.
TEST_F(TouchFixture, RefusedTouchGoesOnToTheNextListener) {
    nodeWith("back", 0, true, true);
    nodeWith("front", 5, false, true);
    app.tap({10, 10});
    EXPECT_EQ(log, "frontb backb backe ");
}

TEST_F(TouchFixture, ClaimWithoutSwallowLetsOthersClaimToo) {
    nodeWith("back", 0, true, false);
    nodeWith("front", 5, true, false);
    app.touchBegan({1, 1});
    app.touchMoved({2, 2});
    app.touchEnded({2, 2});
    EXPECT_EQ(log, "frontb backb frontm backm fronte backe ");
}

// From back to front the nodes are below (z -1), parent, first, second, and touches go the other
// way. Nobody claims, so each is asked once and hears no end.
TEST_F(TouchFixture, ChildrenAreInFrontOfTheirParentAndSiblingsAfterEarlierOnes) {
    Node* parent = nodeWith("parent", 0, false, false);
    nodeWith("below", -1, false, false, parent);
    nodeWith("first", 0, false, false, parent);
    nodeWith("second", 0, false, false, parent);
    app.tap({0, 0});
    EXPECT_EQ(log, "secondb firstb parentb belowb ");
}

// Lower numbers hear first: -20, -10, then the scene graph's nodes, then 10. The order of adding
// plays no part.
TEST_F(TouchFixture, FixedPrioritiesGoAroundTheSceneGraph) {
    nodeWith("graph", 0, false, false);
    dispatcher().addListenerWithFixedPriority(listen("late", false, false), 10);
    dispatcher().addListenerWithFixedPriority(listen("early", false, false), -10);
    dispatcher().addListenerWithFixedPriority(listen("earliest", false, false), -20);
    app.tap({0, 0});
    EXPECT_EQ(log, "earliestb earlyb graphb lateb ");
}

TEST_F(TouchFixture, InvisiblePausedOrDetachedNodesHearNothing) {
    Node* hidden = nodeWith("hidden", 0, true, false);
    hidden->setVisible(false);
    Node* paused = nodeWith("paused", 0, true, false);
    paused->pause();
    Node* parent = Node::create();
    scene->addChild(parent);
    nodeWith("child", 0, true, false, parent);
    // The child itself stays visible and running; its hidden parent alone must silence it.
    parent->setVisible(false);
    Node* detached = nodeWith("detached", 0, true, false);
    // The extra reference keeps the node alive once its parent lets go. Removing with false skips
    // the cleanup that would take its listener away, so being outside the scene is what silences
    // it.
    detached->retain();
    detached->removeFromParent(false);
    app.tap({0, 0});
    EXPECT_EQ(log, "");
    detached->release();
}

TEST_F(TouchFixture, DispatchOffDropsTouchesAndOnRestoresThem) {
    nodeWith("a", 0, true, true);
    dispatcher().setEnabled(false);
    app.tap({0, 0});
    EXPECT_EQ(log, "");
    dispatcher().setEnabled(true);
    app.tap({0, 0});
    EXPECT_EQ(log, "ab ae ");
}

TEST_F(TouchFixture, AClaimWhoseEndWasDroppedHasNoPartInTheNextTouch) {
    Node* front = nodeWith("front", 5, true, true);
    nodeWith("back", 0, true, true);
    app.touchBegan({1, 1});
    dispatcher().setEnabled(false);
    app.touchEnded({1, 1});
    dispatcher().setEnabled(true);
    front->setVisible(false);
    app.touchBegan({1, 1});  // the same finger; now only "back" claims it
    // Visible again before the end arrives, so hiding cannot explain its silence: a claim left
    // over from the first touch would add "fronte " to the log.
    front->setVisible(true);
    app.touchEnded({1, 1});
    EXPECT_EQ(log, "frontb backb backe ");
}

TEST_F(TouchFixture, RemovedListenersAndCleanedNodesHearNothingMore) {
    Node* a = nodeWith("a", 0, true, false);
    nodeWith("b", 0, true, false);
    // Equal z, and b was added later, so b hears first: "bb ab ".
    app.touchBegan({0, 0});
    a->removeFromParent();  // cleanup removes its listener mid-touch
    app.touchEnded({0, 0});
    EXPECT_EQ(log, "bb ab be ");
    log.clear();
    dispatcher().removeAllListeners();
    app.tap({0, 0});
    EXPECT_EQ(log, "");
}

TEST_F(TouchFixture, TouchCarriesStartPreviousAndCurrentLocations) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = TouchListener::create();
    Touch last;
    listener->onTouchBegan = [](const Touch&) { return true; };
    listener->onTouchMoved = [&](const Touch& t) { last = t; };
    dispatcher().addListenerWithSceneGraphPriority(listener, node);
    app.touchBegan({100, 100});
    app.touchMoved({110, 90});
    app.touchMoved({130, 80});
    EXPECT_EQ(last.getStartLocation(), Vec2(100, 100));
    // The previous location is that of the last move, not the start, so the delta is (130 - 110,
    // 80 - 90) = (20, -10).
    EXPECT_EQ(last.getPreviousLocation(), Vec2(110, 90));
    EXPECT_EQ(last.getLocation(), Vec2(130, 80));
    EXPECT_EQ(last.getDelta(), Vec2(20, -10));
}

TEST_F(TouchFixture, ListenerMayRemoveItselfFromItsOwnCallback) {
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = TouchListener::create();
    int began = 0;
    // The callback removes the listener it is running in and still returns a claim. The second tap
    // shows that the removal held: the count stays at 1.
    listener->onTouchBegan = [&](const Touch&) {
        ++began;
        dispatcher().removeListener(listener);
        return true;
    };
    dispatcher().addListenerWithSceneGraphPriority(listener, node);
    app.tap({0, 0});
    app.tap({0, 0});
    EXPECT_EQ(began, 1);
}
