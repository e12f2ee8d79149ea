// The main menu as the player sees it after its opening: the four-screen sky (400 background
// star emitters in one batch, every constellation's stars in a batch of its own), the drifting
// labels and the fire, at 1080 x 1920. One iteration is one frame on the main thread.
//   MainMenuFrameHeadless: timers, actions and particles, no drawing.
//   MainMenuFrameOffscreen: the same plus the draw calls through Mesa (no read-back, so the
//   figure is the main thread's share); "draw_calls" and "batches" count the frame's calls and
//   the particle batches in the tree. Target: 1 ms or less, one draw call per particle batch.
#include <benchmark/benchmark.h>

#include <functional>  // Required for: the tree walk
#include <string>      // Required for: the scratch store's path

#include "Classes/menus/UIMainMenu.h"
#include "Classes/persistence/UserData.h"
#include "bench/support/OffscreenRenderer.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"

namespace {

struct SkyCount {
    int batches = 0;
    int emitters = 0;
    int particles = 0;
};

SkyCount countSky(engine::Node* node) {
    SkyCount count;
    std::function<void(engine::Node*)> walk = [&](engine::Node* each) {
        if (dynamic_cast<engine::ParticleBatchNode*>(each)) {
            ++count.batches;
        }
        if (auto* emitter = dynamic_cast<engine::ParticleSystem*>(each)) {
            ++count.emitters;
            count.particles += emitter->getParticleCount();
        }
        for (engine::Node* child : each->getChildren()) {
            walk(child);
        }
    };
    walk(node);
    return count;
}

// The menu after its opening, every figure lit; its settings go to a scratch store, never to a
// player's.
engine::Scene* openMenu(engine::HeadlessApp& app) {
    engine::KeyValueStore::getInstance().open(bench::scratchDataFolder() + "/store.plist");
    engine::Random::seed(5);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    Veyrun::UserData::getInstance().setLanguage("en");
    engine::Scene* menu = Veyrun::UIMainMenu::createScene();
    app.director().runWithScene(menu);
    app.stepSeconds(13.0f);
    return menu;
}

void report(benchmark::State& state, engine::Scene* menu) {
    const SkyCount sky = countSky(menu);
    state.counters["batches"] = sky.batches;
    state.counters["emitters"] = sky.emitters;
    state.counters["particles"] = sky.particles;
}

void MainMenuFrameHeadless(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::Scene* menu = openMenu(app);
    for (auto _ : state) {
        app.step();
    }
    report(state, menu);
}
BENCHMARK(MainMenuFrameHeadless)->Unit(benchmark::kMicrosecond);

void MainMenuFrameOffscreen(benchmark::State& state) {
    engine::GLRenderer* drawing = bench::offscreenRenderer(state);
    if (!drawing) {
        return;
    }
    engine::GLRenderer& renderer = *drawing;
    engine::HeadlessApp app;
    app.director().setRenderer(&renderer);
    engine::Scene* menu = openMenu(app);
    for (auto _ : state) {
        app.step();
        glFlush();
    }
    report(state, menu);
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    app.director().setRenderer(nullptr);
}
BENCHMARK(MainMenuFrameOffscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
