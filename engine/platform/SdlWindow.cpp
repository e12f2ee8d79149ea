/*
 * Opens an SDL window with a GL ES 2 context and feeds SDL's event queue to the director and the
 * application. init() builds subsystem, window and context in that order, and the destructor takes
 * them down in reverse. Each pollEvents() call drains the queue: presses and moves become touches
 * in frame pixels, which the director converts to design units, while minimise and restore become
 * life-cycle calls. The frame size set by updateFrameSize() is what both mouse and finger
 * positions are scaled to, so it has to follow every size change.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>  // Required for: the window, GL context and events

#include "engine/core/Application.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderCaches.h"

namespace engine {

namespace {
// Mouse touches take an id no finger uses.
constexpr int kMouseTouchId = 1000;
}  // namespace

SdlWindow* SdlWindow::create(const std::string& title, Size windowSize) {
    return createObject<SdlWindow>(title, windowSize);
}

// Returning false part way leaves earlier steps in place; the destructor checks context_ and
// window_ for null, so it copes with a window that got only half way.
bool SdlWindow::init(const std::string& title, Size windowSize) {
    View::init(title, windowSize);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("SdlWindow::init - error, %s", SDL_GetError());
        return false;
    }
    ContextAttributes wanted = Application::getContextAttributes();
    // SDL reads the GL attributes when it creates the window and the context, so all of them are
    // set before SDL_CreateWindow; set later they would not affect this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, wanted.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, wanted.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, wanted.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, wanted.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, wanted.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, wanted.stencil);
    // Multisampling takes two settings: 4 samples asks for 1 buffer with 4 samples, and 0 samples
    // asks for 0 buffers, which turns it off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, wanted.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, wanted.samples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(windowSize.width), static_cast<int>(windowSize.height),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("SdlWindow::init - error, %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log("SdlWindow::init - error, %s", SDL_GetError());
        return false;
    }
    // Vsync paces the loop at the screen's rate; where it is refused the loop sleeps instead.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        log("SdlWindow::init - no vsync: %s", SDL_GetError());
    }
    // The size asked for is in window points and the drawable may be larger, so the real pixel
    // size is read back once the window exists.
    updateFrameSize();
    // Narration keeps the desktop's screen saver away as a phone keeps its screen lit.
    Device::setKeepScreenOnHandler([](bool on) {
        if (on) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
    return true;
}

SdlWindow::~SdlWindow() {
    // Clearing the handler first means a later keep-screen-on request cannot reach SDL's video
    // subsystem after it has been shut down.
    Device::setKeepScreenOnHandler({});
    if (context_) {
        // The caches' textures were made in this context: free them while it is still here.
        if (SDL_GL_GetCurrentContext() == static_cast<SDL_GLContext>(context_)) {
            purgeRenderCaches();
        }
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A width or height of 0 is ignored, so the last usable size stays in force for touch scaling. The
// director is given the same size as the view, which keeps its conversion to design units in step.
void SdlWindow::updateFrameSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width > 0 && height > 0) {
        setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        Director::getInstance().setFrameSize(getFrameSize());
    }
}

void SdlWindow::swapBuffers() {
    if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

// Scales window points to drawable pixels. With a 540x960 window on a 1080x1920 drawable, (270,
// 480) becomes (540, 960). A reported window size of 0 is replaced by 1 to avoid dividing by zero.
Vec2 SdlWindow::toFramePixels(float windowX, float windowY) const {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    Size frame = getFrameSize();
    return {windowX * frame.width / static_cast<float>(windowW > 0 ? windowW : 1),
            windowY * frame.height / static_cast<float>(windowH > 0 ? windowH : 1)};
}

// Returns false at once on quit or close, leaving any later events in the queue; otherwise it
// returns true when the queue is empty.
bool SdlWindow::pollEvents() {
    Director& director = Director::getInstance();
    // The running scene is looked up for each touch, since an earlier touch in the same poll may
    // have changed it.
    auto touch = [&director](TouchDispatcher::Phase phase, int id, Vec2 framePixel) {
        director.getTouchDispatcher().dispatch(phase, id, director.convertFrameToDesign(framePixel),
                                               director.getRunningScene());
    };
    // Acts only on a change of state. SDL may report one transition both as an app event and as a
    // window event, and it also sends RESTORED when a maximised window returns to normal size; the
    // application hears of neither repeat.
    auto background = [this](bool enter) {
        if (enter == minimised_) {
            return;  // already there: minimising a backgrounded app stores nothing twice
        }
        minimised_ = enter;
        if (Application* app = Application::getInstance()) {
            if (enter) {
                app->applicationDidEnterBackground();
            } else {
                app->applicationWillEnterForeground();
            }
        }
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_APP_WILLENTERBACKGROUND:
                background(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background(false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    background(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    background(false);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateFrameSize();
                } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    return false;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of finger touches, marked SDL_TOUCH_MOUSEID.
                // They are skipped here and below, because the finger events already deliver the
                // same touch.
                if (event.button.button == SDL_BUTTON_LEFT &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = true;
                    touch(TouchDispatcher::Phase::Began, kMouseTouchId,
                          toFramePixels(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held, so hovering sends no Moved
                // without a Began before it.
                if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                    touch(TouchDispatcher::Phase::Moved, kMouseTouchId,
                          toFramePixels(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // Requiring mouseDown_ pairs each Ended with a Began that was dispatched.
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                    event.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    touch(TouchDispatcher::Phase::Ended, kMouseTouchId,
                          toFramePixels(static_cast<float>(event.button.x),
                                        static_cast<float>(event.button.y)));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Size frame = getFrameSize();
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the frame size directly instead of going through toFramePixels(): 0.5 across a
                // 1080 pixel frame is 540.
                Vec2 pixel(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
                // The remainder lies strictly between -1000 and 1000, so it fits an int and never
                // equals kMouseTouchId; finger 1003 becomes 3.
                int id = static_cast<int>(event.tfinger.fingerId % kMouseTouchId);
                auto phase = event.type == SDL_FINGERDOWN ? TouchDispatcher::Phase::Began
                             : event.type == SDL_FINGERUP ? TouchDispatcher::Phase::Ended
                                                          : TouchDispatcher::Phase::Moved;
                touch(phase, id, pixel);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace engine
