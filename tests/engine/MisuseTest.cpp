// Programmer misuse stops a debug build at the call that did it, with the reason; a release
// build logs the same line and leaves things as they were.
#include <gtest/gtest.h>

#include <functional>  // Required for: std::function
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/headless/HeadlessApp.h"

namespace {

using engine::Node;

// One wrong call and the log line it must cause, used by the debug and the release test alike.
struct Misuse {
    const char* what;
    // Kept as a function so that the nodes are made when the test calls it, after its HeadlessApp
    // exists.
    std::function<void()> misuse;
    // A debug build matches this as a regular expression and a release build as plain text, so a
    // new reason must read the same both ways.
    const char* reason;
};

// Each case builds its own nodes: the call that is misuse runs last.
std::vector<Misuse> misuses() {
    return {
        {"a child that already has a parent",
         [] {
             Node* camp = Node::create();
             Node* menu = Node::create();
             Node* icon = Node::create();
             icon->setName("icon");
             camp->addChild(icon);
             menu->addChild(icon);
         },
         "Node::addChild - error, icon already has a parent"},
        {"a node added to itself",
         [] {
             Node* panel = Node::create();
             panel->setName("panel");
             // The panel has no parent yet, so the check for an existing parent cannot be what
             // answers here.
             panel->addChild(panel);
         },
         "Node::addChild - error, panel added to itself"},
        {"a listener registered twice",
         [] {
             auto& touches = engine::Director::getInstance().getTouchDispatcher();
             Node* button = Node::create();
             engine::TouchListener* listener = engine::TouchListener::create();
             touches.addListenerWithSceneGraphPriority(listener, button);
             touches.addListenerWithSceneGraphPriority(listener, button);
         },
         "TouchDispatcher::addListenerWithSceneGraphPriority - error, listener already "
         "registered"},
        {"a listener registered twice at a fixed priority",
         [] {
             auto& touches = engine::Director::getInstance().getTouchDispatcher();
             engine::TouchListener* listener = engine::TouchListener::create();
             touches.addListenerWithFixedPriority(listener, -1);
             touches.addListenerWithFixedPriority(listener, -1);
         },
         "TouchDispatcher::addListenerWithFixedPriority - error, listener already registered"},
    };
}

#ifndef NDEBUG
TEST(MisuseDeathTest, StopsADebugBuildWithTheReason) {
    // This style starts the test program afresh for each death check instead of only forking,
    // which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Misuse& m : misuses()) {
        SCOPED_TRACE(m.what);
        engine::HeadlessApp app;
        // The misuse runs in a child process, so the loop goes on to the next case after the child
        // has died.
        EXPECT_DEATH(m.misuse(), m.reason);
    }
}
#else
// The counterpart for builds with NDEBUG, where the call returns and the process lives on to count
// the line.
TEST(MisuseTest, IsLoggedAndIgnoredInARelease) {
    for (const Misuse& m : misuses()) {
        SCOPED_TRACE(m.what);
        engine::HeadlessApp app;
        engine::LogCapture capture;
        m.misuse();
        // Exactly one line: the misuse is reported, and reported once.
        EXPECT_EQ(capture.count(m.reason), 1u);
    }
}
#endif

// Guards against checks that are too strict: a node or listener may be used again once it has been
// taken out.
TEST(MisuseTest, RightUseIsNoMisuse) {
    engine::HeadlessApp app;
    engine::LogCapture capture;
    Node* camp = Node::create();
    Node* menu = Node::create();
    Node* icon = Node::create();
    camp->addChild(icon);
    // Clears the parent, which makes the next addChild legal. No step runs in between, so the pool
    // still holds the icon while it has no parent.
    icon->removeFromParent(false);
    menu->addChild(icon);  // moved, not shared
    auto& touches = app.director().getTouchDispatcher();
    engine::TouchListener* listener = engine::TouchListener::create();
    touches.addListenerWithSceneGraphPriority(listener, icon);
    touches.removeListener(listener);
    // Removal must forget the registration, or this would count as registering twice.
    touches.addListenerWithSceneGraphPriority(listener, icon);  // again after removal
    EXPECT_EQ(icon->getParent(), menu);
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
