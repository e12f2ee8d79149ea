/*
 * Drives a skeletal-animation node through one small figure whose skeleton and atlas texts sit
 * below as strings, written to a temporary folder and loaded anew for each fixture test. Tests
 * change bones, skins or tracks, let time pass, then read back positions, slot attachments, track
 * state or the quads built for drawing. Time passes in two ways: calling update on the node gives
 * exact moments near a key, while stepping the app reaches the figure through the running scene.
 * The failure table instead builds its own folder for each case and loads nodes that never join
 * the scene.
 */
#include <gtest/gtest.h>

#include <cmath>  // Required for: std::fabs

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/extras/CountingRenderer.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Two pages, so that the hat cannot share a draw call with the body and arm. A region's numbers
// are x, y, width and height in its page's pixels: the body's 64 of 256 across gives the texture
// coordinate 0.25 checked in the drawing test.
const char* kAtlas = R"(# a figure
page figure.png 256 128
region body 0 0 64 128
region arm 64 0 32 64
region mouth_open 96 0 16 16
page figure2.png 64 64
region hat 0 0 64 32
)";

// root -> body (100 up) -> arm (50 right of the body); a one-second "wave" rotating the arm,
// a half-second "talk" switching the mouth, a stepped "jump".
const char* kSkeleton = R"({
  "skeleton": {"width": 200, "height": 300},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 100},
    {"name": "arm", "parent": "body", "x": 50}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": [1, 1, 1, 0.5]},
    {"name": "mouth", "bone": "body"},
    {"name": "hat", "bone": "body", "attachment": "hat"}
  ],
  "skins": {
    "default": {
      "body": {"body": {}},
      "arm": {"arm": {"x": 10, "width": 40, "height": 20}},
      "mouth": {"mouth_open": {"y": 40}},
      "hat": {"hat": {"y": 70}}
    },
    "winter": {"hat": {"hat": {"y": 75}}}
  },
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "talk": {"slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"},
                                                 {"time": 0.25, "name": null}]}},
             "bones": {"body": {"scale": [{"time": 0.5, "x": 1, "y": 1}]}}},
    "jump": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                               {"time": 0.5, "x": 0, "y": 40}]}}}
  }
})";

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both files must exist before load reads them. If the figure fails to load, the fatal
        // assertion keeps the test body from running on an empty node.
        dir.write("gui/anims/figure.json", kSkeleton);
        dir.write("gui/anims/figure.atlas", kAtlas);
        scene = Scene::create();
        app.director().runWithScene(scene);
        figure = load("figure");
        ASSERT_TRUE(figure->isLoaded());
        scene->addChild(figure);
    }

    // The file reader is a local rooted at the temporary folder and is gone when this returns,
    // while the node is used long after. The 1 is the scale, which leaves lengths as they are in
    // the file.
    SkeletonNode* load(const std::string& name) {
        FileUtils files(dir.path());
        return SkeletonNode::create("gui/anims/" + name + ".json", "gui/anims/" + name + ".atlas",
                                    1, files);
    }

    // Positions pass through sines and cosines, so they are compared within a thousandth rather
    // than exactly. The checks are non-fatal, so a failure on x still lets y be reported.
    static void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }

    // Declared before the app, so the folder is removed only after the app has been destroyed.
    test::TempDir dir;
    HeadlessApp app;
    Scene* scene = nullptr;
    SkeletonNode* figure = nullptr;
};

// With no animation set, the offsets simply add up: root at 0, body 100 up, arm 50 right, giving
// (50, 100). The mouth slot names no attachment in the file, so it reads as an empty string even
// with the default skin set.
TEST_F(SkeletonTest, BonesStartInTheSetupPose) {
    EXPECT_EQ(figure->getContentSize(), Size(200, 300));
    expectNear(figure->findBone("arm")->getWorldPosition(), {50, 100});
    EXPECT_EQ(figure->findBone("nothing"), nullptr);
    EXPECT_TRUE(figure->setSkin("default"));
    EXPECT_EQ(figure->getSlotAttachment("body"), "body");
    EXPECT_EQ(figure->getSlotAttachment("mouth"), "");
}

// Turns are counter-clockwise and pass from parent to child. With root 90 and body 90, the body's
// (0, 100) goes to (-100, 0), and the arm's (50, 0), turned by 180 in all, adds (-50, 0): (-150,
// 0).
TEST_F(SkeletonTest, ABonesPositionFollowsAKnownRotation) {
    struct Case {
        float rootDegrees;
        float bodyDegrees;
        Vec2 arm;  // the arm bone in the node's space
    };
    const Case cases[] = {
        {90, 0, {-100, 50}},  // the whole figure turned a quarter counter-clockwise
        {0, -90, {0, 50}},    // the body leans right: the arm points down from it
        {180, 0, {-50, -100}},
        {90, 90, {-150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rootDegrees << " / " << c.bodyDegrees);
        figure->findBone("root")->setRotation(c.rootDegrees);
        figure->findBone("body")->setRotation(c.bodyDegrees);
        // Zero seconds: the new rotations are worked into the world positions without moving any
        // track on.
        figure->update(0);
        expectNear(figure->findBone("arm")->getWorldPosition(), c.arm);
        float turn = figure->findBone("arm")->getWorldRotation() - (c.rootDegrees + c.bodyDegrees);
        // The same direction can be reported a whole turn apart. If -180 came back for an expected
        // 180, the difference of -360 has a remainder of 0 and still passes.
        EXPECT_NEAR(std::remainder(turn, 360.0f), 0, 1e-3);
    }
}

TEST_F(SkeletonTest, MirroringTheRootMirrorsTheFigure) {
    figure->findBone("root")->setScaleX(-1);
    figure->update(0);
    expectNear(figure->findBone("arm")->getWorldPosition(), {-50, 100});
    // An animation that does not key the root keeps the mirror.
    figure->setAnimation(0, "wave", true);
    app.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(figure->findBone("root")->getScaleX(), -1);
}

// Halfway between the keys at 0 and 1 s the linear angle is 45. The stepped "jump" is read just
// either side of its 0.5 s key, at 0.49 and 0.51, where the height goes from 0 to 40 with nothing
// between.
TEST_F(SkeletonTest, AnimationKeysArePlayedLinearOrStepped) {
    figure->setAnimation(0, "wave", false);
    figure->update(0.5f);
    EXPECT_NEAR(figure->findBone("arm")->getRotation(), 45, 1e-3);
    // The arm's tip: 50 right of the body, turned 45 degrees about the arm bone's own origin.
    expectNear(figure->findBone("arm")->getWorldPosition(), {50, 100});
    figure->update(0.75f);  // past the end of a one-shot: holds the last key
    EXPECT_NEAR(figure->findBone("arm")->getRotation(), 90, 1e-3);

    figure->setAnimation(0, "jump", false);
    figure->update(0.49f);  // stepped: still the first key
    EXPECT_NEAR(figure->findBone("root")->getWorldPosition().y, 0, 1e-3);
    figure->update(0.02f);
    EXPECT_NEAR(figure->findBone("root")->getWorldPosition().y, 40, 1e-3);
}

// "talk" lasts 0.5 s because of its scale key, although its last attachment key is at 0.25. The
// steps land on 0.1 (open), 0.3 (the null key, so empty) and 0.55, which wraps to 0.05 and is open
// again.
TEST_F(SkeletonTest, AttachmentKeysSwitchTheSlotsImage) {
    figure->setAnimation(0, "talk", true);
    figure->update(0.1f);
    EXPECT_EQ(figure->getSlotAttachment("mouth"), "mouth_open");
    figure->update(0.2f);
    EXPECT_EQ(figure->getSlotAttachment("mouth"), "");
    figure->update(0.25f);  // looped: open again
    EXPECT_EQ(figure->getSlotAttachment("mouth"), "mouth_open");
}

TEST_F(SkeletonTest, QueuedAnimationsPlayInOrder) {
    figure->setAnimation(0, "talk", false);  // 0.5 s
    figure->addAnimation(0, "wave", false);  // 1 s, after talk
    figure->addAnimation(0, "jump", true);   // after wave, for ever
    // The count covers only what waits: "talk" is already playing and is left out.
    EXPECT_EQ(figure->getQueuedCount(0), 2u);

    std::vector<std::string> order;
    for (int frame = 0; frame < 240; ++frame) {
        app.step();
        std::string now = figure->getCurrentAnimation(0);
        // A name is recorded only when it changes, so the list shows the order of play however
        // many frames each one takes.
        if (order.empty() || order.back() != now) {
            order.push_back(now);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"talk", "wave", "jump"}));
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
}

TEST_F(SkeletonTest, QueueingBehindALoopWaitsForTheEndOfItsCycle) {
    figure->setAnimation(0, "wave", true);  // 1 s cycles
    figure->update(1.25f);
    figure->addAnimation(0, "talk", true);  // the end of the second cycle: at 2 s
    // 1.25 + 0.7 = 1.95, still inside the second cycle. The next 0.1 reaches 2.05, so "talk"
    // begins with the 0.05 left over.
    figure->update(0.7f);
    EXPECT_EQ(figure->getCurrentAnimation(0), "wave");
    figure->update(0.1f);
    EXPECT_EQ(figure->getCurrentAnimation(0), "talk");
    EXPECT_NEAR(figure->getTrackTime(0), 0.05f, 1e-4);  // the time over carries on

    figure->addAnimation(0, "jump", false, 0.2f);  // a delay counts from talk's start
    // "talk" goes from 0.05 to 0.25, past the 0.2 delay but short of its 0.5 s cycle end, so here
    // the delay and not the end of the cycle decides the switch.
    figure->update(0.2f);
    EXPECT_EQ(figure->getCurrentAnimation(0), "jump");
}

// Setting an animation drops whatever was queued on that track. Clearing stops the tracks but does
// not return bones to the setup pose: the arm stays at the 45 degrees it had at 0.5 s, however
// much time follows.
TEST_F(SkeletonTest, SetReplacesTheQueueAndClearKeepsThePose) {
    figure->setAnimation(0, "wave", false);
    figure->addAnimation(0, "jump", false);
    figure->setAnimation(0, "talk", true);
    EXPECT_EQ(figure->getQueuedCount(0), 0u);
    EXPECT_EQ(figure->getCurrentAnimation(0), "talk");

    figure->setAnimation(0, "wave", false);
    figure->update(0.5f);
    figure->clearTracks();
    figure->update(1.0f);
    EXPECT_EQ(figure->getCurrentAnimation(0), "");
    EXPECT_NEAR(figure->findBone("arm")->getRotation(), 45, 1e-3);  // a still pose

    figure->addAnimation(1, "wave", false);  // an idle track starts at once
    EXPECT_EQ(figure->getCurrentAnimation(1), "wave");
}

// Valid tracks run from 0 to kMaxTracks - 1, so both sides of the range are tried. A refused call
// returns false and leaves track 0 with nothing playing.
TEST_F(SkeletonTest, UnknownAnimationsAndTracksAreRefused) {
    LogCapture capture;
    EXPECT_FALSE(figure->setAnimation(0, "dance", true));
    EXPECT_FALSE(figure->addAnimation(-1, "wave", true));
    EXPECT_FALSE(figure->addAnimation(SkeletonNode::kMaxTracks, "wave", true));
    EXPECT_EQ(capture.count("SkeletonNode::setAnimation - error, no animation dance"), 1u);
    EXPECT_EQ(figure->getCurrentAnimation(0), "");
    EXPECT_FALSE(figure->setSkin("summer"));
}

TEST_F(SkeletonTest, AttachmentsAreDrawnFromTheirAtlasPages) {
    std::vector<QuadVertices> quads;
    std::vector<size_t> pages;
    // Quads come in slot order, each with its atlas page index. The mouth has no attachment and
    // adds none, so four slots give three quads: body, arm, hat.
    ASSERT_EQ(figure->appendQuads(quads, pages, AffineTransform::identity()), 3u);
    EXPECT_EQ(pages, (std::vector<size_t>{0, 0, 1}));
    // The body: 64 x 128 about the body bone at (0, 100).
    expectNear(quads[0].bl.position, {-32, 36});
    expectNear(quads[0].tr.position, {32, 164});
    EXPECT_FLOAT_EQ(quads[0].tl.texCoord.x, 0);
    EXPECT_FLOAT_EQ(quads[0].bl.texCoord.y, 1);
    EXPECT_FLOAT_EQ(quads[0].tr.texCoord.x, 0.25f);
    // The arm: its size from the file, 10 along the arm bone, half transparent (premultiplied).
    expectNear(quads[1].bl.position, {40, 90});
    // Half opacity is 127.5, rounded to 128, and white multiplied by it puts the same value in all
    // four channels. The corner above comes from a 40 x 20 image centred at (60, 100).
    EXPECT_EQ(quads[1].bl.color, (Color4B{128, 128, 128, 128}));

    figure->setSkin("winter");  // the hat moves 5 up; everything else from "default"
    // appendQuads adds to the vectors it is given, so both are emptied to keep the second result
    // apart from the first.
    quads.clear();
    pages.clear();
    figure->appendQuads(quads, pages, AffineTransform::identity());
    ASSERT_EQ(quads.size(), 3u);
    // The hat's middle is at 100 + 75 and half its 32 height is 16, so its lower edge is at 159.
    expectNear(quads[2].bl.position, {-32, 100 + 75 - 16});

    test::CountingRenderer renderer;
    figure->draw(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.calls.size(), 2u);  // one per run of the same page
    EXPECT_EQ(renderer.calls[0].vertices.size(), 8u);
    EXPECT_EQ(renderer.calls[1].vertices.size(), 4u);
}

// Each row breaks one thing and gives a piece of the message it must log; a null text means that
// file is not written at all. Creation still returns a node, but an unloaded one.
TEST_F(SkeletonTest, BrokenFilesLogOnceAndGiveAnEmptyNode) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, kAtlas, "missing gui/anims/broken.json"},
        {kSkeleton, nullptr, "missing gui/anims/broken.atlas"},
        {"{\"bones\": [", kAtlas, "broken.json, line 1"},
        {"{\"bones\": []}", kAtlas, "at least one bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", kAtlas,
         "its parent must come before it"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", kAtlas, "a name of its own"},
        {R"({"bones": [{"name": "a", "x": "left"}]})", kAtlas, "\"x\" must be a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", kAtlas,
         "unknown bone"},
        {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"rotate":
            [{"time": 1}, {"time": 0.5}]}}}}})",
         kAtlas, "key times must rise"},
        {R"({"bones": [{"name": "a"}], "animations": {"w": {"bones": {"a": {"spin": []}}}}})",
         kAtlas, "unknown timeline"},
        {kSkeleton, "page p.png 10 10\nregion r 5 5 10 10\n", "outside its page"},
        {kSkeleton, "region r 0 0 1 1\n", "before any page"},
        {kSkeleton, "page ../../secret.png 10 10\n", "unsafe picture path"},
        {kSkeleton, "page p.png 10 10\nregion r 0 0 1 1\nregion r 0 0 1 1\n", "repeated"},
        {kSkeleton, "sheet p.png\n", "unknown statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new folder for each row, so a file from an earlier row cannot stand in for one that
        // should be missing.
        test::TempDir broken;
        if (c.json) {
            broken.write("gui/anims/broken.json", c.json);
        }
        if (c.atlas) {
            broken.write("gui/anims/broken.atlas", c.atlas);
        }
        FileUtils files(broken.path());
        // Opened just before the load and closed with the row, so the single line expected is this
        // row's own.
        LogCapture capture;
        SkeletonNode* node =
            SkeletonNode::create("gui/anims/broken.json", "gui/anims/broken.atlas", 1, files);
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isLoaded());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("SkeletonNode::create - error"));
        EXPECT_TRUE(capture.contains(c.logged)) << capture.lines()[0];
        // An empty node is safe to drive.
        EXPECT_EQ(node->findBone("root"), nullptr);
        EXPECT_FALSE(node->setSkin("default"));
        node->update(0.1f);
        node->clearTracks();
        test::CountingRenderer renderer;
        node->draw(renderer, AffineTransform::identity());
        EXPECT_TRUE(renderer.calls.empty());
    }
}

// At scale 2 the arm's (50, 100) becomes (100, 200), while the rotation key still ends at 90
// degrees. This node is outside the scene, so only the direct update moves it.
TEST_F(SkeletonTest, ScaleMultipliesLengthsButNotAngles) {
    FileUtils files(dir.path());
    SkeletonNode* big =
        SkeletonNode::create("gui/anims/figure.json", "gui/anims/figure.atlas", 2, files);
    ASSERT_TRUE(big->isLoaded());
    expectNear(big->findBone("arm")->getWorldPosition(), {100, 200});
    big->setAnimation(0, "wave", false);
    big->update(1);
    EXPECT_NEAR(big->findBone("arm")->getWorldRotation(), 90, 1e-3);
}

}  // namespace
