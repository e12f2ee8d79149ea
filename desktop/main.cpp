// The desktop shell: a portrait window at 60 frames a second with the game's first scene, an
// offscreen picture with --screenshot, or the scripted player with --play. `veyrun --help`
// lists the switches; desktop/CommandLine.h shows them with examples.
#include <SDL.h>           // Required for: SDL_GetTicks64, SDL_Delay, SDL_SetMainReady
#include <spawn.h>         // Required for: posix_spawn
#include <sys/resource.h>  // Required for: getrusage
#include <sys/wait.h>      // Required for: waitpid
#include <chrono>          // Required for: wall-clock time of autoplayed games
#include <cstdio>          // Required for: std::fprintf
#include <filesystem>      // Required for: the data folder
#include <functional>      // Required for: std::function
#include <memory>          // Required for: std::make_unique
#include <random>          // Required for: the moments a game is stopped
#include <string>          // Required for: std::string
#include <vector>          // Required for: a child's arguments

#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneCatalogue.h"
#include "desktop/AutoplayPart.h"
#include "desktop/Autoplayer.h"
#include "desktop/CommandLine.h"
#include "desktop/GameScriptHost.h"
#include "desktop/PlayScript.h"
#include "desktop/SampleEffects.h"
#include "desktop/ScriptRunner.h"
#include "desktop/TerminationSignal.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/headless/FrameStepper.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/GLRenderer.h"
#include "engine/samples/AtlasSampleScene.h"
#include "engine/samples/ExtrasSampleScene.h"
#include "engine/samples/SampleScene.h"

namespace {

using desktop::CommandLine;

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
    engine::OffscreenRenderer offscreen;
    if (!offscreen.init(line.width, line.height)) {
        return 1;
    }
    useFrameOfSize(line);
    engine::GLRenderer& renderer = offscreen.renderer();
    engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    Veyrun::Launcher launcher([&line] { return createScene(line); });
    if (!launch(launcher)) {
        stop(director);
        return 1;
    }
    for (int i = 0; i < line.frames; ++i) {
        director.mainLoop(engine::Director::kFrameTime);
    }
    engine::Image shot = renderer.readScreen();
    stop(director);
    if (!shot.savePng(line.screenshot)) {
        return 1;
    }
    std::printf("%s: %dx%d, %d frames, %u draw calls and %.2f screens of pixels in the last\n",
                line.screenshot.c_str(), shot.getWidth(), shot.getHeight(), line.frames,
                renderer.getLastFrameDrawCalls(), renderer.getLastFrameFill());
    return 0;
}

// A window shows every frame at real speed; offscreen, the game steps every frame but software
// GL draws a sample of them (and every shot), which keeps long runs affordable.
struct FramePace {
    bool windowClosed = false;
    Uint64 frameStart = 0;
};

void paceFrames(engine::FrameStepper& frames, engine::SdlWindow* window, unsigned drawEvery,
                FramePace& pace) {
    frames.setDrawInterval(window ? 1 : drawEvery);
    pace.frameStart = SDL_GetTicks64();
    frames.setFrameHook([window, &pace] {
        if (window) {
            window->swapBuffers();
            // Keep to the frame interval, so a person sees the game at its real speed.
            Uint64 spent = SDL_GetTicks64() - pace.frameStart;
            if (spent < 16) {
                SDL_Delay(static_cast<Uint32>(16 - spent));
            }
            pace.frameStart = SDL_GetTicks64();
            pace.windowClosed = !window->pollEvents();
        }
        return !pace.windowClosed && !desktop::TerminationSignal::received();
    });
}

// Runs the script on the launched game; in a window the frames keep real time.
int runScript(const desktop::PlayScript& script, Veyrun::Launcher& launcher,
              engine::GLRenderer* renderer, engine::SdlWindow* window, unsigned drawEvery = 1) {
    engine::FrameStepper frames(engine::Director::kFrameTime);
    FramePace pace;
    paceFrames(frames, window, drawEvery, pace);
    desktop::GameScriptHost host(launcher, renderer);
    desktop::ScriptRunner runner(frames, host, stdout);
    desktop::ScriptRunner::Outcome outcome = runner.run(script);
    if (pace.windowClosed || desktop::TerminationSignal::received()) {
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

using GameBody =
    std::function<int(Veyrun::Launcher&, engine::GLRenderer*, engine::SdlWindow*, unsigned)>;

// Launches the game in a window, offscreen or headless, as the line asks, and runs `body` on it.
int withGame(const CommandLine& line, const GameBody& body) {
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
        int result = launch(launcher) ? body(launcher, &renderer, window.get(), 1) : 1;
        stop(director);
        return result;
    }

    if (line.offscreen) {
        engine::OffscreenRenderer offscreen;
        if (!offscreen.init(line.width, line.height)) {
            return 1;
        }
        useFrameOfSize(line);
        director.setRenderer(&offscreen.renderer());
        engine::AudioPlayer::getInstance().setBackend(std::make_unique<engine::SdlAudioBackend>());
        int result =
            launch(launcher) ? body(launcher, &offscreen.renderer(), nullptr, line.drawEvery) : 1;
        stop(director);
        return result;
    }

    // Headless: no GL, no sound card; the recording backend keeps the sound calls.
    useFrameOfSize(line);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    int result = launch(launcher) ? body(launcher, nullptr, nullptr, 1) : 1;
    stop(director);
    return result;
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
    return withGame(line, [&script](Veyrun::Launcher& launcher, engine::GLRenderer* renderer,
                                    engine::SdlWindow* window, unsigned drawEvery) {
        return runScript(script, launcher, renderer, window, drawEvery);
    });
}

// --- the autoplayer ---

uint32_t gameSeed(const CommandLine& line, int game) {
    return line.seed + static_cast<uint32_t>(game) * 7919u;
}

std::string replayHint(const CommandLine& line, uint32_t seed) {
    return "replay: veyrun --autoplay --story " + line.story + " --seed " + std::to_string(seed) +
           (line.restarts > 0 ? " --restarts " + std::to_string(line.restarts) : "") + " --window";
}

void printGame(const CommandLine& line, uint32_t seed, const desktop::AutoplayRecord& record,
               double wallSeconds, int restarts, long peakKilobytes) {
    std::printf(
        "autoplay %s seed %u: %d actions, %d migrations, %d events, grade %s, "
        "%.1f s game time, %.1f s wall time",
        line.story.c_str(), seed, record.actions, record.migrations, record.events,
        record.grade.c_str(), record.gameSeconds, wallSeconds);
    if (line.restarts > 0) {
        std::printf(", %d restarts, peak %ld MB", restarts, peakKilobytes / 1024);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Every story may be played: the data folder is that of a player who has opened them all.
void openEveryStory() {
    // The progress after the third story, which opens the fourth and last.
    constexpr int kEveryStoryOpen = 3;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    if (store.getInteger("progress", 0) < kEveryStoryOpen) {
        store.setInteger("progress", kEveryStoryOpen);
        store.flush();
    }
}

// The games (or the one part of a restarted game a child plays) in this process.
int runAutoplayHere(const CommandLine& line, Veyrun::Launcher& launcher,
                    engine::GLRenderer* renderer, engine::SdlWindow* window, unsigned drawEvery) {
    engine::FrameStepper frames(engine::Director::kFrameTime);
    FramePace pace;
    paceFrames(frames, window, drawEvery, pace);
    desktop::GameScriptHost host(launcher, renderer);
    if (!line.autoplayPart.empty()) {
        desktop::AutoplayPart part;
        if (!desktop::AutoplayPart::read(line.autoplayPart, part)) {
            std::fprintf(stderr, "%s cannot be read\n", line.autoplayPart.c_str());
            return 1;
        }
        desktop::Autoplayer::Setup setup{line.story,      line.seed,          line.shots,
                                         part.continuing, part.expectedState, part.stopAfterActions,
                                         line.inspect,    line.language,      line.policy};
        desktop::Autoplayer player(frames, host, setup, part.record);
        desktop::Autoplayer::Outcome outcome = player.play();
        part.record = outcome.record;
        part.stateAtStop = outcome.stateAtStop;
        part.end = outcome.end == desktop::Autoplayer::End::Finished  ? "finished"
                   : outcome.end == desktop::Autoplayer::End::Stopped ? "stopped"
                                                                      : "failed";
        part.write(line.autoplayPart);
        if (outcome.end == desktop::Autoplayer::End::Failed) {
            std::fprintf(stderr, "%s", outcome.failure.c_str());
            return 1;
        }
        return 0;
    }
    for (int game = 0; game < line.games; ++game) {
        const uint32_t seed = gameSeed(line, game);
        const auto start = std::chrono::steady_clock::now();
        desktop::Autoplayer::Setup setup;
        setup.story = line.story;
        setup.seed = seed;
        setup.shotsFolder = line.shots;
        setup.inspect = line.inspect;
        setup.language = line.language;
        setup.policy = line.policy;
        desktop::Autoplayer player(frames, host, setup);
        desktop::Autoplayer::Outcome outcome = player.play();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.end != desktop::Autoplayer::End::Finished) {
            std::fprintf(stderr, "%s%s\n", outcome.failure.c_str(), replayHint(line, seed).c_str());
            return 1;
        }
        printGame(line, seed, outcome.record, wall, 0, 0);
    }
    return 0;
}

// One part of a restarted game in a fresh process of this executable, on the same data folder.
bool runPart(const CommandLine& line, uint32_t seed, const std::string& partFile,
             std::string& error) {
    std::vector<std::string> args = {
        "veyrun",          "--autoplay", "--story",  line.story, "--seed", std::to_string(seed),
        "--autoplay-part", partFile,     "--policy", line.policy};
    if (line.offscreen) {
        args.push_back("--offscreen");
    }
    if (line.window) {
        args.push_back("--window");
    }
    if (line.sizeGiven) {
        args.push_back("--size");
        args.push_back(std::to_string(line.width) + "x" + std::to_string(line.height));
    }
    if (!line.shots.empty()) {
        args.push_back("--shots");
        args.push_back(line.shots);
    }
    if (line.inspect) {
        args.push_back("--inspect");
    }
    if (!line.language.empty()) {
        args.push_back("--language");
        args.push_back(line.language);
    }
    args.push_back("--draw-every");
    args.push_back(std::to_string(line.drawEvery));
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "the next part of the game could not be started";
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        error = "the part of the game was lost";
        return false;
    }
    if (WIFSIGNALED(status)) {
        error = "the part of the game died of signal " + std::to_string(WTERMSIG(status));
        return false;
    }
    if (WEXITSTATUS(status) != 0) {
        error =
            "the part of the game failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        return false;
    }
    return true;
}

// Each game in parts: stopped at random moments, continued by a fresh process each time.
int runAutoplayWithRestarts(const CommandLine& line) {
    // Beside the saved game, in a folder the first child may not have made yet.
    const std::string folder = engine::KeyValueStore::defaultDataDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string partFile = folder + "/autoplay-part.txt";
    for (int game = 0; game < line.games; ++game) {
        const uint32_t seed = gameSeed(line, game);
        const auto start = std::chrono::steady_clock::now();
        std::mt19937 moments(seed ^ 0x51edu);
        std::uniform_int_distribution<int> actionsBetween(3, 25);
        desktop::AutoplayPart part;
        int restarts = 0;
        int nextStop = actionsBetween(moments);
        part.stopAfterActions = line.restarts > 0 ? nextStop : -1;
        while (true) {
            part.end.clear();
            std::string error;
            if (!part.write(partFile) || !runPart(line, seed, partFile, error) ||
                !desktop::AutoplayPart::read(partFile, part)) {
                std::fprintf(stderr, "autoplay %s seed %u, part %d: %s\n%s\n", line.story.c_str(),
                             seed, restarts + 1,
                             error.empty() ? "its record cannot be read" : error.c_str(),
                             replayHint(line, seed).c_str());
                return 1;
            }
            if (part.end != "stopped") {
                break;
            }
            ++restarts;
            part.continuing = true;
            part.expectedState = part.stateAtStop;
            nextStop += actionsBetween(moments);
            part.stopAfterActions = restarts < line.restarts ? nextStop : -1;
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        printGame(line, seed, part.record, wall, restarts, usage.ru_maxrss);
    }
    std::remove(partFile.c_str());
    return 0;
}

int runAutoplay(const CommandLine& line) {
    if (!line.shots.empty()) {
        // The pictures' folder is made as a folder given to any tool would be.
        std::error_code error;
        std::filesystem::create_directories(line.shots, error);
        if (error) {
            std::fprintf(stderr, "--shots %s: the folder cannot be made (%s)\n", line.shots.c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    if (line.restarts > 0 && line.autoplayPart.empty()) {
        return runAutoplayWithRestarts(line);
    }
    openEveryStory();
    // Seeded before the menu is made, so that its own draws replay too.
    desktop::GameScriptHost::seedGame(line.seed);
    return withGame(line, [&line](Veyrun::Launcher& launcher, engine::GLRenderer* renderer,
                                  engine::SdlWindow* window, unsigned drawEvery) {
        return runAutoplayHere(line, launcher, renderer, window, drawEvery);
    });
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
    if (line.autoplay) {
        return runAutoplay(line);
    }
    if (!line.play.empty()) {
        return runPlay(line);
    }
    if (!line.screenshot.empty()) {
        return runScreenshot(line);
    }
    return runWindow(line);
}
