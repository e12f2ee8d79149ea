// One finger dragging along one axis, decided alike for the list view (up and down) and the paged
// view (sideways). A followed touch becomes a drag once it has gone kThreshold along the axis; it
// is let go once it has gone kThreshold across, more than along, so a list inside a paged view
// and the paged view around it each get their own drags.
//
// Ownership: a plain value; the owner feeds it touch points in its own node space.
//
//   DragGesture drag(DragGesture::Axis::Vertical);
//   drag.begin(point);                            // a touch began inside the view
//   DragGesture::Move move = drag.move(point);    // each move
//   if (move == DragGesture::Move::Started) {
//       start = offset;
//   }
//   if (move != DragGesture::Move::Ignored) {
//       offset = DragGesture::resist(start + drag.getTravel(), max);
//   }
//   velocity = drag.smoothVelocity(velocity, dt); // each frame while drag.isDragging()
//   if (drag.end()) { ... }                       // the touch ended a drag, not a tap
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class DragGesture {
public:
    enum class Axis { Horizontal, Vertical };
    // What a move did: nothing for the owner (not followed, under the threshold, or let go across
    // the axis), the drag's first move, or a move of a drag already going.
    enum class Move { Ignored, Started, Dragged };
    static constexpr float kThreshold = 10.0f;

    explicit DragGesture(Axis axis) : axis_(axis) {}

    // Follows a new touch from `point`; whatever was being followed is forgotten.
    void begin(Vec2 point);
    Move move(Vec2 point);
    // Stops following the touch; true when it was dragging (a tap or a let-go touch gives false).
    bool end();
    // Back to waiting for the threshold from where the touch began: the owner moved the view
    // itself in the middle of a drag.
    void restart() { dragging_ = false; }

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    // Signed distance along the axis since the drag started (right and up are positive).
    float getTravel() const { return along(last_) - along(dragStart_); }

    // The release velocity (units per second along the axis) with this frame's travel folded in,
    // halving the weight of older frames so a flick counts its last moves most; starts the next
    // frame's travel. A frame without time keeps `velocity`.
    float smoothVelocity(float velocity, float dt);

    // An offset dragged past [0, max] follows the finger at half speed beyond the end.
    static float resist(float offset, float max);

private:
    float along(Vec2 point) const { return axis_ == Axis::Horizontal ? point.x : point.y; }
    float across(Vec2 point) const { return axis_ == Axis::Horizontal ? point.y : point.x; }

    Axis axis_;
    bool tracking_ = false;  // a touch that began inside is being followed
    bool dragging_ = false;  // it has gone far enough along the axis to move the view
    Vec2 touchStart_;
    Vec2 dragStart_;
    Vec2 last_;
    float frameTravel_ = 0;  // along the axis since the last smoothVelocity
};

}  // namespace engine
