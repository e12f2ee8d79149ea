// Pixels drawn per frame (fill) in the game's scenes, offscreen through Mesa at 1080 x 1920:
// each scene is opened as `veyrun --scene NAME` opens it, played until it is idle, then one frame
// is drawn as submitted (the renderer's shortcuts off) and one with them (covered draws dropped).
//
//   bench_fill_rate
// Counters: fill (screens of pixels drawn a frame: pixels over 1080 x 1920) with the shortcuts,
// fill_as_submitted without them, covered (draws dropped as hidden), draw_calls, and
// pixels_differing between the two pictures of the same frame (0: the shortcuts change nothing).
// The time is one idle frame with the shortcuts, the GPU's (llvmpipe's) share included.
#include <benchmark/benchmark.h>

#include <cstring>  // Required for: std::memcmp
#include <string>   // Required for: scene names
#include <vector>   // Required for: pixels

#include "Classes/camp/UICamp.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneCatalogue.h"
#include "bench/support/OffscreenRenderer.h"
#include "bench/support/ScratchFolder.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"

namespace {

struct SceneCase {
    const char* scene;
    const char* story;
    float settleSeconds;  // until openings and their animations are over
};
// "campIdle": a continued camp with no event rolled, once the player can act in it.
const SceneCase kScenes[] = {
    {"mainMenu", "", 12},
    {"campIdle", "antecessor1", 4},
    {"campIdle", "neanderthal1", 4},
    {"camp", "antecessor1", 12},
    {"gather", "antecessor1", 6},
    {"hunt", "antecessor1", 6},
    {"huntScreen", "antecessor1", 6},
};

engine::Scene* openScene(const SceneCase& which) {
    if (std::string(which.scene) == "campIdle") {
        if (!Veyrun::SceneCatalogue::prepareNewGame(which.story)) {
            return nullptr;
        }
        Veyrun::World::getInstance().setEventFrequency(0);
        return Veyrun::UICamp::createSceneContinue();
    }
    const Veyrun::SceneCatalogue::Entry* entry = Veyrun::SceneCatalogue::find(which.scene);
    Veyrun::SceneCatalogue::Request request{which.story, {}};
    return entry && Veyrun::SceneCatalogue::prepare(*entry, request) ? entry->create(request)
                                                                     : nullptr;
}

void SceneFill(benchmark::State& state) {
    engine::GLRenderer* renderer = bench::offscreenRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // A scratch data folder: the benchmark never touches a player's save.
    bench::scratchDataFolder();
    const SceneCase& which = kScenes[state.range(0)];
    state.SetLabel(std::string(which.scene) + (*which.story ? " " : "") + which.story);
    engine::HeadlessApp app;
    app.director().setRenderer(renderer);
    Veyrun::UserData::getInstance().setSound(false);
    Veyrun::Launcher launcher([&which] { return openScene(which); });
    launcher.applicationDidFinishLaunching();
    if (!app.runningScene()) {
        state.SkipWithError("the scene could not be opened");
        return;
    }
    if (auto* camp = dynamic_cast<Veyrun::UICamp*>(app.runningScene())) {
        for (int frame = 0; frame < 60 * 30 && !(camp->canInteract() && !camp->performingChecks());
             ++frame) {
            app.step();
        }
    }
    app.stepSeconds(which.settleSeconds);
    // One state of the scene drawn twice: as submitted, then with the shortcuts.
    renderer->setShortcuts(false);
    app.director().drawScene();
    const double asSubmitted = renderer->getLastFrameFill();
    const std::vector<uint8_t> plain = renderer->readScreen().getData();
    renderer->setShortcuts(true);
    app.director().drawScene();
    const double fill = renderer->getLastFrameFill();
    const unsigned covered = renderer->getLastFrameCovered();
    const std::vector<uint8_t> fast = renderer->readScreen().getData();
    double differing = plain.size() == fast.size() ? 0 : -1;
    for (size_t i = 0; differing >= 0 && i < plain.size(); i += 4) {
        differing += std::memcmp(&plain[i], &fast[i], 4) != 0;
    }
    for (auto _ : state) {
        app.step(1);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["fill"] = fill;
    state.counters["fill_as_submitted"] = asSubmitted;
    state.counters["covered"] = covered;
    state.counters["pixels_differing"] = differing;
    state.counters["draw_calls"] = renderer->getLastFrameDrawCalls();
    app.director().setRenderer(nullptr);
}

}  // namespace

BENCHMARK(SceneFill)
    ->DenseRange(0, static_cast<int>(std::size(kScenes)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
