/*
 * Advances the shared director by a fixed time step. stepSeconds and stepUntil both go through
 * step, which settles, chooses whether to draw, runs the main loop and asks the hook. Once the
 * hook answers false, stopped_ stays set and later steps run nothing.
 */
#include "engine/headless/FrameStepper.h"

#include <chrono>  // Required for: the wall-clock limit
#include <thread>  // Required for: std::this_thread::sleep_for

#include "engine/core/Director.h"

namespace engine {

FrameStepper::~FrameStepper() {
    // The last frame may have been an undrawn one, which would leave the shared director with
    // drawing off.
    Director::getInstance().setDrawing(true);
}

void FrameStepper::settle() const {
    if (!unsettled_) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point cap = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(settleCap_));
    while (unsettled_() && Clock::now() < cap) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FrameStepper::step(int frames) {
    Director& director = Director::getInstance();
    for (int i = 0; i < frames && !stopped_; ++i) {
        settle();
        // Reads the count before it is raised, so an interval of 3 draws frames 0, 3 and 6.
        director.setDrawing(drawInterval_ <= 1 || frames_ % drawInterval_ == 0);
        director.mainLoop(frameTime_);
        ++frames_;
        if (hook_ && !hook_()) {
            stopped_ = true;
        }
    }
}

// Rounds up: 0.02 s at 1/60 s is 1.2 frames, plus 0.999 gives 2.199, so 2 run.
void FrameStepper::stepSeconds(float seconds) {
    // The small margin keeps 1 s at 60 frames despite the rounding of the frame time.
    int frames = static_cast<int>(seconds / frameTime_ + 0.999f);
    step(frames);
}

FrameStepper::Wait FrameStepper::stepUntil(const std::function<bool()>& condition, Limits limits) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto wallLimit = std::chrono::duration<double>(limits.wallSeconds);
    double gameSpent = 0;
    while (true) {
        // Tested before the limits, so a condition met by the last allowed frame is Met, not a
        // timeout.
        if (condition()) {
            return Wait::Met;
        }
        if (stopped_) {
            return Wait::Stopped;
        }
        if (gameSpent >= limits.gameSeconds) {
            return Wait::GameTimeOut;
        }
        if (Clock::now() - start >= wallLimit) {
            return Wait::WallTimeOut;
        }
        gameSpent += frameTime_;
        step();
    }
}

}  // namespace engine
