// Finding what a player could see: by name, by path, and where a finger would press it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/TreeOutline.h"

using namespace engine;

namespace {

// Returns the new node so that calls can be nested: child(child(back, "panel"), "ok") builds two
// levels.
Node* child(Node* parent, const std::string& name, int z = 0) {
    Node* node = Node::create();
    parent->addChild(node, z, name);
    return node;
}

struct NodeFinderTest : testing::Test {
    HeadlessApp app;
    // Members are initialised in the order they are declared, so the app is up before the scene is
    // created; keep it first.
    Scene* scene = Scene::create();
    void SetUp() override { app.director().runWithScene(scene); }
};

TEST_F(NodeFinderTest, NameSearchIsDepthFirstInDrawOrder) {
    // Added first but drawn last: its "ok" comes after the one deep under "back".
    Node* front = child(scene, "ok", 5);
    // The z order of -1 puts this branch before "ok" at 5, and the search goes to the bottom of it
    // before moving on.
    Node* back = child(scene, "back", -1);
    Node* deep = child(child(back, "panel"), "ok");
    EXPECT_EQ(NodeFinder::find(scene, "ok"), deep);
    deep->setVisible(false);
    // A hidden match does not end the search; the next one in draw order is returned.
    EXPECT_EQ(NodeFinder::find(scene, "ok"), front);
    EXPECT_EQ(NodeFinder::find(scene, "missing"), nullptr);
}

TEST_F(NodeFinderTest, PathNamesMayJumpLevelsAndTheSearchGoesOnPastADeadEnd) {
    // This panel comes first but holds no "ok", so the search has to back out of it and try the
    // second.
    Node* first = child(scene, "panel");
    child(first, "title");
    Node* second = child(scene, "panel");
    Node* ok = child(child(second, "buttons"), "ok");
    EXPECT_EQ(NodeFinder::find(scene, "panel/buttons/ok"), ok);
    EXPECT_EQ(NodeFinder::find(scene, "panel/ok"), ok);
    EXPECT_EQ(NodeFinder::find(scene, "buttons/ok"), ok);
    // Levels may be left out but not reordered: each name must lie below the one before it.
    EXPECT_EQ(NodeFinder::find(scene, "ok/buttons"), nullptr);
    // The title is in one panel and "ok" in the other; a path has to follow a single line of
    // descent.
    EXPECT_EQ(NodeFinder::find(scene, "panel/title/ok"), nullptr);
    second->setVisible(false);
    // Only the first panel is left to search, and it is the dead end.
    EXPECT_EQ(NodeFinder::find(scene, "panel/ok"), nullptr);
}

TEST_F(NodeFinderTest, MalformedPathsFindNothing) {
    // Both names exist, so "a/" or "/b" would find something if empty parts were skipped.
    child(child(scene, "a"), "b");
    for (const char* path : {"", "/", "a/", "/b", "a//b"}) {
        EXPECT_EQ(NodeFinder::find(scene, path), nullptr) << path;
    }
    EXPECT_EQ(NodeFinder::find(nullptr, "a"), nullptr);
}

// The search covers what lies below the root, so the scene's own name finds nothing.
TEST_F(NodeFinderTest, TheRootItselfIsNotAMatch) {
    scene->setName("camp");
    EXPECT_EQ(NodeFinder::find(scene, "camp"), nullptr);
}

TEST_F(NodeFinderTest, OnlyNodesAPlayerSeesCount) {
    struct Case {
        const char* what;
        // Applied to a fresh parent and target in each round, so that a case needs to state only
        // what differs from two plain visible nodes.
        std::function<void(Node* parent, Node* target)> change;
        bool found;
    };
    const Case cases[] = {
        {"shown", [](Node*, Node*) {}, true},
        {"hidden itself", [](Node*, Node* t) { t->setVisible(false); }, false},
        {"under a hidden parent", [](Node* p, Node*) { p->setVisible(false); }, false},
        {"transparent itself", [](Node*, Node* t) { t->setOpacity(0); }, false},
        {"barely opaque", [](Node*, Node* t) { t->setOpacity(1); }, true},
        {"under a transparent parent that passes its opacity on",
         [](Node* p, Node*) {
             p->setCascadeOpacityEnabled(true);
             p->setOpacity(0);
         },
         false},
        // A clear holder (a transparent touch layer) still shows what it holds.
        {"under a transparent parent that keeps its opacity",
         [](Node* p, Node*) { p->setOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        // Clears the previous pair, whose target could otherwise be found in place of the new one.
        scene->removeAllChildren();
        Node* parent = child(scene, "parent");
        Node* target = child(parent, "target");
        c.change(parent, target);
        EXPECT_EQ(NodeFinder::find(scene, "target") != nullptr, c.found) << c.what;
        // The search and the direct check must agree on what counts as shown.
        EXPECT_EQ(NodeFinder::isShown(target), c.found) << c.what;
    }
}

TEST_F(NodeFinderTest, CentreInWorldFollowsParentPositionScaleAndAnchor) {
    //   parent at (100, 200), scale 2, anchor (0, 0)
    //   child content 50 x 30, anchor (0.5, 0.5), at (10, 10) of the parent
    //   child centre = parent origin + 2 * (10, 10) = (120, 220)
    Node* parent = child(scene, "parent");
    parent->setPosition({100, 200});
    parent->setScale(2);
    Node* button = child(parent, "button");
    button->setContentSize({50, 30});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({10, 10});
    Vec2 centre = NodeFinder::centreInWorld(button);
    EXPECT_FLOAT_EQ(centre.x, 120);
    EXPECT_FLOAT_EQ(centre.y, 220);
    // Anchored at its corner, the centre moves by half the scaled size.
    button->setAnchorPoint({0, 0});
    centre = NodeFinder::centreInWorld(button);
    // With the anchor in the corner, the centre lies half the content size further in: 2 * (10 +
    // 25) = 70 gives x = 170, and 2 * (10 + 15) = 50 gives y = 250.
    EXPECT_FLOAT_EQ(centre.x, 100 + 2 * (10 + 25));
    EXPECT_FLOAT_EQ(centre.y, 200 + 2 * (10 + 15));
}

TEST_F(NodeFinderTest, TouchPointIsTheMiddleOfThePartOnTheScreen) {
    // A 200 x 100 node anchored at its corner on a 1080 x 1920 screen.
    struct Case {
        const char* what;
        Vec2 position;
        bool onScreen;
        Vec2 where;
    };
    // The node's box is cut to the screen and the middle of the rest is taken. At y = -60 it spans
    // -60 to 40, leaving 0 to 40 and a middle of 20; at x = 980 it leaves 980 to 1080 and a middle
    // of 1030. At y = -101 its top edge is at -1, so nothing is left.
    const Case cases[] = {
        {"wholly on the screen", {100, 100}, true, {200, 150}},
        {"hanging off the bottom", {100, -60}, true, {200, 20}},
        {"hanging off the right", {980, 100}, true, {1030, 150}},
        {"a tab under the top edge", {100, 1900}, true, {200, 1910}},
        {"slid away to the right", {1944, 100}, false, {}},
        {"below the screen", {100, -101}, false, {}},
    };
    Node* node = child(scene, "panel");
    node->setContentSize({200, 100});
    node->setAnchorPoint({0, 0});
    for (const Case& c : cases) {
        node->setPosition(c.position);
        Vec2 where{-1, -1};
        // Stops the test on a wrong answer, since the point is worth comparing only when both
        // sides agree that there is one.
        ASSERT_EQ(NodeFinder::touchPoint(node, {1080, 1920}, where), c.onScreen) << c.what;
        if (c.onScreen) {
            EXPECT_FLOAT_EQ(where.x, c.where.x) << c.what;
            EXPECT_FLOAT_EQ(where.y, c.where.y) << c.what;
        }
    }
}

TEST_F(NodeFinderTest, OutlineNamesNodesSaysWhatIsHiddenAndStaysBounded) {
    scene->setName("camp");
    child(scene, "run")->setVisible(false);
    child(child(scene, "hud"), "food")->setOpacity(0);
    std::string outline = TreeOutline::describe(scene);
    EXPECT_NE(outline.find("Scene \"camp\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("Node \"run\" at (0,0) hidden"), std::string::npos) << outline;
    EXPECT_NE(outline.find("  Node \"food\" at (0,0) transparent"), std::string::npos) << outline;

    // Each star has one unnamed child, so the 30 stars fold into a single line that counts 60
    // nodes.
    for (int i = 0; i < 30; ++i) {
        Node* star = child(scene, "");
        child(star, "");
    }
    // A lone unnamed node is not folded, because its position would be lost.
    Node* lonely = child(child(scene, "sky"), "");
    lonely->setPosition({5, 6});
    outline = TreeOutline::describe(scene);
    EXPECT_NE(outline.find("\n  30 unnamed Node (60 nodes)\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("  Node \"sky\" at (0,0)\n    Node \"\" at (5,6)\n"), std::string::npos)
        << "a single unnamed leaf keeps its line\n"
        << outline;

    // One long chain and one wide row, to run into the depth limit and the line limit in the same
    // outline.
    Node* chain = scene;
    for (int i = 0; i < 50; ++i) {
        chain = child(chain, "deep" + std::to_string(i));
    }
    for (int i = 0; i < 200; ++i) {
        child(scene, "wide" + std::to_string(i));
    }
    outline = TreeOutline::describe(scene, 6, 40);
    // 40 node lines and the closing line that counts the rest.
    EXPECT_EQ(std::count(outline.begin(), outline.end(), '\n'), 41) << outline;
    // The scene is level 0 and deep0 level 1, so a depth limit of 6 ends with deep5.
    EXPECT_EQ(outline.find("deep6"), std::string::npos);
    // 316 nodes: 40 lines shown (the scene, run, hud, food, sky and its leaf, deep0 to deep5,
    // wide0 to wide27); the unnamed stars come after the named nodes and are left out too.
    EXPECT_NE(outline.find("... 276 more nodes"), std::string::npos) << outline;
}

}  // namespace
