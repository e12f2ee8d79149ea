/*
 * Changes a node's position, scale, rotation, opacity or colour as progress t advances. These
 * actions share one pattern: init stores the goal and the duration, startWithTarget runs the base
 * version and captures the node's current value, and update writes a value computed from that
 * start. Nothing is added to the previous frame's value, so skipped frames do no harm, but a
 * change made to the same property by other code meanwhile is overwritten. The "By" classes
 * inherit update and differ in how the change is set up.
 */
#include "engine/core/IntervalActions.h"

#include <cmath>  // Required for: std::fmod, std::lround

#include "engine/core/Node.h"

namespace engine {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds to the nearest byte and clamps, which matters when t goes outside 0 to 1. From 0 to 255
// at t = 1.2 gives 306, held at 255; the cast alone would wrap it to 50.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    long value = std::lround(lerp(a, b, t));
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

// One coordinate of a cubic Bézier. The weights add up to 1, so t = 0 gives a and t = 1 gives d,
// while b and c only bend the path; at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(start_ + delta_ * t);
    }
}

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// Calls the ActionInterval version, not MoveTo's, which would replace the delta_ set by init with
// end_ - start_. As end_ is left at (0, 0) here, the node would then travel to the origin.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // The result goes to relative_ and config_ stays as given, so starting again from another
    // position works out the offsets afresh.
    if (relativeToStart_) {
        relative_ = config_;
    } else {
        relative_ = {config_.controlPoint1 - start_, config_.controlPoint2 - start_,
                     config_.endPosition - start_};
    }
}

void BezierTo::update(float t) {
    if (!target_) {
        return;
    }
    // The first point is 0 because the curve is measured from the start, which is added back
    // below.
    float x =
        bezier(0, relative_.controlPoint1.x, relative_.controlPoint2.x, relative_.endPosition.x, t);
    float y =
        bezier(0, relative_.controlPoint1.y, relative_.controlPoint2.y, relative_.endPosition.y, t);
    target_->setPosition(start_ + Vec2(x, y));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    relativeToStart_ = true;
    return BezierTo::init(duration, config);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createObject<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleBy>(duration, scaleX, scaleY);
}

// endX_ and endY_ hold factors here, not final scales. A scale of 2 with factor 1.5 gives a delta
// of 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign of the difference, so the result lies between -360 and 360 and one
    // correction brings it within half a turn. From 350 to 10 the difference is -340, which
    // becomes 20: the node ends at 370, the same direction as 10. Exactly 180 either way is left
    // alone.
    float diff = std::fmod(end_ - start_, 360.0f);
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_) {
        target_->setRotation(start_ + delta_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

// end_ is the amount to turn and is not shortened, so 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    delta_ = end_;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        target_->setOpacity(lerpByte(start_, end_, t));
    }
}

// Only the goal is fixed: the fade begins at the node's current opacity, so a node already at 255
// shows no change.
FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration, uint8_t{255});
}

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration, uint8_t{0});
}

TintTo* TintTo::create(float duration, Color3B color) {
    return createObject<TintTo>(duration, color);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, Color3B color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

// Each channel is blended and rounded separately from the captured colour.
void TintTo::update(float t) {
    if (target_) {
        target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                           lerpByte(start_.b, end_.b, t)});
    }
}

}  // namespace engine
