/*
 * Bends the progress of an action by a curve. EaseAction takes the inner action's duration and
 * drives that action through update alone, so a curve is a plain function of t. Back and elastic
 * curves leave the range 0 to 1 on the way, and the inner action receives those values as they
 * are.
 */
#include "engine/core/EaseActions.h"

#include <cmath>  // Required for: std::pow, std::sin, std::cos

namespace engine {

EaseAction* EaseAction::create(FiniteTimeAction* action, EaseCurve curve, float parameter) {
    return createObject<EaseAction>(action, curve, parameter);
}

bool EaseAction::init(FiniteTimeAction* action, EaseCurve curve, float parameter) {
    if (!action || !curve) {
        return false;
    }
    inner_ = action;
    curve_ = curve;
    parameter_ = parameter;
    return initWithDuration(action->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // The end is pinned to exactly 1, so rounding in a curve can't leave the inner action beside
    // its final state.
    inner_->update(t >= 1 ? 1.0f : curve_(t, parameter_));
}

namespace easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Four arcs that meet at 1; the later three have their low points at 0.75, 0.9375 and 0.984375.
// For t = 0.5 the second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 is about 0.766.
float bounceTime(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
float backIn(float t, float) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t, float) {
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t, float) {
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) {
        return (t * t * ((overshoot + 1) * t - overshoot)) / 2;
    }
    t -= 2;
    return (t * t * ((overshoot + 1) * t + overshoot)) / 2 + 1;
}

float bounceOut(float t, float) {
    return bounceTime(t);
}

float bounceIn(float t, float) {
    return 1 - bounceTime(1 - t);
}

float sineIn(float t, float) {
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t, float) {
    return std::sin(t * kPi / 2);
}

float sineInOut(float t, float) {
    return -0.5f * (std::cos(kPi * t) - 1);
}

float rateIn(float t, float rate) {
    return std::pow(t, rate);
}

float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}

// The halves meet at 0.5; with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(t, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float cubicIn(float t, float) {
    return t * t * t;
}

float cubicOut(float t, float) {
    t -= 1;
    return t * t * t + 1;
}

float cubicInOut(float t, float) {
    t *= 2;
    if (t < 1) {
        return 0.5f * t * t * t;
    }
    t -= 2;
    return 0.5f * (t * t * t + 2);
}

// The quarter-period shift s starts the sine at -1, so the curve starts at 0. At t = 1 the
// decaying swing can still be 2^-10 off, hence the exact ends. A period of 0 or less becomes 0.3.
float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    float p = period > 0 ? period : 0.3f;
    float s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / p) + 1;
}

}  // namespace easing

}  // namespace engine
