/*
 * Turns one touch's points into a drag along the chosen axis, or lets the touch go. begin arms the
 * tracking, move decides whether a drag has started and then adds up its travel, and end disarms
 * it. During a drag the owner calls smoothVelocity each frame, which uses up the frameTravel_ that
 * move gathers.
 */
#include "engine/extras/DragGesture.h"

#include <cmath>  // Required for: std::fabs

namespace engine {

void DragGesture::begin(Vec2 point) {
    tracking_ = true;
    dragging_ = false;
    touchStart_ = point;
}

DragGesture::Move DragGesture::move(Vec2 point) {
    if (!tracking_) {
        return Move::Ignored;
    }
    Move result = Move::Dragged;
    if (!dragging_) {
        float alongMoved = std::fabs(along(point) - along(touchStart_));
        float acrossMoved = std::fabs(across(point) - across(touchStart_));
        // Tested before the along check: 12 across and 11 along lets the touch go, while 12 each
        // way starts a drag.
        if (acrossMoved > kThreshold && acrossMoved > alongMoved) {
            tracking_ = false;  // a drag across the axis: another view's
            return Move::Ignored;
        }
        if (alongMoved <= kThreshold) {
            return Move::Ignored;
        }
        // The drag starts here, not where the touch began: the view does not jump by the
        // threshold.
        dragging_ = true;
        dragStart_ = point;
        last_ = point;
        frameTravel_ = 0;
        result = Move::Started;
    }
    frameTravel_ += along(point) - along(last_);
    last_ = point;
    return result;
}

bool DragGesture::end() {
    if (!tracking_) {
        return false;
    }
    tracking_ = false;
    bool wasDragging = dragging_;
    dragging_ = false;
    return wasDragging;
}

float DragGesture::smoothVelocity(float velocity, float dt) {
    if (dt > 0) {
        // At velocity 400, a travel of 10 in 0.02 s is 500 per second, giving 450.
        velocity = 0.5f * velocity + 0.5f * (frameTravel_ / dt);
    }
    frameTravel_ = 0;
    return velocity;
}

float DragGesture::resist(float offset, float max) {
    if (offset < 0) {
        return offset * 0.5f;
    }
    if (offset > max) {
        return max + (offset - max) * 0.5f;
    }
    return offset;
}

}  // namespace engine
