// A GL ES 2 context with no window: an EGL pbuffer on Mesa's surfaceless platform, so tests,
// screenshots and benchmarks draw with no display at all.
//
// Ownership: the surface owns its EGL display connection, context and pbuffer, released when it
// goes; GL objects made while it was current die with it. Going while current, it first empties
// the render caches (purgeRenderCaches), whose statics would otherwise free their textures after
// the context.
//
//   engine::OffscreenSurface surface;
//   if (surface.init(1080, 1920)) {   // current on this thread from now on
//       renderer.init();
//   }
//
// The attributes asked for are the Application's context attributes (RGBA 8888, depth 24,
// stencil 8, no multisampling).
#pragma once

namespace engine {

class OffscreenSurface {
public:
    OffscreenSurface() = default;
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // False (logged) when no EGL display, config or context can be had.
    bool init(int width, int height);
    bool isReady() const { return context_ != nullptr; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Makes the context current again (after another one was).
    bool makeCurrent();

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
