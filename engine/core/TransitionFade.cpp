/*
 * Plays a scene change as a scene of its own. Entering it starts the incoming scene, update turns
 * elapsed time into an overlay opacity and picks the scene to show, and visit draws that scene
 * under the overlay. When time is up, finish runs the closing hooks once and hands control back to
 * the director.
 */
#include "engine/core/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return createObject<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
    if (!incoming || !Scene::init()) {
        return false;
    }
    // A negative duration becomes 0; the first update then finishes the fade before anything is
    // divided by half.
    duration_ = duration > 0 ? duration : 0;
    incoming_ = incoming;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (outgoing_) {
        outgoing_->onExitTransitionDidStart();
    }
    incoming_->onEnter();
    scheduleUpdate();
}

void TransitionFade::onExit() {
    unscheduleUpdate();
    Scene::onExit();
}

void TransitionFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    const double half = duration_ / 2;
    // The small slack absorbs rounding in the summed steps, which could otherwise cost an extra
    // frame.
    if (elapsed_ + 1e-6 >= duration_) {
        overlayOpacity_ = 0;
        showingIncoming_ = true;
        finish();
        return;
    }
    if (elapsed_ < half) {
        // With a duration of 0.5 s, half is 0.25: at 0.125 s the opacity is 127 on the way up, and
        // at 0.375 s it is 127 again on the way down.
        overlayOpacity_ = static_cast<uint8_t>(255 * (elapsed_ / half));
    } else {
        showingIncoming_ = true;
        overlayOpacity_ = static_cast<uint8_t>(255 * (1 - (elapsed_ - half) / half));
    }
}

void TransitionFade::finish() {
    finished_ = true;
    // The director may let go of this transition in finishTransition, yet outgoing_ is still
    // written afterwards.
    RefPtr<TransitionFade> keep(this);
    if (outgoing_) {
        outgoing_->onExit();
        if (cleanupOutgoing_) {
            outgoing_->cleanup();
        }
    }
    incoming_->onEnterTransitionDidFinish();
    Director::getInstance().finishTransition(this);
    outgoing_ = nullptr;
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = showingIncoming_ ? incoming_.get() : outgoing_.get();
    if (shown) {
        shown->visit(renderer, parentToWorld);
    }
    renderer.drawScreenOverlay(color_, overlayOpacity_);
}

}  // namespace engine
