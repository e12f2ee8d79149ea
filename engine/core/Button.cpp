#include "engine/core/Button.h"

#include <algorithm>  // Required for: std::max
#include <utility>    // Required for: std::move

#include "engine/core/Assert.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

Button* Button::create() {
    return createObject<Button>();
}

Button* Button::cover(Node* picture) {
    ENGINE_ASSERT(picture, "Button::cover - error, no picture to cover");
    if (!picture) {
        return nullptr;
    }
    Button* button = create();
    button->covers_ = true;
    button->setContentSize(picture->getContentSize());
    picture->addChild(button);
    return button;
}

bool Button::init() {
    auto* listener = TouchListener::create();
    // A press on the button is the button's: nothing behind it sees the touch.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const Touch& touch) { return began(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { moved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) {
        ended(touch, hits(touch.getLocation()) ? Ending::Inside : Ending::Outside);
    };
    listener->onTouchCancelled = [this](const Touch& touch) { ended(touch, Ending::Cancelled); };
    Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Button::setTapSound(const std::string& path, float gain) {
    if (path.empty()) {
        pickSound_ = nullptr;
    } else {
        pickSound_ = [path] { return path; };
    }
    soundGain_ = gain;
}

void Button::setTapSound(std::function<std::string()> pick, float gain) {
    pickSound_ = std::move(pick);
    soundGain_ = gain;
}

Size Button::frameSize() const {
    const Node* parent = getParent();
    return covers_ && parent ? parent->getContentSize() : getContentSize();
}

Rect Button::getHitRect() const {
    const Size size = frameSize();
    const Rect frame = getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    // Grown about the centre, so a small picture's middle stays the middle of what a finger hits.
    const float width = std::max(frame.size.width, minTouchSize_);
    const float height = std::max(frame.size.height, minTouchSize_);
    return {frame.getMidX() - width / 2, frame.getMidY() - height / 2, width, height};
}

bool Button::hits(Vec2 worldLocation) const {
    return getHitRect().containsPoint(worldLocation);
}

bool Button::began(const Touch& touch) {
    if (touch.id == trackedTouch_) {
        // The same finger again: its end never came (input was off, or the scene left), so
        // that press is over.
        forgetPress();
    }
    if (!enabled_ || isTracking() || !hits(touch.getLocation())) {
        return false;
    }
    if (covers_ && getParent()) {
        // Kept in step for tree dumps and finders; the hit test reads the parent directly.
        setContentSize(getParent()->getContentSize());
    }
    if (onPress && !onPress(touch)) {
        return false;
    }
    trackedTouch_ = touch.id;
    playTapSound();
    showPressed(true);
    return true;
}

void Button::moved(const Touch& touch) {
    if (touch.id != trackedTouch_) {
        return;
    }
    const bool inside = hits(touch.getLocation());
    if (inside != pressed_) {
        showPressed(inside);
    }
}

void Button::ended(const Touch& touch, Ending ending) {
    if (touch.id != trackedTouch_) {
        return;
    }
    trackedTouch_ = -1;
    // The callbacks may remove the button: keep it until they are done.
    RefPtr<Button> keep(this);
    if (!(ending == Ending::Inside && keepsLookAfterClick_)) {
        showPressed(false);
    } else {
        pressed_ = false;
    }
    if (ending == Ending::Inside && onClick) {
        onClick();
    }
    if (onEnd) {
        onEnd(touch, ending);
    }
}

void Button::onExit() {
    forgetPress();
    Node::onExit();
}

void Button::forgetPress() {
    trackedTouch_ = -1;
    if (pressed_) {
        showPressed(false);
    }
}

void Button::showPressed(bool pressed) {
    pressed_ = pressed;
    if (look_) {
        look_(pressed);
    }
}

void Button::playTapSound() const {
    if (!pickSound_) {
        return;
    }
    const std::string path = pickSound_();
    if (!path.empty()) {
        AudioPlayer::getInstance().playEffect(path, false, 1.0f, 0.0f, soundGain_);
    }
}

}  // namespace engine
