// An eased glide of one scroll offset to a target, stepped by the owner's frame update. Shared by
// the paged view and the list view.
//
// Ownership: a plain value.
//
//   ScrollAnimation glide;
//   glide.start(offset, target, 0.3f);
//   offset = glide.step(dt);          // each frame, while glide.isRunning()
#pragma once

#include <algorithm>  // Required for: std::min

namespace engine {

class ScrollAnimation {
public:
    // A duration of 0 or less arrives at the next step.
    void start(float from, float to, float duration) {
        from_ = from;
        to_ = to;
        duration_ = duration;
        elapsed_ = 0;
        running_ = true;
    }
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }
    float getTarget() const { return to_; }

    // The offset after `dt` more seconds; cubic ease-out, so the glide slows as it arrives.
    float step(float dt) {
        if (!running_) {
            return to_;
        }
        elapsed_ += dt;
        float t = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
        if (t >= 1.0f) {
            running_ = false;
            return to_;
        }
        float u = 1.0f - t;
        return from_ + (to_ - from_) * (1.0f - u * u * u);
    }

private:
    float from_ = 0;
    float to_ = 0;
    float duration_ = 0;
    float elapsed_ = 0;
    bool running_ = false;
};

}  // namespace engine
