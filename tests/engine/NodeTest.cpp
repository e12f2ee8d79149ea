/*
 * Checks the node tree without a window: child order, ownership, life-cycle hooks, geometry,
 * cascading opacity and colour, and the text dump. Each test starts its own headless app before
 * making nodes, and most need no running scene because a node answers for its state as soon as it
 * is changed. The hook test puts nodes that write to a shared string under a running scene and
 * compares the string after each change to the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// Not emptied between tests, so a test that reads it has to clear it first.
std::string hooks;

class HookNode : public Node {
public:
    static HookNode* create(const std::string& name) {
        auto* node = createObject<HookNode>();
        node->setName(name);
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        hooks += getName() + ".enter ";
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        hooks += getName() + ".entered ";
    }
    void onExit() override {
        Node::onExit();
        hooks += getName() + ".exit ";
    }
};

// Names in the order the parent keeps its children, which lets a test compare the whole order in
// one go.
std::vector<std::string> namesOf(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) {
        names.push_back(child->getName());
    }
    return names;
}

}  // namespace

TEST(NodeTree, ChildrenSortByZThenInsertionAndCanBeFound) {
    HeadlessApp app;
    Node* root = Node::create();
    root->addChild(Node::create(), 2, "c");
    root->addChild(Node::create(), 0, "a");
    root->addChild(Node::create(), 2, "d");
    root->addChild(Node::create(), -1, "z");
    root->addChild(Node::create(), 0, "b");
    // Sorted by z, and equal z keeps the order of adding: a before b at 0, c before d at 2.
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"z", "a", "b", "c", "d"}));
    root->getChildByName("a")->setLocalZOrder(5);
    // A changed z order shows in the list straight away, without a frame in between.
    EXPECT_EQ(namesOf(root), (std::vector<std::string>{"z", "b", "c", "d", "a"}));
    Node* deep = Node::create();
    root->getChildByName("c")->addChild(deep, 0, "deep");
    EXPECT_EQ(root->findDescendantByName("deep"), deep);
    // The search by child name looks at direct children only; the descendant search above goes
    // deeper.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    root->removeChildByName("b");
    EXPECT_EQ(root->getChildByName("b"), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 4u);
}

TEST(NodeTree, ParentRetainsChildrenUntilRemoved) {
    HeadlessApp app;
    Node* parent = Node::create();
    // Keeps the parent alive through the step below, in which the pool drops its own reference.
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // the pool and the parent
    app.step();                                 // the pool lets go
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // Without this the parent would hold the last reference, and removing the child would free it
    // before the checks below.
    child->retain();
    parent->removeChild(child, false);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
    // Gives back the reference taken above, the last one, so the child is freed here.
    child->release();
    parent->release();
}

TEST(NodeTree, HooksRunInOrderForScenesAndLateChildren) {
    HeadlessApp app;
    hooks.clear();
    Scene* scene = Scene::create();
    Node* parent = HookNode::create("p");
    parent->addChild(HookNode::create("c"));
    scene->addChild(parent);
    app.director().runWithScene(scene);
    // Children run each hook before their parent, and the whole tree has entered before the first
    // "entered".
    EXPECT_EQ(hooks, "c.enter p.enter c.entered p.entered ");
    hooks.clear();
    scene->addChild(HookNode::create("late"));
    // The scene is already running with its transition finished, so a late child gets both hooks
    // inside addChild.
    EXPECT_EQ(hooks, "late.enter late.entered ");
    hooks.clear();
    parent->removeFromParent();
    EXPECT_EQ(hooks, "c.exit p.exit ");
}

TEST(NodeGeometry, AnchorPositionScaleAndRotation) {
    HeadlessApp app;
    Node* parent = Node::create();
    parent->setContentSize({1000, 500});
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({200, 100});
    // The anchor is the middle, so the corner is (200 - 50, 100 - 25).
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 75, 100, 50));
    node->setScale(2);
    // Scaling works about the anchor: the box doubles in size and its corner moves out to (200 -
    // 100, 100 - 50).
    EXPECT_EQ(node->getBoundingBox(), Rect(100, 50, 200, 100));
    node->setScale(1);
    node->setRotation(90);  // clockwise: the right edge points down
    // (100, 25) is the middle of the right edge, 50 from the centre. A quarter turn clockwise puts
    // it 50 below the centre, at (200, 50) in the parent.
    Vec2 right = parent->convertToNodeSpace(node->convertToWorldSpace({100, 25}));
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);
    node->setRotation(0);
    node->setIgnoreAnchorPointForPosition(true);
    // With the anchor ignored, the position is the lower left corner itself.
    EXPECT_EQ(node->getBoundingBox(), Rect(200, 100, 100, 50));
}

TEST(NodeGeometry, NormalisedPositionFollowsTheParentsLaterSize) {
    HeadlessApp app;
    Node* parent = Node::create();
    parent->setContentSize({100, 100});
    Node* node = Node::create();
    parent->addChild(node);
    node->setPositionNormalized({0.5f, 0.25f});
    EXPECT_EQ(node->getPosition(), Vec2(50, 25));
    parent->setContentSize({1080, 1920});
    // The fractions are kept and applied again on each resize: 0.5 * 1080 and 0.25 * 1920.
    EXPECT_EQ(node->getPosition(), Vec2(540, 480));
    // A plain position ends the normalised one, so the resize after it must not move the node.
    node->setPosition({10, 10});
    parent->setContentSize({20, 20});
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST(NodeGeometry, WorldAndNodeSpaceAreInverse) {
    HeadlessApp app;
    Node* a = Node::create();
    a->setPosition({100, 200});
    // Uneven scale above a rotated child skews the combined transform, which a conversion that
    // only undoes scale and angle one by one could get wrong.
    a->setScale(2, 3);
    a->setRotation(30);
    Node* b = Node::create();
    a->addChild(b);
    b->setPosition({-5, 7});
    b->setRotation(-75);
    Vec2 world = b->convertToWorldSpace({12, 34});
    Vec2 back = b->convertToNodeSpace(world);
    // Allows for float rounding on the way out and back.
    EXPECT_NEAR(back.x, 12, 1e-3);
    EXPECT_NEAR(back.y, 34, 1e-3);
    Vec2 origin = a->convertToWorldSpace({0, 0});
    EXPECT_EQ(origin, Vec2(100, 200));
}

TEST(NodeAppearance, OpacityAndColourCascadeOnlyWhereEnabled) {
    HeadlessApp app;
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    // Cascading is off, so the parent's opacity stays its own.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    // Switching the cascade on updates the children at once, without setting the opacity again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // Each node's own flag decides what it passes on, and the child's is still off.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    // The factors multiply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    Node* late = Node::create();
    child->addChild(late);
    // A node added later takes on the opacity of its parent as it is added.
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // Colour has its own flag, which the child has not set, so the tint stops there although
    // opacity passes through.
    EXPECT_EQ(grandchild->getDisplayedColor(), Color3B::white());
}

TEST(NodeAppearance, VisibilityInTree) {
    HeadlessApp app;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    EXPECT_FALSE(child->isVisibleInTree());
    // The node's own flag is unchanged; only the check through the tree takes the parent into
    // account.
    EXPECT_TRUE(child->isVisible());
}

TEST(NodeDump, ListsKindNamePositionVisibilityAndOpacity) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    Node* hud = Node::create();
    hud->setPosition({1, 2});
    hud->setOpacity(10);
    scene->addChild(hud, 0, "hud");
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hud->addChild(hidden, 0, "foodBar");
    app.director().runWithScene(scene);
    std::string dump = app.dumpTree();
    EXPECT_NE(dump.find("Node \"hud\" pos=(1.0,2.0) visible=1 opacity=10"), std::string::npos);
    // Hidden nodes are listed too, indented below their parent. The opacity stays 255 under a
    // parent at 10 because nothing cascades here.
    EXPECT_NE(dump.find("  Node \"foodBar\" pos=(0.0,0.0) visible=0 opacity=255"),
              std::string::npos);
}
