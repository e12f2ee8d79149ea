/*
 * Builds actions out of other actions: one after another, side by side, repeated, or aimed at a
 * different node. Time flows through step(dt), which returns -1 while an action is still running
 * and otherwise the part of dt it did not use. Sequence and the two repeating actions feed that
 * leftover to the next child or round, so no time is lost at a boundary. Sequence, Spawn and
 * Repeat can also be driven by progress through update(t), which they convert back into a step.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>  // Required for: std::max

namespace engine {

namespace {
// Moves a composite forward to progress t; composites only go forward in time.
double seekForward(ActionInterval& action, float t) {
    // For a 4 second composite that has run 1 second, t = 0.5 wants second 2 and gives a step of
    // 1. A t behind the current position gives a negative result.
    double wanted = t * action.getDuration();
    return wanted - action.getElapsed();
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        // Null entries are skipped, so an empty or all-null list still makes a valid sequence of
        // duration 0 that finishes on its first step.
        if (action) {
            actions_.emplace_back(action);
            total += action->getDuration();
        }
    }
    duration_ = total;
    return true;
}

// Only rewinds the position. Each child is started by step() when its turn comes, after the
// earlier ones have done their work on the target.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: step() already stopped the finished ones, and the
    // later ones were not started.
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

double Sequence::step(double dt) {
    if (done_) {
        return dt;
    }
    double remaining = dt;
    // One step may cross several children. With children of 1 and 2 seconds, step(1.5) finishes
    // the first with 0.5 left over, then starts the second and steps it by 0.5, leaving elapsed_
    // at 1.5.
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        double left = action->step(remaining);
        if (!target_) {
            return -1;  // stopped from inside one of its own actions
        }
        if (left < 0) {
            elapsed_ += remaining;
            return -1;
        }
        elapsed_ += remaining - left;
        remaining = left;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
    done_ = true;
    return remaining;
}

void Sequence::update(float t) {
    double forward = seekForward(*this, t);
    // The second condition covers t reaching 1 with no time left to advance, as in a sequence of
    // duration 0, whose children would otherwise not run. The max keeps a slightly negative
    // difference out of step().
    if (forward > 0 || (t >= 1 && !done_)) {
        step(std::max(0.0, forward));
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            actions_.emplace_back(action);
            longest = std::max(longest, static_cast<double>(action->getDuration()));
        }
    }
    duration_ = longest;
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    // Children that ended early were not stopped in step(), so they get their stop() here with the
    // rest.
    for (auto& action : actions_) {
        action->stop();
    }
    ActionInterval::stop();
}

double Spawn::step(double dt) {
    if (done_) {
        return dt;
    }
    bool allDone = true;
    for (auto& action : actions_) {
        // Each unfinished child receives the whole dt, since they run in parallel. Finished ones
        // are skipped so that they do not run again.
        if (!action->isDone()) {
            if (action->step(dt) < 0) {
                allDone = false;
            }
            if (!target_) {
                return -1;
            }
        }
    }
    elapsed_ += dt;
    if (!allDone) {
        return -1;
    }
    done_ = true;
    // With a longest child of 3 seconds, 2.5 elapsed and a dt of 1, the leftover is 0.5. Rounding
    // could make it slightly negative, which a parent would read as still running, hence the floor
    // of 0.
    double leftover = elapsed_ - duration_;
    elapsed_ = duration_;
    return leftover > 0 ? leftover : 0;
}

void Spawn::update(float t) {
    double forward = seekForward(*this, t);
    if (forward > 0 || (t >= 1 && !done_)) {
        step(std::max(0.0, forward));
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        return false;
    }
    inner_ = action;
    times_ = times;
    duration_ = static_cast<double>(action->getDuration()) * times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero times the inner action is not started, and step() finishes at once, handing back
    // all of dt.
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

double Repeat::step(double dt) {
    if (done_) {
        return dt;
    }
    double remaining = dt;
    // For an inner action of 0.5 seconds repeated 3 times, step(1.2) completes two rounds and puts
    // the last 0.2 into the third.
    while (completed_ < times_) {
        double left = inner_->step(remaining);
        if (!target_) {
            return -1;
        }
        if (left < 0) {
            elapsed_ += remaining;
            return -1;
        }
        elapsed_ += remaining - left;
        remaining = left;
        ++completed_;
        // No restart after the last round, which would put the inner action back at its beginning.
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    done_ = true;
    return remaining;
}

void Repeat::update(float t) {
    double forward = seekForward(*this, t);
    if (forward > 0 || (t >= 1 && !done_)) {
        step(std::max(0.0, forward));
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

double RepeatForever::step(double dt) {
    double remaining = dt;
    // An action of no duration runs once a frame, not endlessly within one.
    bool instantaneous = inner_->getDuration() <= 0;
    // With an inner action of 0.4 seconds, a dt of 1 runs two full rounds and 0.2 of a third. The
    // result is -1 on every path, so only stop() ends this action.
    do {
        double left = inner_->step(remaining);
        if (!target_ || left < 0) {
            return -1;
        }
        remaining = left;
        inner_->startWithTarget(target_);
    } while (!instantaneous && remaining > 0);
    return -1;
}

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createObject<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        return false;
    }
    forcedTarget_ = target;
    inner_ = action;
    duration_ = action->getDuration();
    return true;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The base class keeps the node this action was run on, while the inner action works on the
    // forced one.
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

double TargetedAction::step(double dt) {
    if (done_) {
        return dt;
    }
    double left = inner_->step(dt);
    if (left < 0) {
        elapsed_ += dt;
        return -1;
    }
    done_ = true;
    // Set to the exact duration because the excess of dt is returned to the caller, not counted as
    // elapsed.
    elapsed_ = duration_;
    return left;
}

void TargetedAction::update(float t) {
    // Both durations are equal, so t means the same point in each and passes through unconverted.
    inner_->update(t);
}

}  // namespace engine
