#include "engine/core/Action.h"

#include <algorithm>  // Required for: std::min

namespace engine {

namespace {
// Frame steps of 1/60 s do not add up to round durations exactly; an action due within this
// margin ends now rather than a frame late.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0 ? duration : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double ActionInterval::step(double dt) {
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        double leftover = elapsed_ - duration_;
        elapsed_ = duration_;
        return leftover > 0 ? leftover : 0;
    }
    update(static_cast<float>(std::min(1.0, elapsed_ / duration_)));
    return -1;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt) {
    update(1.0f);
    return dt;
}

void ActionInstant::update(float t) {
    if (!done_) {
        done_ = true;
        execute();
    }
}

}  // namespace engine
