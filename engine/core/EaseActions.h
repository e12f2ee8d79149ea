// Eases: an action whose progress is bent by a curve. Ownership: the ease retains its action.
//
//   character->runAction(Ease::backOut(MoveBy::create(0.5f, {0, height})));
//   panel->runAction(Ease::rateInOut(ScaleTo::create(0.3f, 1.0f), 2.0f));
#pragma once

#include "engine/core/Action.h"

namespace engine {

// A curve mapping progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1); `parameter` is the
// rate of the rate eases and the period of the elastic ones.
using EaseCurve = float (*)(float t, float parameter);

class EaseAction : public ActionInterval {
public:
    static EaseAction* create(FiniteTimeAction* action, EaseCurve curve, float parameter = 0);
    bool init(FiniteTimeAction* action, EaseCurve curve, float parameter);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    EaseCurve curve_ = nullptr;
    float parameter_ = 0;
};

namespace easing {
float backIn(float t, float);
float backOut(float t, float);
float backInOut(float t, float);
float bounceOut(float t, float);
float bounceIn(float t, float);
float sineIn(float t, float);
float sineOut(float t, float);
float sineInOut(float t, float);
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);
float cubicIn(float t, float);
float cubicOut(float t, float);
float cubicInOut(float t, float);
float elasticOut(float t, float period);
}  // namespace easing

// Shorthands for the eases the game uses.
namespace Ease {
inline EaseAction* backIn(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::backIn);
}
inline EaseAction* backOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::backOut);
}
inline EaseAction* backInOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::backInOut);
}
inline EaseAction* bounceOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::bounceOut);
}
inline EaseAction* bounceIn(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::bounceIn);
}
inline EaseAction* sineIn(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::sineIn);
}
inline EaseAction* sineOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::sineOut);
}
inline EaseAction* sineInOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::sineInOut);
}
inline EaseAction* rateIn(FiniteTimeAction* a, float rate) {
    return EaseAction::create(a, easing::rateIn, rate);
}
inline EaseAction* rateOut(FiniteTimeAction* a, float rate) {
    return EaseAction::create(a, easing::rateOut, rate);
}
inline EaseAction* rateInOut(FiniteTimeAction* a, float rate) {
    return EaseAction::create(a, easing::rateInOut, rate);
}
inline EaseAction* cubicIn(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::cubicIn);
}
inline EaseAction* cubicOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::cubicOut);
}
inline EaseAction* cubicInOut(FiniteTimeAction* a) {
    return EaseAction::create(a, easing::cubicInOut);
}
inline EaseAction* elasticOut(FiniteTimeAction* a, float period = 0.3f) {
    return EaseAction::create(a, easing::elasticOut, period);
}
}  // namespace Ease

}  // namespace engine
