// Steps the director's frames at a fixed rate, as fast as the machine allows, and waits for a
// condition with a limit in game time and one in wall-clock time.
//
//   FrameStepper frames;                                   // 1/60 s frames
//   frames.stepSeconds(2);
//   frames.setSettle([] { return TextureCache::getInstance().isDecoding(); });
//   auto loaded = frames.stepUntil([] { return done(); }, {30, 60});
//   if (loaded != FrameStepper::Wait::Met) { ... }
//
// Work off the main thread (images decoded on a worker) does not speed up with the frames. With
// a settle probe, each frame first waits (wall-clock time, up to a cap) until the probe says that
// work is done, so the game meets its results at the same frame however fast the machine is: a
// seed replays the same game. The wall-clock limit bounds every wait.
// Ownership: refers to the shared director; keeps nothing else.
#pragma once

#include <functional>  // Required for: conditions, probes and the frame hook

#include "engine/core/Director.h"

namespace engine {

class FrameStepper {
public:
    static constexpr float kFrameTime = Director::kFrameTime;

    enum class Wait { Met, GameTimeOut, WallTimeOut, Stopped };
    struct Limits {
        float gameSeconds;
        float wallSeconds;
    };

    explicit FrameStepper(float frameTime = kFrameTime) : frameTime_(frameTime) {}

    // One frame of the director, then the hook (a window swaps its buffers, keeps real time...).
    void step(int frames = 1);
    // Whole frames until at least `seconds` of game time have passed.
    void stepSeconds(float seconds);
    // Checks the condition before every frame; Stopped when the hook asked to stop.
    Wait stepUntil(const std::function<bool()>& condition, Limits limits);

    // Before every frame, waits while `unsettled` answers true, at most `capSeconds` of
    // wall-clock time a frame (then the frame runs anyway).
    void setSettle(std::function<bool()> unsettled, double capSeconds = 60) {
        unsettled_ = std::move(unsettled);
        settleCap_ = capSeconds;
    }

    // Draws one frame in `interval` (1: every frame, the default); the others only step the
    // game. Drawing goes back on for good when the stepper goes.
    void setDrawInterval(unsigned interval) { drawInterval_ = interval < 1 ? 1 : interval; }
    unsigned getDrawInterval() const { return drawInterval_; }
    ~FrameStepper();

    // Runs after every frame; returning false stops the waits (the window was closed).
    void setFrameHook(std::function<bool()> hook) { hook_ = std::move(hook); }
    bool isStopped() const { return stopped_; }

    float getFrameTime() const { return frameTime_; }
    unsigned getFramesStepped() const { return frames_; }
    double getGameSeconds() const { return frames_ * static_cast<double>(frameTime_); }

private:
    void settle() const;

    float frameTime_;
    unsigned frames_ = 0;
    std::function<bool()> hook_;
    std::function<bool()> unsettled_;
    double settleCap_ = 60;
    bool stopped_ = false;
    unsigned drawInterval_ = 1;
};

}  // namespace engine
