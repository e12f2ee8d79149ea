// The desktop window: an SDL2 window with a GL ES 2 context, as the director's view. It turns
// SDL's events into engine touches and application life-cycle calls.
//
// Ownership: the director retains the window (as its view); the window owns its SDL window and
// GL context, released when it goes, after it has emptied the render caches
// (purgeRenderCaches) while the context is still current.
//
//   auto* window = SdlWindow::create("Veyrun", {540, 960});   // nullptr with no display
//   director.setView(window);
//   while (window->pollEvents()) { director.mainLoop(dt); window->swapBuffers(); }
//
// The frame size is the drawable size in pixels (high-DPI screens give more pixels than window
// points); mouse and touch positions are scaled to it, then to design units by the director.
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/View.h"

struct SDL_Window;

namespace engine {

class SdlWindow : public View {
public:
    SdlWindow() = default;
    static SdlWindow* create(const std::string& title, Size windowSize);
    bool init(const std::string& title, Size windowSize);

    void swapBuffers() override;
    // Handles every waiting event; false once the window was closed.
    bool pollEvents();
    bool isMinimised() const { return minimised_; }

protected:
    ~SdlWindow() override;

private:
    void updateFrameSize();
    Vec2 toFramePixels(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool minimised_ = false;
    bool mouseDown_ = false;
};

}  // namespace engine
