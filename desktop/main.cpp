// The desktop shell: a portrait window at 60 frames a second showing the game (its main menu
// first), or, with --screenshot, an offscreen run that writes a picture and exits.
//
//   veyrun                                        a 540 x 960 window
//   veyrun --scene sample                         the engine's sample scene
//   veyrun --screenshot out.png --frames 3        no display needed: EGL through Mesa
//   veyrun --screenshot out.png --size 1080x2340  another screen shape
//   veyrun --scene extras                         particles, paged view and skeleton
//   veyrun --scene atlas --atlas gui/base-0.plist every frame of one atlas, for review
#include <SDL.h>    // Required for: SDL_GetTicks64, SDL_Delay, SDL_SetMainReady
#include <cstdio>   // Required for: std::fprintf, std::sscanf
#include <cstdlib>  // Required for: std::atoi
#include <cstring>  // Required for: std::strcmp
#include <string>   // Required for: std::string

#include "Classes/shell/Launcher.h"
#include "desktop/SampleEffects.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/extras/ExtrasSampleScene.h"
#include "engine/platform/OffscreenSurface.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/AtlasSampleScene.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/SampleScene.h"

namespace {

constexpr float kFrameTime = 0.016666668f;

struct Options {
    std::string screenshot;
    int frames = 3;
    int width = 1080;
    int height = 1920;
    std::string scene;  // "": the game
    std::string atlas = "gui/base-0.plist";
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--scene") == 0 && hasValue) {
            options.scene = argv[++i];
            if (options.scene != "sample" && options.scene != "extras" &&
                options.scene != "atlas") {
                return false;
            }
        } else if (std::strcmp(argv[i], "--atlas") == 0 && hasValue) {
            options.atlas = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
                return false;
            }
        } else {
            return false;
        }
    }
    return options.frames >= 1 && options.width > 0 && options.height > 0 &&
           options.width <= 8192 && options.height <= 8192;
}

engine::Scene* createScene(const Options& options) {
    if (options.scene == "extras") {
        return engine::ExtrasSampleScene::create();
    }
    if (options.scene == "atlas") {
        return engine::AtlasSampleScene::create(options.atlas);
    }
    return engine::SampleScene::create(desktop::sampleEffects());
}

// The launcher's own first scene (the main menu) unless a review scene was asked for.
Veyrun::Launcher::SceneFactory firstScene(const Options& options) {
    if (options.scene.empty()) {
        return Veyrun::Launcher::mainMenu();
    }
    return [&options] { return createScene(options); };
}

int runOffscreen(const Options& options) {
    engine::OffscreenSurface surface;
    if (!surface.init(options.width, options.height)) {
        return 1;
    }
    // The offscreen surface stands for the screen: a view of its size.
    const engine::Size frame{static_cast<float>(options.width), static_cast<float>(options.height)};
    engine::View::setFactory([frame](const std::string& title) {
        return engine::createObject<engine::View>(title, frame);
    });
    engine::GLRenderer renderer;
    if (!renderer.init()) {
        return 1;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    Veyrun::Launcher launcher(firstScene(options));
    launcher.initContextAttributes();
    launcher.applicationDidFinishLaunching();
    for (int i = 0; i < options.frames; ++i) {
        director.mainLoop(kFrameTime);
    }
    engine::Image shot = renderer.readScreen();
    director.end();
    director.setRenderer(nullptr);
    if (!shot.savePng(options.screenshot)) {
        return 1;
    }
    std::printf("%s: %dx%d, %d frames, %u draw calls in the last\n", options.screenshot.c_str(),
                shot.getWidth(), shot.getHeight(), options.frames,
                renderer.getLastFrameDrawCalls());
    return 0;
}

int runWindow(const Options& options) {
    Veyrun::Launcher launcher(firstScene(options));
    // The context attributes are asked for before the window exists.
    launcher.initContextAttributes();
    // The shell provides the view (portrait, resizable, high-DPI aware), so the launcher keeps it.
    engine::RefPtr<engine::SdlWindow> window =
        engine::SdlWindow::create(Veyrun::Launcher::kWindowTitle, {540, 960});
    if (!window) {
        std::fprintf(stderr, "No window could be opened; --screenshot runs with no display.\n");
        return 1;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setView(window.get());
    engine::GLRenderer renderer;
    if (!renderer.init()) {
        return 1;
    }
    director.setRenderer(&renderer);
    launcher.applicationDidFinishLaunching();
    Uint64 last = SDL_GetTicks64();
    while (window->pollEvents()) {
        Uint64 now = SDL_GetTicks64();
        float dt = static_cast<float>(now - last) / 1000.0f;
        last = now;
        // A stall (a dragged window, a debugger) must not jump the game forward.
        dt = dt > 0.1f ? 0.1f : dt;
        if (window->isMinimised() || !director.isAnimating()) {
            SDL_Delay(50);
            continue;
        }
        director.mainLoop(dt);
        window->swapBuffers();
        // Without vsync, keep to the frame interval.
        Uint64 spent = SDL_GetTicks64() - now;
        if (spent < 16) {
            SDL_Delay(static_cast<Uint32>(16 - spent));
        }
    }
    director.end();
    director.setRenderer(nullptr);
    director.setView(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: veyrun [--scene sample|extras|atlas [--atlas PLIST]] "
                     "[--screenshot out.png [--frames N] "
                     "[--size WxH]]\n");
        return 2;
    }
    if (!options.screenshot.empty()) {
        return runOffscreen(options);
    }
    return runWindow(options);
}
