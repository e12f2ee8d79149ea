// Timed actions: the base classes every action derives from.
//
// Ownership: whoever runs an action (a node, through the action manager) retains it; composite
// actions retain their parts. An action refers to its target without retaining it; the target
// stops its actions when it is cleaned up or destroyed.
//
//   node->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([] { ... })}));
//
// NOTE: time is exact in frame steps. step(dt) reports the time left over when an action ends
// within a step, and sequences and repeats hand that leftover to what comes next, so a chain of
// 0.25 s delays stepped at 1/60 s ends on frames 15, 30, 45 exactly.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds. Returns the time left over once the action is done (>= 0) or a
    // negative value while it is still running.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration (instants have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(duration_); }
    // Sets the state at progress t in [0, 1] (eases call it with a warped t; back and elastic
    // eases may pass values slightly outside).
    virtual void update(float t) = 0;

protected:
    double duration_ = 0;
};

// An action spread over time: step() turns elapsed time into progress and calls update(t).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    void update(float t) override;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
