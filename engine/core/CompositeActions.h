// Actions made of actions: sequence, spawn, repeat, repeat for ever, and an action aimed at
// another node. Ownership: a composite retains its parts.
//
//   auto* blink = Sequence::create({FadeOut::create(0.2f), FadeIn::create(0.2f)});
//   star->runAction(RepeatForever::create(blink));
//   hud->runAction(Spawn::create({TargetedAction::create(bar, FadeIn::create(0.3f)),
//                                 MoveBy::create(0.3f, {0, 50})}));
#pragma once

#include <initializer_list>  // Required for: the list constructors
#include <vector>            // Required for: std::vector

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

// Runs its actions one after another; the time left over by one goes to the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; done when the longest is done.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> inner_;
};

// Runs an action on another node; its duration is the inner action's.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    void update(float t) override;

private:
    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
