#include "engine/core/Director.h"

#include <time.h>  // Required for: the main thread's CPU clock

#include <algorithm>  // Required for: std::max

#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"

namespace engine {

Director& Director::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* director = new Director();
    return *director;
}

Director::Director() = default;

// Members are destroyed in reverse order of declaration, so without this touchDispatcher_ would be
// gone before actionManager_ dropped its nodes.
Director::~Director() {
    // Nodes the action runner keeps alive reach the touch dispatcher and the scheduler as they
    // go: let them go while those are still here.
    actionManager_.removeAllActions();
}

void Director::setView(View* view) {
    view_ = view;
    if (view) {
        setFrameSize(view->getFrameSize());
    }
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    setDesignResolutionSize(designSize_.width, designSize_.height, ResolutionPolicy::FixedWidth);
}

// Fits the width and lets the height follow: a 540 x 1170 frame with design width 1080 gives scale
// 0.5 and visible height 1170 / 0.5 = 2340. Without usable sizes the scale is 1, which
// convertFrameToDesign can still divide by.
void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = {width, height};
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || width <= 0) {
        visibleSize_ = designSize_;
        contentScale_ = 1;
        return;
    }
    contentScale_ = frameSize_.width / width;
    visibleSize_ = {width, frameSize_.height / contentScale_};
}

Vec2 Director::convertFrameToDesign(Vec2 pixel) const {
    return {pixel.x / contentScale_, visibleSize_.height - pixel.y / contentScale_};
}

namespace {

// CPU time of the calling thread: a frame that waits (for a lock, the GPU, a sleep) costs it
// nothing, while the work of other threads (decoders, a software rasteriser's) is not its own.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void Director::mainLoop(float dt) {
    if (!animating_) {
        return;
    }
    const double start = threadCpuMs();
    applyPendingScene();
    scheduler_.update(dt);
    actionManager_.update(dt);
    if (drawing_) {
        drawScene();
    }
    AutoreleasePool::getInstance().drain();
    frameCpuMs_[frameCount_ % kFrameCpuHistory] = static_cast<float>(threadCpuMs() - start);
    ++frameCount_;
}

double Director::getLongestFrameCpuMs(unsigned frames) const {
    frames = std::min({frames, frameCount_, kFrameCpuHistory});
    float longest = 0;
    for (unsigned i = 1; i <= frames; ++i) {
        longest = std::max(longest, frameCpuMs_[(frameCount_ - i) % kFrameCpuHistory]);
    }
    return longest;
}

void Director::drawScene() {
    if (renderer_ && getRunningScene()) {
        renderer_->beginFrame();
        getRunningScene()->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }
}

void Director::runWithScene(Scene* scene) {
    if (!scene || !stack_.empty()) {
        return;
    }
    // Entered at once: it comes before anything asked for earlier.
    pending_ = scene;
    pendingKind_ = Change::Push;
    applyPendingScene();
}

bool Director::canAskForChange(const char* operation) const {
    if (pendingKind_ == Change::None) {
        return true;
    }
    // Two buttons answering the same touch, or a callback racing a fade: the later request
    // would silently undo the first, so it is refused instead.
    log("Director::%s - error, a scene change is already pending; the first one is kept",
        operation);
    return false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    // With no scene to replace, the new one is entered now rather than next frame.
    if (stack_.empty() && pendingKind_ == Change::None) {
        runWithScene(scene);
        return;
    }
    if (!canAskForChange("replaceScene")) {
        return;
    }
    pending_ = scene;
    pendingKind_ = Change::Replace;
}

void Director::pushScene(Scene* scene) {
    if (!scene || !canAskForChange("pushScene")) {
        return;
    }
    pending_ = scene;
    pendingKind_ = Change::Push;
}

void Director::popScene() {
    if (stack_.empty() || !canAskForChange("popScene")) {
        return;
    }
    pending_ = nullptr;
    pendingKind_ = Change::Pop;
}

Scene* Director::getRunningScene() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionFade*>(getRunningScene()) != nullptr;
}

void Director::applyPendingScene() {
    Change kind = pendingKind_;
    RefPtr<Scene> next = pending_;
    // Cleared before any scene callback runs, so a change asked for from onEnter or onExit is
    // accepted and kept for the next call.
    pendingKind_ = Change::None;
    pending_ = nullptr;
    if (kind == Change::None) {
        return;
    }
    // A change asked for while a fade runs waits for the fade to end.
    if (isInTransition()) {
        pending_ = next;
        pendingKind_ = kind;
        return;
    }
    // Holds the old scene through its exit callbacks, since popping it drops the stack's
    // reference.
    RefPtr<Scene> outgoing = stack_.empty() ? nullptr : stack_.back();

    if (kind == Change::Pop) {
        stack_.pop_back();
        if (outgoing) {
            leave(outgoing.get(), true);
        }
        if (!stack_.empty()) {
            enter(stack_.back().get());
        }
        return;
    }

    bool replacing = kind == Change::Replace;
    if (replacing && !stack_.empty()) {
        stack_.pop_back();
    }
    stack_.push_back(next);
    if (auto* transition = dynamic_cast<TransitionFade*>(next.get())) {
        startTransition(transition, outgoing.get(), replacing);
        return;
    }
    // A replaced scene is cleaned up as well; one covered by a push only exits, so it can be
    // entered again after a pop.
    if (outgoing) {
        leave(outgoing.get(), replacing);
    }
    enter(next.get());
}

// Touches stay off until finishTransition turns them on again. The outgoing scene is not exited
// here; the fade receives it with the flag for its cleanup.
void Director::startTransition(TransitionFade* transition, Scene* outgoing, bool cleanupOutgoing) {
    transition->outgoing_ = outgoing;
    transition->cleanupOutgoing_ = cleanupOutgoing;
    touchDispatcher_.setEnabled(false);
    transition->onEnter();
    transition->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionFade* transition) {
    // Overwriting the slot drops the stack's reference, and the fade is still needed for onExit
    // and cleanup below.
    RefPtr<TransitionFade> keep(transition);
    for (auto& slot : stack_) {
        if (slot.get() == transition) {
            slot = transition->getIncomingScene();
        }
    }
    transition->onExit();
    transition->cleanup();
    touchDispatcher_.setEnabled(true);
}

void Director::enter(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::leave(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) {
        scene->cleanup();
    }
}

void Director::end() {
    pending_ = nullptr;
    pendingKind_ = Change::None;
    while (!stack_.empty()) {
        RefPtr<Scene> scene = stack_.back();
        stack_.pop_back();
        // A scene covered by a plain push has already exited, so exit callbacks run just for a
        // running one.
        if (scene->isRunning()) {
            leave(scene.get(), true);
        } else {
            scene->cleanup();
        }
    }
    // Nodes off the stage that only their actions kept alive go too, while the shell's GL
    // context still stands.
    actionManager_.removeAllActions();
    AutoreleasePool::getInstance().drain();
}

void Director::reset() {
    end();
    view_ = nullptr;
    scheduler_.unscheduleAll();
    scheduler_.discardMainThreadFunctions();
    touchDispatcher_.removeAllListeners();
    touchDispatcher_.setEnabled(true);
    animating_ = true;
    frameCount_ = 0;
    frameCpuMs_.fill(0);
    AutoreleasePool::getInstance().drain();
}

}  // namespace engine
