// A button as a finger meets it: press and release on or off it, the hit area a small picture
// gets, what a disabled or hidden one does, and what it hands back to its scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AudioPlayer.h"
#include "engine/core/Button.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

// The sound path that taps() looks for; effects with another path are not counted.
const char* const kTap = "audio/tap_test.mp3";

// A 300x200 picture whose lower-left corner is at (100, 100), with a button over it that writes
// down every call it makes.
struct ButtonTest : testing::Test {
    HeadlessApp app;
    Scene* scene = Scene::create();
    Node* picture = Node::create();
    Button* button = nullptr;
    std::string log;

    void SetUp() override {
        // The scene is on the stage before the button is made, so touches sent by a test go to it.
        app.director().runWithScene(scene);
        picture->setContentSize({300, 200});
        picture->setPosition(100, 100);
        scene->addChild(picture, 0, "picture");
        button = Button::cover(picture);
        // Returning true accepts the press. A test that wants the button to decline replaces this
        // callback.
        button->onPress = [this](const Touch&) {
            log += "press ";
            return true;
        };
        button->onClick = [this] { log += "click "; };
        button->onEnd = [this](const Touch&, Button::Ending ending) {
            log += ending == Button::Ending::Inside    ? "end-in "
                   : ending == Button::Ending::Outside ? "end-out "
                                                       : "end-cancel ";
        };
        // Setting the look does not call it: tests that do not clear the log still expect it to
        // begin with "press".
        button->setPressedLook([this](bool pressed) { log += pressed ? "look-on " : "look-off "; });
        // The audio player is shared by all tests in the process, so effects recorded earlier have
        // to go or taps() would count them.
        if (RecordingAudioBackend* recording = AudioPlayer::getInstance().getRecording()) {
            recording->clear();
        }
    }

    // Counts the recorded effects that used kTap. It relies on the recording backend being in
    // place.
    size_t taps() const {
        size_t count = 0;
        for (const auto& call : AudioPlayer::getInstance().getRecording()->callsOf("playEffect")) {
            count += call.path == kTap ? 1 : 0;
        }
        return count;
    }
};

TEST_F(ButtonTest, CoversItsPictureWithoutChangingIt) {
    // The button becomes a child of the picture, which keeps its parent and name, so code that
    // looks up the picture still finds it.
    EXPECT_EQ(button->getParent(), picture);
    EXPECT_EQ(scene->getChildByName("picture"), picture);
    EXPECT_EQ(button->getContentSize(), picture->getContentSize());
    EXPECT_EQ(button->getHitRect(), Rect(100, 100, 300, 200));
    picture->setContentSize({400, 250});
    EXPECT_EQ(button->getHitRect(), Rect(100, 100, 400, 250)) << "the frame follows the picture";
    picture->setScale(0.5f);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(500, 500);
    // Half of 400x250 is 200x125, centred on (500,500), which gives a left edge of 400 and a
    // bottom edge of 437.5. The height is under the minimum of 130, so it grows by 2.5 on both
    // sides and the bottom edge comes to 435.
    EXPECT_EQ(button->getHitRect(), Rect(400, 435, 200, 130))
        << "scaled about its anchor, then grown";
}

TEST_F(ButtonTest, WhereAFingerBeginsAndEndsDecidesWhatHappens) {
    struct Case {
        const char* what;
        Vec2 begin;
        Vec2 end;
        bool cancelled;
        const char* log;
    };
    // The edge case begins on the lower-left corner and ends on the upper-right one, so both
    // corners count as inside. A touch begun outside gives nothing even though it is lifted over
    // the button. On a click the look goes off first, then the click runs, then the end.
    const std::vector<Case> cases = {
        {"tap inside", {250, 200}, {250, 200}, false, "press look-on look-off click end-in "},
        {"tap on the edge", {100, 100}, {400, 300}, false, "press look-on look-off click end-in "},
        {"lifted outside", {250, 200}, {600, 200}, false, "press look-on look-off end-out "},
        {"cancelled", {250, 200}, {250, 200}, true, "press look-on look-off end-cancel "},
        {"begun outside", {600, 200}, {250, 200}, false, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        app.touchBegan(c.begin);
        if (c.cancelled) {
            app.touchCancelled(c.end);
        } else {
            app.touchEnded(c.end);
        }
        EXPECT_EQ(log, c.log) << c.what;
        // Whatever the ending, the button must let go of the finger, or it could not take the next
        // press in the usual way.
        EXPECT_FALSE(button->isTracking()) << c.what;
    }
}

TEST_F(ButtonTest, TheLookFollowsTheFingerOutAndBackIn) {
    app.touchBegan({250, 200});
    EXPECT_TRUE(button->isPressed());
    app.touchMoved({600, 200});
    // Leaving the area turns the look off but keeps the touch, so coming back can turn it on again
    // and still end in a click.
    EXPECT_FALSE(button->isPressed());
    app.touchMoved({700, 200});  // still outside: no second "off"
    app.touchMoved({300, 250});
    EXPECT_TRUE(button->isPressed());
    app.touchEnded({300, 250});
    EXPECT_EQ(log, "press look-on look-off look-on look-off click end-in ");
}

TEST_F(ButtonTest, ASmallPictureGetsAFingerSizedHitAreaAboutItsCentre) {
    picture->setContentSize({40, 60});  // centre (120, 130)
    const Rect area = button->getHitRect();
    // The minimum of 130 reaches 65 to each side of the centre.
    EXPECT_EQ(area, Rect(120 - 65, 130 - 65, 130, 130));
    // 60 to the right and 60 down is within the 65, though well outside the 40x60 picture. The tap
    // at 70 further down is past it.
    app.tap({120 + 60, 130 - 60});
    EXPECT_EQ(log, "press look-on look-off click end-in ") << "inside the grown area";
    log.clear();
    app.tap({120 + 70, 130});
    EXPECT_EQ(log, "") << "just past it";
    EXPECT_EQ(picture->getContentSize(), Size(40, 60)) << "the picture does not grow";

    button->setMinTouchSize(200);
    // The area grows about the same centre: 120 - 100 = 20 and 130 - 100 = 30.
    EXPECT_EQ(button->getHitRect(), Rect(20, 30, 200, 200));
    button->setMinTouchSize(0);
    EXPECT_EQ(button->getHitRect(), Rect(100, 100, 40, 60)) << "no minimum, the picture's own";
}

TEST_F(ButtonTest, ALargePictureKeepsItsOwnArea) {
    // Wider than the minimum, shorter than it: only the height grows.
    picture->setContentSize({300, 50});
    // Width and height are handled apart: 300 is already enough, while 50 grows to 130 about the
    // centre at y = 125.
    EXPECT_EQ(button->getHitRect(), Rect(100, 125 - 65, 300, 130));
}

TEST_F(ButtonTest, DisabledHiddenOrDecliningButtonsLetTheTouchGoOnBehind) {
    std::string behind;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&behind](const Touch&) {
        behind += "b ";
        return true;
    };
    listener->onTouchEnded = [&behind](const Touch&) { behind += "e "; };
    // The listener belongs to the scene, which lies behind the button, so it hears a touch when
    // the button has not swallowed it.
    app.director().getTouchDispatcher().addListenerWithSceneGraphPriority(listener, scene);
    button->setTapSound(kTap);

    app.tap({250, 200});
    EXPECT_EQ(behind, "") << "an enabled button swallows its touch";
    EXPECT_EQ(taps(), 1u);

    button->setEnabled(false);
    log.clear();
    app.tap({250, 200});
    EXPECT_EQ(log, "");
    // Both the beginning and the end go to the listener behind, since the button took no part in
    // this touch.
    EXPECT_EQ(behind, "b e ");

    button->setEnabled(true);
    picture->setVisible(false);
    behind.clear();
    app.tap({250, 200});
    EXPECT_EQ(log, "") << "a hidden picture's button takes nothing";
    EXPECT_EQ(behind, "b e ");

    picture->setVisible(true);
    button->onPress = [this](const Touch&) {
        log += "declined ";
        // Declining must leave the button as if untouched, and the touch goes on to the listener
        // behind.
        return false;
    };
    behind.clear();
    app.tap({250, 200});
    EXPECT_EQ(log, "declined ") << "no look, no click, no end";
    EXPECT_EQ(behind, "b e ");
    EXPECT_EQ(taps(), 1u) << "a declined press is silent";
}

TEST_F(ButtonTest, DisablingDuringAPressStillEndsIt) {
    app.touchBegan({250, 200});
    // Being enabled matters when a touch begins. One already accepted runs its full course, click
    // included, so the owner still gets the matching end.
    button->setEnabled(false);
    app.touchEnded({250, 200});
    EXPECT_EQ(log, "press look-on look-off click end-in ");
}

TEST_F(ButtonTest, OneFingerAtATimeAndOneClickPerTouch) {
    int clicks = 0;
    button->onClick = [&clicks] { ++clicks; };
    // The last argument is the finger's id. The button follows the finger it accepted first, so
    // the end of finger 1 does not click.
    app.touchBegan({250, 200}, 0);
    app.touchBegan({260, 210}, 1);  // a second finger passes on
    app.touchEnded({260, 210}, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isTracking());
    app.touchEnded({250, 200}, 0);
    app.touchEnded({250, 200}, 0);  // a stray second end of the same finger
    EXPECT_EQ(clicks, 1);
    app.tap({250, 200});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, APressWhoseEndNeverCameIsForgotten) {
    // Input off while the finger lifts: the end is lost.
    app.touchBegan({250, 200});
    app.director().getTouchDispatcher().setEnabled(false);
    app.touchEnded({250, 200});
    app.director().getTouchDispatcher().setEnabled(true);
    // The end was not dispatched, so the button still believes the finger is down.
    EXPECT_TRUE(button->isTracking());
    log.clear();
    app.tap({250, 200});
    // The leading "look-off" is the old press being dropped when a new touch begins. It gives
    // neither a click nor an end, and then the new press runs as normal.
    EXPECT_EQ(log, "look-off press look-on look-off click end-in ") << "the same finger again";

    // A scene pushed over the button's own takes the end.
    log.clear();
    app.touchBegan({250, 200});
    app.director().pushScene(Scene::create());
    // The scene change is given a frame before the button is checked. Leaving the stage must turn
    // the look off and forget the finger without telling the owner of a click.
    app.step();
    EXPECT_FALSE(button->isTracking());
    EXPECT_EQ(log, "press look-on look-off ") << "no click, no end";
    // This end belongs to the forgotten press. The tap after popScene shows that the button works
    // again from a fresh state.
    app.touchEnded({250, 200});
    app.director().popScene();
    app.step();
    log.clear();
    app.tap({250, 200});
    EXPECT_EQ(log, "press look-on look-off click end-in ");
}

TEST_F(ButtonTest, TheTapSoundIsPickedAtEachPress) {
    std::vector<std::string> sounds = {kTap, "", kTap};
    size_t next = 0;
    // The picker runs once for each accepted press, so next counts presses. The three picks are a
    // sound, an empty path and a sound, hence two effects played.
    button->setTapSound([&] { return sounds[next++ % sounds.size()]; }, 0.5f);
    for (int i = 0; i < 3; ++i) {
        app.tap({250, 200});
    }
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(taps(), 2u) << "an empty pick is silence";
    const auto calls = AudioPlayer::getInstance().getRecording()->callsOf("playEffect");
    ASSERT_FALSE(calls.empty());
    EXPECT_FLOAT_EQ(calls.back().gain, 0.5f);
    EXPECT_FALSE(calls.back().loop);

    app.touchBegan({600, 600});
    app.touchEnded({600, 600});
    // A touch outside the button must not use up a pick, or a changing sequence of sounds would
    // skip one.
    EXPECT_EQ(next, 3u) << "no press, no pick";
}

TEST_F(ButtonTest, AClickThatLeavesKeepsThePressedLook) {
    button->setKeepsLookAfterClick(true);
    app.tap({250, 200});
    // No "look-off" this time, so the button stays lit while its click leads elsewhere.
    EXPECT_EQ(log, "press look-on click end-in ");
    // The look and the state part here: the picture still looks pressed, but the button no longer
    // counts as pressed.
    EXPECT_FALSE(button->isPressed());
    log.clear();
    app.touchBegan({250, 200});
    app.touchEnded({600, 200});
    EXPECT_EQ(log, "press look-on look-off end-out ") << "only a click keeps it";
}

TEST_F(ButtonTest, AClickMayRemoveTheButton) {
    button->onClick = [this] {
        log += "click ";
        // Removing the picture takes its button along while that button is still handling the
        // touch. The "end-in" that follows in the log shows that it lasts until the ending has
        // been reported.
        picture->removeFromParent();
    };
    app.tap({250, 200});
    EXPECT_EQ(log, "press look-on look-off click end-in ");
    log.clear();
    app.tap({250, 200});
    EXPECT_EQ(log, "") << "gone with its picture";
}

TEST_F(ButtonTest, AButtonOfItsOwnUsesItsContentSize) {
    Button* own = Button::create();
    own->setContentSize({200, 200});
    own->setAnchorPoint({0.5f, 0.5f});
    own->setPosition(800, 800);
    int clicks = 0;
    own->onClick = [&clicks] { ++clicks; };
    scene->addChild(own, 1, "own");
    // Anchored at its middle, a 200x200 button at (800,800) starts at (700,700). No picture is
    // involved, and the size is above the minimum, so nothing grows.
    EXPECT_EQ(own->getHitRect(), Rect(700, 700, 200, 200));
    // Close to the lower-right corner: 90 from the centre each way, where the area reaches 100.
    app.tap({890, 710});
    EXPECT_EQ(clicks, 1);
    app.tap({250, 200});
    EXPECT_EQ(clicks, 1) << "the other button's touch";
    // One press in the log, from the second tap. The first went to the new button, which has
    // callbacks of its own and writes nothing here.
    EXPECT_EQ(log, "press look-on look-off click end-in ");
}

}  // namespace
