// Actions must land on exact frames at 1/60 s, and sequences hand leftover time on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// Gives each test one plain node in a running scene. Tests run actions on the node, step whole
// frames of 1/60 s and compare firedOnFrame with the frames they worked out; the marks made by
// mark() fill that list.
struct ActionFixture : testing::Test {
    HeadlessApp app;
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<unsigned> firedOnFrame;

    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        app.director().runWithScene(scene);
    }

    // Makes an action that notes the frame it fires in. The callback runs inside a frame that
    // framesStepped has not counted yet, hence the + 1: a mark after 0.25 s reads 15, not 14.
    CallFunc* mark() {
        return CallFunc::create([this] { firedOnFrame.push_back(app.framesStepped() + 1); });
    }
};

}  // namespace

// Slots of a bar empty one after another every 0.25 s and the whole thing ends after 1.25 s.
TEST_F(ActionFixture, SequenceOfDelaysFiresOnExactFrames) {
    // The marks fall at the running sums 0.25, 0.5, 0.75 and 1.25 s, which are frames 15, 30, 45
    // and 75. If a delay dropped the time left over when it ended, the later marks would drift.
    node->runAction(
        Sequence::create({DelayTime::create(0.25f), mark(), DelayTime::create(0.25f), mark(),
                          DelayTime::create(0.25f), mark(), DelayTime::create(0.5f), mark()}));
    // Stepping past frame 75 lets the sequence finish, so the count of running actions can be
    // checked too.
    app.step(90);
    EXPECT_EQ(firedOnFrame, (std::vector<unsigned>{15, 30, 45, 75}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, SpawnEndsWithItsLongestPartAndCarriesTheRest) {
    // The spawn lasts as long as its 0.5 s part, so its inner mark is on frame 30 and the next
    // delay starts from there, giving 45. Counting from the 0.1 s part would put the last mark on
    // frame 21.
    node->runAction(
        Sequence::create({Spawn::create({DelayTime::create(0.1f),
                                         Sequence::create({DelayTime::create(0.5f), mark()})}),
                          DelayTime::create(0.25f), mark()}));
    app.step(60);
    EXPECT_EQ(firedOnFrame, (std::vector<unsigned>{30, 45}));
}

TEST_F(ActionFixture, RepeatRunsItsActionTheGivenNumberOfTimes) {
    // 0.05 s is 3 frames, so four rounds end on frame 12. The 30 frames stepped have room for ten
    // rounds, so a fifth would show.
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.05f), mark()}), 4));
    app.step(30);
    EXPECT_EQ(firedOnFrame, (std::vector<unsigned>{3, 6, 9, 12}));
}

TEST_F(ActionFixture, RepeatForeverKeepsGoingUntilStopped) {
    auto* forever = RepeatForever::create(Sequence::create({DelayTime::create(0.1f), mark()}));
    forever->setTag(7);
    node->runAction(forever);
    // One round takes 6 frames, so 60 frames hold exactly ten marks. The second 60 frames would
    // add ten more if stopping by tag had no effect.
    app.step(60);
    EXPECT_EQ(firedOnFrame.size(), 10u);
    node->stopActionByTag(7);
    app.step(60);
    EXPECT_EQ(firedOnFrame.size(), 10u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, IntervalActionsReachTheirEndValues) {
    node->setPosition({10, 20});
    // The five parts run side by side for 30 frames. After 15 of them x is 10 + 100 / 2 = 60 and
    // the x scale is halfway from 1 to 2, so 1.5.
    node->runAction(Spawn::create({MoveBy::create(0.5f, {100, -20}),
                                   ScaleTo::create(0.5f, 2.0f, 3.0f), RotateBy::create(0.5f, 90),
                                   FadeTo::create(0.5f, 100), TintTo::create(0.5f, 10, 20, 30)}));
    app.step(15);
    EXPECT_NEAR(node->getPosition().x, 60, 0.01);
    EXPECT_NEAR(node->getScaleX(), 1.5, 0.01);
    app.step(15);
    // The end is compared exactly, where the middle is allowed a tolerance: a finished action must
    // set its target value and not a rounded sum of steps.
    EXPECT_EQ(node->getPosition(), Vec2(110, 0));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
}

TEST_F(ActionFixture, BezierToPassesThroughItsEndPoint) {
    node->setPosition({0, 0});
    // The points are the two controls and the end, with the node's position as the start. Halfway,
    // a cubic curve weighs them 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5
    // = 75.
    node->runAction(BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}));
    app.step(30);
    EXPECT_NEAR(node->getPosition().x, 50, 0.01);
    EXPECT_NEAR(node->getPosition().y, 75, 0.01);
    app.step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionFixture, RotateToTakesTheShortWayRound) {
    node->setRotation(350);
    // Going from 350 to 10 directly would be a turn of -340 degrees. The short way is +20, so the
    // node passes 360 after 3 of its 6 frames and ends at 370, which is not wrapped back to 10.
    node->runAction(RotateTo::create(0.1f, 10));
    app.step(3);
    EXPECT_NEAR(node->getRotation(), 360, 0.01);
    app.step(3);
    EXPECT_NEAR(node->getRotation(), 370, 0.01);
}

TEST_F(ActionFixture, EasesEndExactlyAndBendTheMiddle) {
    struct Case {
        const char* name;
        // A plain function pointer, so that named eases and lambdas without captures fit the same
        // table. The lambdas around the rate eases fix their second argument at 2.
        EaseAction* (*make)(FiniteTimeAction*);
    };
    const Case cases[] = {
        {"backIn", Ease::backIn},
        {"backOut", Ease::backOut},
        {"backInOut", Ease::backInOut},
        {"bounceOut", Ease::bounceOut},
        {"sineInOut", Ease::sineInOut},
        {"cubicIn", Ease::cubicIn},
        {"cubicOut", Ease::cubicOut},
        {"cubicInOut", Ease::cubicInOut},
        {"elasticOut", [](FiniteTimeAction* a) { return Ease::elasticOut(a); }},
        {"rateIn", [](FiniteTimeAction* a) { return Ease::rateIn(a, 2); }},
        {"rateOut", [](FiniteTimeAction* a) { return Ease::rateOut(a, 2); }},
        {"rateInOut", [](FiniteTimeAction* a) { return Ease::rateInOut(a, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All eases use the same node, so it goes back to the start before each one.
        node->setPosition({0, 0});
        node->runAction(c.make(MoveTo::create(1.0f, {1000, 0})));
        app.step(15);
        float quarter = node->getPosition().x;
        // 15 of 60 frames is a quarter of the way, where linear motion over 1000 would stand at
        // exactly 250.
        EXPECT_NE(quarter, 250.0f) << "an ease must bend linear progress";
        // 15 + 45 makes the full 60 frames, so the ease has to be at its end and gone from the
        // node.
        app.step(45);
        EXPECT_FLOAT_EQ(node->getPosition().x, 1000);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Looping over a braced list needs elements of one type, so these curves share a signature taking
// the progress and a second number. An in-out curve has to start at 0, end at 1 and cross 0.5 at
// the middle.
TEST_F(ActionFixture, EaseInOutCurvesAreSymmetricAtTheMiddle) {
    for (auto curve :
         {easing::backInOut, easing::sineInOut, easing::cubicInOut, easing::rateInOut}) {
        EXPECT_NEAR(curve(0.5f, 2), 0.5f, 1e-5);
        EXPECT_NEAR(curve(0, 2), 0, 1e-5);
        EXPECT_NEAR(curve(1, 2), 1, 1e-5);
    }
}

TEST_F(ActionFixture, ActionsAreFoundAndStoppedByTag) {
    auto* a = DelayTime::create(1);
    a->setTag(3);
    auto* b = DelayTime::create(1);
    b->setTag(3);
    node->runAction(a);
    node->runAction(b);
    node->runAction(DelayTime::create(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Two actions carry the tag; the one started first is returned. Stopping by tag then removes
    // both and leaves the untagged delay.
    EXPECT_EQ(node->getActionByTag(3), a);
    node->stopAllActionsByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ShowHideAndRemoveSelf) {
    // Instant actions take no time, so Hide acts in the first frame, Show is due on frame 6 and
    // RemoveSelf on frame 12. The checks at frames 1, 7 and 13 come after each of them.
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                                      DelayTime::create(0.1f), RemoveSelf::create()}));
    app.step(1);
    EXPECT_FALSE(node->isVisible());
    app.step(6);
    EXPECT_TRUE(node->isVisible());
    app.step(6);
    // Asks the scene and not the node, because the node may be destroyed once it is removed.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionFixture, TargetedActionMovesAnotherNode) {
    Node* other = Node::create();
    scene->addChild(other);
    // The action runs on one node and moves another, so the runner's own position must stay at the
    // origin.
    node->runAction(TargetedAction::create(other, MoveTo::create(0.1f, {5, 5})));
    app.step(6);
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionFixture, CallbackThatStopsItsOwnSequenceIsSafe) {
    // The callback stops the sequence while that sequence is being stepped. The mark right behind
    // it would fire in the same frame, so an empty list shows that the rest was dropped at once.
    node->runAction(
        Sequence::create({CallFunc::create([this] { node->stopAllActions(); }), mark()}));
    app.step(5);
    EXPECT_TRUE(firedOnFrame.empty());
}

TEST_F(ActionFixture, ActionsOfARemovedNodeNeverCallIntoIt) {
    bool called = false;
    // The callback is due on frame 6 and 20 frames are stepped, so a surviving action would have
    // had time to set the flag.
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { called = true; })}));
    node->removeFromParent();  // with cleanup: the node dies at once
    app.step(20);
    EXPECT_FALSE(called);
}

// Counts its own destruction, to see who keeps it alive.
class CountedNode : public Node {
public:
    static CountedNode* create(int& destroyed) {
        auto* node = new CountedNode(destroyed);
        // Gives up the creator's reference to the autorelease pool, so what keeps the node
        // afterwards is its parent or a running action. Without this the count of destroyed nodes
        // would stay at 0.
        node->autorelease();
        return node;
    }
    explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

private:
    // Refers to the caller's counter, which therefore has to outlive the node.
    int& destroyed_;
};

// A panel taken off the stage without cleanup still finishes its Sequence: the runner keeps it
// alive until the last CallFunc, then lets it go.
TEST_F(ActionFixture, ANodeRemovedWithoutCleanupFinishesItsActionsThenGoes) {
    struct Case {
        const char* name;
        bool cleanup;
        std::vector<unsigned> fired;
        int destroyedAtRemoval;
    };
    // 0.2 s is 12 frames: 6 stepped on the stage, 6 after the removal.
    const Case cases[] = {{"without cleanup", false, {6}, 0}, {"with cleanup", true, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firedOnFrame.clear();
        int destroyed = 0;
        CountedNode* panel = CountedNode::create(destroyed);
        Node* icon = Node::create();  // a child's actions go on with it
        panel->addChild(icon);
        scene->addChild(panel);
        // The mark is due on the sequence's twelfth frame, six frames after the removal.
        panel->runAction(Sequence::create({DelayTime::create(0.2f), mark()}));
        icon->runAction(MoveTo::create(0.2f, {30, 0}));
        app.step(6);
        panel->removeFromParent(c.cleanup);  // the scene held the only lasting reference
        EXPECT_EQ(destroyed, c.destroyedAtRemoval);
        // Drops marks made before the removal, so the list shows just what fired afterwards.
        firedOnFrame.clear();
        const unsigned removedAt = app.framesStepped();
        if (!c.cleanup) {
            app.step(3);
            // The icon has had 6 + 3 = 9 of its 12 frames, so it stands at 22.5. A child whose
            // actions had stopped with the removal would still be at 15.
            EXPECT_NEAR(icon->getPositionX(), 30.0f * 9 / 12, 0.01f);
        }
        // Both cases step 20 frames after the removal, as 3 + 17 or as 20 at once, which is well
        // beyond the 6 that were left.
        app.step(c.cleanup ? 20 : 17);
        for (unsigned& frame : firedOnFrame) {
            // Turns frame numbers into frames since the removal. The app's count runs on from one
            // case to the next, so the raw numbers would differ between them.
            frame -= removedAt;
        }
        EXPECT_EQ(firedOnFrame, c.fired);
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(ActionFixture, NodesKeptOnlyByTheirActionsGoWhenTheGameEnds) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "end");
        // Each round puts its own scene on the stage and steps once, so that the second round does
        // not depend on what the first one ended.
        app.director().replaceScene(Scene::create());
        app.step(1);
        int destroyed = 0;
        CountedNode* spinning = CountedNode::create(destroyed);
        app.runningScene()->addChild(spinning);
        // A repeating action has no end of its own, so it would hold the detached node until
        // something stops it.
        spinning->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        app.step(2);
        spinning->removeFromParent(false);
        app.step(2);
        EXPECT_EQ(destroyed, 0);  // a repeating action keeps a detached node alive...
        if (reset) {
            app.director().reset();
        } else {
            app.director().end();  // ...until the stage ends, while the shell's GL still stands
        }
        // No frame is stepped before this check, so end and reset must release the node
        // themselves.
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(ActionFixture, PausedNodeHoldsItsActions) {
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    app.step(15);
    node->pause();
    // 30 paused frames would be enough to finish the move, so finding x at 50 shows that time
    // stood still for the node. After resume the other 15 frames complete it.
    app.step(30);
    EXPECT_NEAR(node->getPosition().x, 50, 0.01);
    node->resume();
    app.step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionFixture, ActionStartedByACallbackBeginsCountingNextFrame) {
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                              // The callback fires on frame 6 and the new delay of 6 frames counts
                              // from frame 7, so the mark is on frame 12. Counting the frame that
                              // started it would give 11.
                              node->runAction(Sequence::create({DelayTime::create(0.1f), mark()}));
                          })}));
    app.step(20);
    EXPECT_EQ(firedOnFrame, (std::vector<unsigned>{12}));
}
