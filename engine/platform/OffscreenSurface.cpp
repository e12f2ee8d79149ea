/*
 * Builds an OpenGL ES 2 context on an EGL pbuffer and takes it down again. init runs the chain
 * display, config, context, pbuffer, where each step needs the result of the one before, and ends
 * in makeCurrent. The surfaces of a process share a per-display count: init raises it once the
 * display is initialised, and the destructor lowers it and decides from it whether to terminate
 * the display.
 */
#include "engine/platform/OffscreenSurface.h"

#include <EGL/egl.h>     // Required for: the EGL API
#include <EGL/eglext.h>  // Required for: EGL_PLATFORM_SURFACELESS_MESA, eglGetPlatformDisplayEXT
#include <cstring>       // Required for: std::strstr
#include <map>           // Required for: surfaces per display

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderCaches.h"

namespace engine {

namespace {

EGLDisplay openDisplay() {
    // Asking with EGL_NO_DISPLAY gives the client extensions, known before any display exists. An
    // EGL without that feature returns null, hence the null check before strstr.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions && std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    // Another EGL: its default display may still offer pbuffers.
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// Surfaces alive per display. Every surface of a platform gets the same display, and
// terminating it destroys every context on it, so only the last surface to go terminates it.
std::map<EGLDisplay, int>& displayUsers() {
    static std::map<EGLDisplay, int> users;
    return users;
}

}  // namespace

OffscreenSurface::~OffscreenSurface() {
    // display_ stays null until init has an initialised display, so before that there is no count
    // to give back.
    if (!display_) {
        return;
    }
    const bool current = context_ && eglGetCurrentContext() == context_;
    if (current) {
        // The caches' textures were made in this context: free them while it is still here.
        purgeRenderCaches();
        // EGL puts off destroying a context or surface that is still current, so both are released
        // before the destroy calls below.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surface_) {
        eglDestroySurface(display_, surface_);
    }
    if (context_) {
        eglDestroyContext(display_, context_);
    }
    // With two surfaces on one display the first to go takes the count from 2 to 1 and leaves the
    // display alone; the second reaches 0 and terminates it.
    if (--displayUsers()[display_] == 0) {
        displayUsers().erase(display_);
        eglTerminate(display_);
    }
}

bool OffscreenSurface::init(int width, int height) {
    // A repeated call keeps the first context and pbuffer, and their size, whatever width and
    // height it is given.
    if (context_) {
        return true;
    }
    EGLDisplay display = openDisplay();
    EGLint major = 0, minor = 0;
    // Another surface may have initialised this display already; EGL allows the repeated call.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("OffscreenSurface::init - error, no EGL display (0x%x)", eglGetError());
        return false;
    }
    display_ = display;
    // operator[] starts an unseen display at 0, so its first surface makes the count 1.
    ++displayUsers()[display];
    ContextAttributes wanted = Application::getContextAttributes();
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       wanted.red,
                                       EGL_GREEN_SIZE,
                                       wanted.green,
                                       EGL_BLUE_SIZE,
                                       wanted.blue,
                                       EGL_ALPHA_SIZE,
                                       wanted.alpha,
                                       EGL_DEPTH_SIZE,
                                       wanted.depth,
                                       EGL_STENCIL_SIZE,
                                       wanted.stencil,
                                       EGL_SAMPLES,
                                       wanted.samples,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The colour, depth, stencil and sample sizes are minimums, so the config may offer more.
    // Finding no match is still a successful call, which is why count is checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        log("OffscreenSurface::init - error, no pbuffer config (0x%x)", eglGetError());
        return false;
    }
    // The bound API decides which kind of context eglCreateContext makes on this thread, so it is
    // set first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("OffscreenSurface::init - error, no GL ES 2 context (0x%x)", eglGetError());
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        log("OffscreenSurface::init - error, no %dx%d pbuffer (0x%x)", width, height,
            eglGetError());
        // context is still a local here, out of the destructor's reach, so it is destroyed by
        // hand.
        eglDestroyContext(display, context);
        return false;
    }
    context_ = context;
    surface_ = surface;
    width_ = width;
    height_ = height;
    // makeCurrent reads the members, so they are filled in before this call.
    return makeCurrent();
}

bool OffscreenSurface::makeCurrent() {
    if (!context_ || !eglMakeCurrent(display_, surface_, surface_, context_)) {
        log("OffscreenSurface::makeCurrent - error, 0x%x", eglGetError());
        return false;
    }
    return true;
}

}  // namespace engine
