// The desktop shell: a portrait window at 60 frames a second with the game's first scene, an
// offscreen picture with --screenshot, or the scripted player with --play. `veyrun --help`
// lists the switches; desktop/CommandLine.h shows them with examples.
#include <SDL.h>    // Required for: SDL_GetTicks64, SDL_Delay, SDL_SetMainReady
#include <dlfcn.h>  // Required for: dlopen
#include <link.h>   // Required for: dl_iterate_phdr
#include <cstdio>   // Required for: std::fprintf
#include <cstring>  // Required for: std::strstr
#include <memory>   // Required for: std::make_unique
#include <string>   // Required for: std::string

#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneCatalogue.h"
#include "desktop/CommandLine.h"
#include "desktop/GameScriptHost.h"
#include "desktop/PlayScript.h"
#include "desktop/SampleEffects.h"
#include "desktop/ScriptRunner.h"
#include "desktop/TerminationSignal.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/OffscreenSurface.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GLRenderer.h"
#include "engine/samples/AtlasSampleScene.h"
#include "engine/samples/ExtrasSampleScene.h"
#include "engine/samples/SampleScene.h"

namespace {

using desktop::CommandLine;

constexpr float kFrameTime = 0.016666668f;

// The scene the game opens with: the one asked for, else the game's first scene. Null (logged)
// when a scene of the game cannot be prepared.
engine::Scene* createScene(const CommandLine& line) {
    if (line.scene == "extras") {
        return engine::ExtrasSampleScene::create();
    }
    if (line.scene == "atlas") {
        return engine::AtlasSampleScene::create(line.atlas);
    }
    if (const Veyrun::SceneCatalogue::Entry* entry = Veyrun::SceneCatalogue::find(line.scene)) {
        Veyrun::SceneCatalogue::Request request{line.story, line.sceneOptions};
        if (!Veyrun::SceneCatalogue::prepare(*entry, request)) {
            return nullptr;
        }
        return entry->create(request);
    }
    if (line.scene == "sample") {
        return engine::SampleScene::create(desktop::sampleEffects());
    }
    return Veyrun::Launcher::mainMenu()();
}

// Terminating EGL unloads the Mesa driver, and the state it never frees would then be reported
// by LeakSanitizer with no library to name (and so to suppress). One more reference to the
// driver keeps it mapped until the process ends.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// The view stands for a screen of the asked size (an offscreen surface, or nothing at all).
void useFrameOfSize(const CommandLine& line) {
    const engine::Size frame{static_cast<float>(line.width), static_cast<float>(line.height)};
    engine::View::setFactory([frame](const std::string& title) {
        return engine::createObject<engine::View>(title, frame);
    });
}

bool launch(Veyrun::Launcher& launcher) {
    launcher.initContextAttributes();
    launcher.applicationDidFinishLaunching();
    if (!engine::Director::getInstance().getRunningScene()) {
        std::fprintf(stderr, "The scene could not be opened (see the log above).\n");
        return false;
    }
    return true;
}

void stop(engine::Director& director) {
    director.end();
    director.setRenderer(nullptr);
    director.setView(nullptr);
}

int runScreenshot(const CommandLine& line) {
    engine::OffscreenSurface surface;
    if (!surface.init(line.width, line.height)) {
        return 1;
    }
    keepGlDriverLoaded();
    useFrameOfSize(line);
    engine::GLRenderer renderer;
    if (!renderer.init()) {
        return 1;
    }
    engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    Veyrun::Launcher launcher([&line] { return createScene(line); });
    if (!launch(launcher)) {
        stop(director);
        return 1;
    }
    for (int i = 0; i < line.frames; ++i) {
        director.mainLoop(kFrameTime);
    }
    engine::Image shot = renderer.readScreen();
    stop(director);
    if (!shot.savePng(line.screenshot)) {
        return 1;
    }
    std::printf("%s: %dx%d, %d frames, %u draw calls in the last\n", line.screenshot.c_str(),
                shot.getWidth(), shot.getHeight(), line.frames, renderer.getLastFrameDrawCalls());
    return 0;
}

// Runs the script on the launched game; in a window the frames keep real time.
int runScript(const desktop::PlayScript& script, Veyrun::Launcher& launcher,
              engine::GLRenderer* renderer, engine::SdlWindow* window, unsigned drawEvery = 1) {
    engine::FrameStepper frames(kFrameTime);
    // A window shows every frame; offscreen, the game steps every frame but software GL draws a
    // sample of them (and every shot), which keeps long scripted runs affordable.
    frames.setDrawInterval(window ? 1 : drawEvery);
    bool windowClosed = false;
    Uint64 frameStart = SDL_GetTicks64();
    frames.setFrameHook([&] {
        if (window) {
            window->swapBuffers();
            // Keep to the frame interval, so a person sees the game at its real speed.
            Uint64 spent = SDL_GetTicks64() - frameStart;
            if (spent < 16) {
                SDL_Delay(static_cast<Uint32>(16 - spent));
            }
            frameStart = SDL_GetTicks64();
            windowClosed = !window->pollEvents();
        }
        return !windowClosed && !desktop::TerminationSignal::received();
    });
    desktop::GameScriptHost host(launcher, renderer);
    desktop::ScriptRunner runner(frames, host, stdout);
    desktop::ScriptRunner::Outcome outcome = runner.run(script);
    if (windowClosed || desktop::TerminationSignal::received()) {
        // The player left: the game is saved as on a phone sent to the background.
        launcher.applicationDidEnterBackground();
    }
    if (desktop::TerminationSignal::received()) {
        std::fprintf(stderr, "%s: stopped by SIGTERM; the game was saved\n",
                     script.fileName.c_str());
        return desktop::TerminationSignal::kExitStatus;
    }
    if (!outcome.passed) {
        std::fprintf(stderr, "%s", outcome.failure.c_str());
        return 1;
    }
    return 0;
}

int runPlay(const CommandLine& line) {
    desktop::PlayScript script;
    std::string error;
    // The whole script is checked before the game starts.
    if (!desktop::PlayScript::load(line.play, script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // A script that opens with a seed is seeded before the first scene is made: that scene's own
    // draws (stars, drifting labels, timers of random length) then replay too, and with them
    // every later draw.
    for (const desktop::PlayCommand& command : script.commands) {
        if (command.kind != desktop::PlayCommand::Kind::Seed) {
            break;
        }
        desktop::GameScriptHost::seedGame(command.seed);
    }
    engine::Director& director = engine::Director::getInstance();
    Veyrun::Launcher launcher([&line] { return createScene(line); });

    if (line.window) {
        launcher.initContextAttributes();
        engine::Size size{540, 960};
        if (line.sizeGiven) {
            size = {static_cast<float>(line.width), static_cast<float>(line.height)};
        }
        engine::RefPtr<engine::SdlWindow> window =
            engine::SdlWindow::create(Veyrun::Launcher::kWindowTitle, size);
        if (!window) {
            std::fprintf(stderr, "No window could be opened; play headless or --offscreen.\n");
            return 1;
        }
        director.setView(window.get());
        engine::GLRenderer renderer;
        if (!renderer.init()) {
            return 1;
        }
        director.setRenderer(&renderer);
        engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
        int result = launch(launcher) ? runScript(script, launcher, &renderer, window.get()) : 1;
        stop(director);
        return result;
    }

    if (line.offscreen) {
        engine::OffscreenSurface surface;
        if (!surface.init(line.width, line.height)) {
            return 1;
        }
        keepGlDriverLoaded();
        useFrameOfSize(line);
        engine::GLRenderer renderer;
        if (!renderer.init()) {
            return 1;
        }
        director.setRenderer(&renderer);
        engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
        int result =
            launch(launcher) ? runScript(script, launcher, &renderer, nullptr, line.drawEvery) : 1;
        stop(director);
        return result;
    }

    // Headless: no GL, no sound card; the recording backend keeps the sound calls.
    useFrameOfSize(line);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    int result = launch(launcher) ? runScript(script, launcher, nullptr, nullptr) : 1;
    stop(director);
    return result;
}

int runWindow(const CommandLine& line) {
    Veyrun::Launcher launcher([&line] { return createScene(line); });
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
    engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
    if (!launch(launcher)) {
        stop(director);
        return 1;
    }
    Uint64 last = SDL_GetTicks64();
    while (window->pollEvents() && !desktop::TerminationSignal::received()) {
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
    // Closing the window (or being told to stop) is leaving the game: save it as a phone does
    // when the game goes to the background.
    launcher.applicationDidEnterBackground();
    stop(director);
    return desktop::TerminationSignal::received() ? desktop::TerminationSignal::kExitStatus : 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    CommandLine line;
    std::string message;
    bool help = false;
    if (!CommandLine::parse(argc, argv, line, message, help)) {
        std::fprintf(help ? stdout : stderr, "%s\n", message.c_str());
        if (!help) {
            std::fprintf(stderr, "Run veyrun --help for the switches.\n");
        }
        return help ? 0 : 2;
    }
    desktop::TerminationSignal::install();
    if (!line.play.empty()) {
        return runPlay(line);
    }
    if (!line.screenshot.empty()) {
        return runScreenshot(line);
    }
    return runWindow(line);
}
