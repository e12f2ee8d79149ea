/*
 * Computes a fading random offset for shaking a scene; start sets the values and step must then be
 * called with the frame time until it stops running.
 */
#include "Classes/activities/SceneShake.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cstdint>    // Required for: uint32_t

namespace Veyrun {

float noise(int x, int y) {
    // Unsigned, so the wrap-around the formula relies on is defined behaviour.
    uint32_t n = static_cast<uint32_t>(x) + 57u * static_cast<uint32_t>(y);
    n = (n << 13) ^ n;
    // The mask keeps 31 bits, so the division gives 0 up to just under 2.
    const uint32_t m = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
    return static_cast<float>(1.0 - static_cast<double>(m) / 1073741824.0);
}

void SceneShake::start(float duration, float speed, float magnitude) {
    duration_ = duration;
    speed_ = speed;
    magnitude_ = magnitude;
    elapsed_ = 0;
    // A duration of zero never runs, which keeps step from dividing by it.
    running_ = duration > 0;
}

engine::Vec2 SceneShake::step(float dt, float r) {
    if (!running_) {
        return {0, 0};
    }
    elapsed_ += dt;
    const float t = elapsed_ / duration_;
    const int alpha = static_cast<int>(r * 2000.0f - 1000.0f + speed_ * t);
    // At half time the damper is still 1, at three quarters 0.5.
    const float damper = 1.0f - std::min(std::max(2.0f * t - 1.0f, 0.0f), 1.0f);
    if (elapsed_ >= duration_) {
        elapsed_ = 0;
        running_ = false;
        return {0, 0};
    }
    return {(2.0f * noise(alpha, 0) - 1.0f) * magnitude_ * damper,
            (2.0f * noise(0, alpha) - 1.0f) * magnitude_ * damper};
}

}  // namespace Veyrun
