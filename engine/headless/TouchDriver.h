// Touches a finger would make, delivered through the director's touch dispatcher the way the
// platform shells deliver them: in design coordinates, to the running scene.
//
//   FrameStepper frames;
//   TouchDriver finger(frames);
//   if (finger.isAcceptingTouches()) {
//       finger.tap(NodeFinder::find(scene, "run"));
//   }
//   finger.hold(button, 1.5f);                     // began, 1.5 s of frames, ended
//   finger.drag({100, 900}, {900, 900}, 0.5f);     // a move every frame
//
// Ownership: refers to the stepper it steps frames with; keeps nothing else.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class FrameStepper;
class Node;

class TouchDriver {
public:
    explicit TouchDriver(FrameStepper& frames) : frames_(frames) {}

    // Touches would reach the scene now: dispatch is on, no fade runs, no scene change waits
    // for the next frame and the frame loop runs.
    static bool isAcceptingTouches();

    // Began and ended at the same place, with no frame in between.
    void tap(Vec2 location);
    // A tap on the centre of the node's content rectangle.
    void tap(const Node* node);
    // Began, `seconds` of frames, ended, all at one place.
    void hold(Vec2 location, float seconds);
    void hold(const Node* node, float seconds);
    // Began at `from`, a move and a frame every frame for `seconds`, ended at `to`.
    void drag(Vec2 from, Vec2 to, float seconds);

private:
    FrameStepper& frames_;
};

}  // namespace engine
