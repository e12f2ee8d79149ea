// Actions that happen at once: show, hide, call a function, remove the target from its parent.
// Ownership: as every action (see Action.h). A CallFunc owns its function (and what it captures).
//
//   node->runAction(Sequence::create({FadeOut::create(0.3f), Hide::create(),
//   RemoveSelf::create()}));
#pragma once

#include <functional>  // Required for: std::function

#include "engine/core/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
