// A short tremor of a whole scene while the tribe acts: the offset follows lattice noise at a
// random spot, full strength for the first half and fading out over the second.
//
//   SceneShake shake;
//   shake.start(0.7f, 3, 8);                                // duration, speed, magnitude
//   engine::Vec2 offset = shake.step(dt, random01());       // every frame; (0, 0) once done
//   if (!shake.isRunning()) { unschedule("Shake"); }
#pragma once

#include "engine/core/Geometry.h"

namespace Veyrun {

// Integer lattice noise in (-1, 1]; 32-bit arithmetic that wraps around.
float noise(int x, int y);

class SceneShake {
public:
    void start(float duration, float speed, float magnitude);
    // Advances by dt with r a uniform draw in [0, 1) and gives the scene's offset.
    engine::Vec2 step(float dt, float r);
    bool isRunning() const { return running_; }

private:
    float duration_ = 0;
    float speed_ = 0;
    float magnitude_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace Veyrun
