// The browser shell: the game in a canvas, one frame per browser animation frame. It makes the
// SDL2 window (the canvas) and the renderer, runs the desktop's own Launcher with its first
// scene, and turns the page's life cycle into the launcher's: a hidden page is a phone sent to
// the background (frames stop, sound pauses, the game is saved), a shown one comes back.
//
// Ownership: the one shell lives until the page goes (the browser never returns from the frame
// loop); it owns the launcher, the window (through the director) and the renderer.
//
//   WebShell& shell = WebShell::start();   // false-y: see isRunning(), the reason is logged
//   // from then on the browser calls the shell's frame ~60 times a second
#pragma once

#include <cstdint>  // Required for: the frame count

namespace engine {
class GLRenderer;
class SdlWindow;
}  // namespace engine

namespace Veyrun {
class Launcher;
}

namespace web {

class WebShell {
public:
    struct FrameStats {
        uint64_t frames = 0;
        // Game time those frames stepped, in seconds.
        double gameSeconds = 0;
        // Time spent in the game's own frame (updates, drawing calls), in milliseconds.
        double busyMilliseconds = 0;
    };

    // Opens the canvas at its page size, launches the game and hands the frame loop to the
    // browser. Called once, from main.
    static WebShell& start();
    static WebShell* getInstance();

    bool isRunning() const { return running_; }
    const FrameStats& getFrameStats() const { return stats_; }
    void resetFrameStats() { stats_ = {}; }
    Veyrun::Launcher& getLauncher() { return *launcher_; }

    // A hidden or leaving page: frames stop, sound pauses, the game is saved (once, until the
    // page is shown again).
    void enterBackground();
    void enterForeground();

private:
    WebShell() = default;
    bool open();
    void frame();

    Veyrun::Launcher* launcher_ = nullptr;
    engine::SdlWindow* window_ = nullptr;
    engine::GLRenderer* renderer_ = nullptr;
    bool running_ = false;
    bool hidden_ = false;
    double lastFrame_ = 0;
    FrameStats stats_;
};

}  // namespace web
