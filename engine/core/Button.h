// A frame a finger presses: the one way a scene makes something tappable. It claims a touch that
// begins on it, shows a pressed look while the finger stays on it, plays a tap sound and calls
// back when the finger lifts on it.
//
// Ownership: a button is a node of the tree like any other; it registers its own touch listener
// (scene-graph priority, swallowing), which never retains it and goes when the button is cleaned
// up. The callbacks are the button's; whatever they capture must outlive it (a scene capturing
// `this` for its own buttons does).
//
//   // Over an existing picture: the picture keeps its name, kind and place; the button is its
//   // child and its frame is the picture's content rectangle, whatever size that takes later.
//   auto* back = Sprite::createWithSpriteFrameName("back.png");
//   hud->addChild(back, 0, "back");
//   Button* button = Button::cover(back);
//   button->setTapSound("audio/tap.mp3");
//   button->setPressedLook([back](bool pressed) { back->setColor(pressed ? grey : white); });
//   button->onClick = [this] { leave(); };
//
//   // Hold to run: the press starts, any end stops.
//   button->onPress = [this](const Touch& touch) { startFilling(touch.id); return true; };
//   button->onEnd = [this](const Touch&, Button::Ending) { stopFilling(); };
//
// Hit area: the frame's rectangle in world (design) space, grown about its centre to at least the
// minimum touch size on each side; the picture does not grow. A rotated frame counts by the box
// that holds it.
//
// Order of calls for one touch: onPress (it may decline: return false and the touch goes on to
// the listeners behind, as if there were no button), the tap sound, the pressed look; the look
// follows the finger out and back in; at the end the look returns to normal (unless the button
// keeps it after a click, setKeepsLookAfterClick, for a scene that leaves with it), then on
// lifting inside onClick and onEnd(Inside), outside onEnd(Outside), cancelled onEnd(Cancelled).
// A disabled, hidden or paused button takes no new touch; one already pressed ends as usual.
// One finger at a time: a second touch while one presses passes on. A press whose end never
// comes (the button left the stage, or input was off when the finger lifted) is forgotten with
// its look and no callback, when the button leaves or that finger touches again.
#pragma once

#include <functional>  // Required for: std::function
#include <string>      // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

struct Touch;

class Button : public Node {
public:
    enum class Ending { Inside, Outside, Cancelled };

    // About 9 mm on a 6.1-inch phone showing the 1080-wide design.
    static constexpr float kDefaultMinTouchSize = 130.0f;

    static Button* create();
    // A button over `picture` (not null): added to it as a child, its frame following the
    // picture's content rectangle.
    static Button* cover(Node* picture);
    bool init() override;
    const char* getKind() const override { return "Button"; }

    // Return false to let the touch pass on. Unset, every press is taken.
    std::function<bool(const Touch&)> onPress;
    std::function<void()> onClick;
    std::function<void(const Touch&, Ending)> onEnd;

    // Called with true on a press and when the finger comes back on, false when it leaves and at
    // the end.
    void setPressedLook(std::function<void(bool pressed)> look) { look_ = std::move(look); }
    void setKeepsLookAfterClick(bool keep) { keepsLookAfterClick_ = keep; }

    // The sound of a press, played through AudioPlayer: a fixed file, or one the caller picks at
    // each press ("" for none, e.g. while the game's sound is off). Empty: silent.
    void setTapSound(const std::string& path, float gain = 1.0f);
    void setTapSound(std::function<std::string()> pick, float gain = 1.0f);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True while a finger that began on the button is down and on it.
    bool isPressed() const { return pressed_; }
    // True while a finger that began on the button is down, on it or not.
    bool isTracking() const { return trackedTouch_ >= 0; }

    void setMinTouchSize(float designPixels) { minTouchSize_ = designPixels; }
    float getMinTouchSize() const { return minTouchSize_; }
    // The hit area in world space.
    Rect getHitRect() const;
    bool hits(Vec2 worldLocation) const;

    void onExit() override;

private:
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch, Ending ending);
    void forgetPress();
    void showPressed(bool pressed);
    void playTapSound() const;
    // A covering button's frame is its parent's content size, taken at each use.
    Size frameSize() const;

    std::function<void(bool)> look_;
    std::function<std::string()> pickSound_;
    float soundGain_ = 1.0f;
    bool keepsLookAfterClick_ = false;
    bool enabled_ = true;
    bool pressed_ = false;
    bool covers_ = false;
    int trackedTouch_ = -1;
    float minTouchSize_ = kDefaultMinTouchSize;
};

}  // namespace engine
