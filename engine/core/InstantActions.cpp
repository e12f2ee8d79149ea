#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() {
    return createObject<Show>();
}

void Show::execute() {
    if (target_) {
        target_->setVisible(true);
    }
}

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::execute() {
    if (target_) {
        target_->setVisible(false);
    }
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

void CallFunc::execute() {
    if (function_) {
        // Whoever steps this action holds a reference for the whole step, so the function may
        // stop it safely.
        function_();
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createObject<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::execute() {
    if (target_) {
        target_->removeFromParent(cleanup_);
    }
}

}  // namespace engine
