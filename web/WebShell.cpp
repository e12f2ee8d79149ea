#include "web/WebShell.h"

#include <SDL.h>                    // Required for: SDL_SetMainReady
#include <emscripten/emscripten.h>  // Required for: emscripten_set_main_loop, emscripten_get_now
#include <emscripten/html5.h>       // Required for: the visibility callback, the canvas size

#include <memory>  // Required for: std::make_unique
#include <string>  // Required for: the flush listener's path

#include "Classes/shell/Launcher.h"
#include "Classes/shell/StoryAssets.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GLRenderer.h"
#include "web/WebStoryAssets.h"

namespace web {

namespace {

WebShell* instance = nullptr;

// A stalled tab (a debugger, a slow first frame) must not jump the game forward.
constexpr double kLongestFrameSeconds = 0.1;

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (WebShell* shell = WebShell::getInstance()) {
        if (event->hidden) {
            shell->enterBackground();
        } else {
            shell->enterForeground();
        }
    }
    return EM_FALSE;
}

}  // namespace

WebShell& WebShell::start() {
    // Never freed: the page's frame loop calls it until the page goes.
    instance = new WebShell();
    instance->running_ = instance->open();
    if (instance->running_) {
        // 0 fps: the browser's own animation frames pace the loop, no timer of ours.
        emscripten_set_main_loop_arg([](void* shell) { static_cast<WebShell*>(shell)->frame(); },
                                     instance, 0, 0);
    }
    return *instance;
}

WebShell* WebShell::getInstance() {
    return instance;
}

bool WebShell::open() {
    SDL_SetMainReady();
    // The store's folder lives in memory (the page read it from IndexedDB before main); each
    // flush is copied back, one copy at a time (web/pre.js).
    engine::KeyValueStore::setFlushListener(
        [](const std::string&) { emscripten_run_script("Module.veyrunSaveToBrowser()"); });
    launcher_ = new Veyrun::Launcher(Veyrun::Launcher::mainMenu());
    launcher_->initContextAttributes();
    // The page has sized the canvas for the screen (a phone's whole screen, or a portrait frame
    // in a wide window); the game takes that size in CSS pixels, its drawable in device pixels.
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    if (width < 1 || height < 1) {
        width = 540;
        height = 960;
    }
    window_ = engine::SdlWindow::create(Veyrun::Launcher::kWindowTitle,
                                        {static_cast<float>(width), static_cast<float>(height)});
    if (!window_) {
        return false;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setView(window_);
    renderer_ = new engine::GLRenderer();
    if (!renderer_->init()) {
        return false;
    }
    director.setRenderer(renderer_);
    // Narration keeps the screen lit through the page's Wake Lock (web/index.html).
    engine::Device::setKeepScreenOnHandler([](bool on) {
        emscripten_run_script(on ? "Module.veyrunKeepScreenOn(true)"
                                 : "Module.veyrunKeepScreenOn(false)");
    });
    // A story's pictures and sounds come when the player first picks it.
    Veyrun::StoryAssets::install(std::make_unique<WebStoryAssets>());
    // The browser keeps sound suspended until the player's first tap; SDL resumes it then.
    engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
    launcher_->applicationDidFinishLaunching();
    if (!director.getRunningScene()) {
        engine::log("WebShell::open - error, the first scene could not be opened");
        return false;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    lastFrame_ = emscripten_get_now();
    return true;
}

void WebShell::frame() {
    const double now = emscripten_get_now();
    double dt = (now - lastFrame_) / 1000.0;
    lastFrame_ = now;
    dt = dt > kLongestFrameSeconds ? kLongestFrameSeconds : dt;
    window_->pollEvents();
    engine::Director& director = engine::Director::getInstance();
    if (hidden_ || !director.isAnimating()) {
        return;
    }
    director.mainLoop(static_cast<float>(dt));
    // The browser shows the canvas when this callback returns: no swap of our own.
    stats_.frames += 1;
    stats_.gameSeconds += dt;
    stats_.busyMilliseconds += emscripten_get_now() - now;
}

void WebShell::enterBackground() {
    if (hidden_) {
        return;  // one save per passage to the background
    }
    hidden_ = true;
    launcher_->applicationDidEnterBackground();
}

void WebShell::enterForeground() {
    if (!hidden_) {
        return;
    }
    hidden_ = false;
    lastFrame_ = emscripten_get_now();
    launcher_->applicationWillEnterForeground();
}

}  // namespace web
