// The hunt: one 0.1 s step of the hunting ground's rule with a herd of 20 and a party of 4 placed
// the way a sensible player places them, and a frame of the hunting-ground scene while that
// herd runs, headless and drawn offscreen at 1080 x 1920.
//
//   bench_hunt
#include <benchmark/benchmark.h>

#include <memory>  // Required for: the ground

#include "Classes/activities/UIHuntScreen.h"
#include "Classes/model/HuntGround.h"
#include "Classes/model/HuntTactic.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StoryImages.h"
#include "bench/support/OffscreenRenderer.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"

namespace {

constexpr int kHerd = 20;
constexpr int kParty = 4;

// A ground of deer with the party in place and the ambush sprung.
std::unique_ptr<Veyrun::HuntGround> sprungGround(const Veyrun::HuntGround::Setup& setup) {
    auto ground = std::make_unique<Veyrun::HuntGround>(setup, kHerd, kParty);
    for (const auto& spot : Veyrun::HuntTactic::hunterSpots(*ground, setup, kParty)) {
        ground->placeHunter(spot);
    }
    ground->springAmbush(Veyrun::HuntTactic::ambushPoint(*ground, setup));
    return ground;
}

void HuntGroundStep(benchmark::State& state) {
    engine::Random::seed(7);
    Veyrun::HuntGround::Setup setup;
    setup.maxVelocity = 60;
    setup.acceleration = 1.2f;
    setup.resistance = 0.35f;
    auto ground = sprungGround(setup);
    long steps = 0;
    for (auto _ : state) {
        if (ground->isOver()) {
            state.PauseTiming();
            ground = sprungGround(setup);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ground->step());
        ++steps;
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(HuntGroundStep)->Unit(benchmark::kMicrosecond);

// Argument 1: drawn offscreen through Mesa; 0: the game's own work alone, headless.
engine::GLRenderer* offscreen(benchmark::State& state) {
    static engine::GLRenderer headless;
    if (state.range(0) == 0) {
        return &headless;
    }
    return bench::offscreenRenderer(state);
}

// Opens the ground on the running app with the party placed and the ambush sprung.
Veyrun::UIHuntScreen* openRunningHunt(engine::HeadlessApp& app) {
    auto* ground = Veyrun::UIHuntScreen::createScene(kHerd, kParty, "deer");
    app.director().replaceScene(ground);
    app.step(1);
    for (int i = 0; i < kParty; ++i) {
        app.tap({1080.0f * static_cast<float>(i + 1) / (kParty + 1), 150});
    }
    app.stepSeconds(0.3f);
    app.tap({540, 1500});
    return ground;
}

void FrameOfARunningHunt(benchmark::State& state) {
    engine::GLRenderer* renderer = offscreen(state);
    if (!renderer) {
        return;
    }
    engine::HeadlessApp app;
    app.director().setRenderer(state.range(0) ? renderer : nullptr);
    engine::Random::seed(7);
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        Veyrun::World::getInstance().load("antecessor1");
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::StoryImages::loadNow("antecessor", "antecessor1");
    }
    app.director().runWithScene(engine::Scene::create());
    app.step(1);
    Veyrun::UIHuntScreen* ground = openRunningHunt(app);
    // The atlases' first upload belongs to the loading screen, not to a frame of the hunt.
    app.step(3);
    for (auto _ : state) {
        if (ground->isHuntOver()) {
            state.PauseTiming();
            ground = openRunningHunt(app);
            state.ResumeTiming();
        }
        app.step(1);
        if (state.range(0) != 0) {
            unsigned char pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            benchmark::DoNotOptimize(pixel[0]);
        }
    }
    if (state.range(0) != 0) {
        state.counters["draw_calls"] = renderer->getLastFrameDrawCalls();
    }
    app.director().setRenderer(nullptr);
}
// Drawn first: the story's pictures are loaded once, into the offscreen context.
BENCHMARK(FrameOfARunningHunt)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
