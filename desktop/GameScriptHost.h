// What a play script asks of the game itself: its state from the model, a picture from the
// renderer, the launcher's life-cycle calls, and the seeds of its random draws.
//
// Ownership: refers to the launcher and the renderer (none in headless runs), which outlive it.
#pragma once

#include "desktop/ScriptRunner.h"

namespace engine {
class Application;
class GLRenderer;
}  // namespace engine

namespace desktop {

class GameScriptHost : public ScriptHost {
public:
    GameScriptHost(engine::Application& launcher, engine::GLRenderer* renderer)
        : launcher_(launcher), renderer_(renderer) {}

    std::string describeState() override;
    bool writeShot(const std::string& file, std::string& error) override;
    void enterBackground() override;
    void enterForeground() override;
    void seed(uint32_t value) override;
    bool isBusy() override;
    bool drawMarkedFrame(engine::Image& frame) override;

    // The shared generator and the event picker, seeded from one number; also before the game
    // starts, for a script that opens with a seed.
    static void seedGame(uint32_t value);

private:
    engine::Application& launcher_;
    engine::GLRenderer* renderer_;
};

}  // namespace desktop
