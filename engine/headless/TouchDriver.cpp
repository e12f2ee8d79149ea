/*
 * Plays a single finger against the running scene. Every gesture is a series of deliver calls,
 * with frames from the stepper in between for hold and drag and none for tap. The gestures do not
 * check isAcceptingTouches themselves, so callers ask it first.
 */
#include "engine/headless/TouchDriver.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/NodeFinder.h"

namespace engine {

namespace {

// One finger: the id the shells give the first touch.
constexpr int kTouchId = 0;

void deliver(TouchDispatcher::Phase phase, Vec2 location) {
    Director& director = Director::getInstance();
    director.getTouchDispatcher().dispatch(phase, kTouchId, location, director.getRunningScene());
}

}  // namespace

bool TouchDriver::isAcceptingTouches() {
    Director& director = Director::getInstance();
    return director.getTouchDispatcher().isEnabled() && director.isAnimating() &&
           !director.isInTransition() && !director.hasPendingSceneChange() &&
           director.getRunningScene() != nullptr;
}

void TouchDriver::tap(Vec2 location) {
    deliver(TouchDispatcher::Phase::Began, location);
    deliver(TouchDispatcher::Phase::Ended, location);
}

void TouchDriver::tap(const Node* node) {
    tap(NodeFinder::centreInWorld(node));
}

void TouchDriver::hold(Vec2 location, float seconds) {
    deliver(TouchDispatcher::Phase::Began, location);
    frames_.stepSeconds(seconds);
    deliver(TouchDispatcher::Phase::Ended, location);
}

// The centre is read once, before the touch begins; a node that moves during the hold is not
// followed.
void TouchDriver::hold(const Node* node, float seconds) {
    hold(NodeFinder::centreInWorld(node), seconds);
}

void TouchDriver::drag(Vec2 from, Vec2 to, float seconds) {
    int frames = static_cast<int>(seconds / frames_.getFrameTime() + 0.999f);
    // At least one frame, so the division below is defined and even a drag of 0 s makes a move to
    // `to`.
    frames = frames < 1 ? 1 : frames;
    deliver(TouchDispatcher::Phase::Began, from);
    for (int i = 1; i <= frames; ++i) {
        // The frame runs before its move, so the last move and the end of the touch arrive with no
        // frame between them.
        frames_.step();
        deliver(TouchDispatcher::Phase::Moved,
                from + (to - from) * (static_cast<float>(i) / frames));
    }
    deliver(TouchDispatcher::Phase::Ended, to);
}

}  // namespace engine
