// Runs a play script against the running game: frames stepped through a FrameStepper, touches
// through a TouchDriver, nodes found with NodeFinder. What only the game or the shell can do
// (its state, a screenshot, the life-cycle events, seeding) goes through a ScriptHost.
//
//   ScriptRunner runner(frames, host, stdout);
//   ScriptRunner::Outcome outcome = runner.run(script);
//   if (!outcome.passed) {
//       std::fprintf(stderr, "%s", outcome.failure.c_str());   // "menu.play:4: ..." and a tree
//   }
//
// Ownership: refers to the stepper, the host and the output stream; owns nothing.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <cstdio>   // Required for: FILE
#include <string>   // Required for: messages

#include "desktop/PlayScript.h"

namespace engine {
class FrameStepper;
class Image;
}  // namespace engine

namespace desktop {

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The game's state as one JSON object on one line.
    virtual std::string describeState() = 0;
    // False with a reason when no picture can be taken.
    virtual bool writeShot(const std::string& file, std::string& error) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual void seed(uint32_t value) = 0;
    // Draws the running scene with the inspector's marking clear colour and reads the frame;
    // false when there is no renderer (headless).
    virtual bool drawMarkedFrame(engine::Image& /*frame*/) { return false; }
    // Work off the main thread is in flight (images decoding): the next frame waits for it.
    virtual bool isBusy() { return false; }
};

// An inspector of the running scene, drawing its frames through the host.
class LayoutInspector;
LayoutInspector inspectorOf(ScriptHost& host);

class ScriptRunner {
public:
    struct Outcome {
        bool passed = true;
        // "FILE:LINE: what failed", the running scene's name and an outline of its tree.
        std::string failure;
    };

    // A wait ends after kWallFactor times its game time plus kWallMargin of wall-clock time:
    // only a game that stalls gets there, even drawn through Mesa under the sanitizers.
    static constexpr float kWallFactor = 30;
    static constexpr float kWallMargin = 300;
    static constexpr float kTapInterval = 0.5f;

    ScriptRunner(engine::FrameStepper& frames, ScriptHost& host, std::FILE* out);

    Outcome run(const PlayScript& script);

private:
    // An empty result means the command passed.
    std::string runCommand(const PlayCommand& command, bool& quit);
    std::string waitFailure(int result, const std::string& what, float seconds) const;

    engine::FrameStepper& frames_;
    ScriptHost& host_;
    std::FILE* out_;
};

}  // namespace desktop
