// The camp's column and sky, offscreen at 1080 x 1920: a column of 30 stored layers (3 ancient,
// 27 stays) rebuilt from the store as a camp scene opens, and drawn in a frame; one stay's layer
// drawn and stored (with its flush) as the migration screen does it; one camp frame with a full
// shower of rain (three times the file's drops).
// Targets: 5 ms or less to rebuild and to draw the column; 2 ms or less of CPU for the rain frame.
#include <benchmark/benchmark.h>

#include "Classes/camp/UIStratigraphy.h"
#include "Classes/camp/UIWeather.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StoryImages.h"
#include "bench/support/OffscreenRenderer.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace {

using Veyrun::UIStratigraphy;
using Veyrun::UserData;

constexpr int kStays = 27;

// A new game of the first story on a scratch store, its pictures cached.
void startGame(engine::KeyValueStore& store) {
    store.open(bench::scratchDataFolder() + "/store.plist");
    UserData& data = UserData::getInstance();
    data.setCurrentStory("antecessor1", 0);
    Veyrun::World::getInstance().load("antecessor1");
    data.resetStoredData("antecessor1");
    data.newMigration();
    Veyrun::StoryImages::loadNow("antecessor", "antecessor1");
}

// The camp scene's nodes the column needs.
struct Camp {
    engine::Scene* scene;
    UIStratigraphy* column;
    explicit Camp(engine::Size visible) : scene(engine::Scene::create()) {
        scene->setContentSize(visible);
        engine::Node* game = engine::Node::create();
        game->setContentSize(visible);
        scene->addChild(game, 0, "game");
        column = UIStratigraphy::create(visible);
        game->addChild(column);
    }
};

// Three ancient layers, 27 stays of growing business, the surface: all stored.
void drawThirtyLayers(engine::Size visible) {
    UserData& data = UserData::getInstance();
    data.setCurrentStory("antecessor1", 0);  // an empty column again
    Camp camp(visible);
    camp.column->openFromMenu();
    for (int stay = 0; stay < kStays; ++stay) {
        data.increaseStat("actionsTaken", 10);
        camp.column->drawStayLayer();
    }
}

void StoreOneStayLayer(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    startGame(store);
    drawThirtyLayers(app.director().getVisibleSize());
    for (auto _ : state) {
        UserData::getInstance().increaseStat("actionsTaken", 25);
        UIStratigraphy::storeStayLayer(app.director().getVisibleSize());
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(StoreOneStayLayer)->Unit(benchmark::kMillisecond);

bool openOffscreen(benchmark::State& state, engine::GLRenderer*& out) {
    out = bench::offscreenRenderer(state);
    return out != nullptr;
}

void FrameOfColumnOfThirtyLayers(benchmark::State& state) {
    engine::GLRenderer* renderer = nullptr;
    if (!openOffscreen(state, renderer)) {
        return;
    }
    engine::HeadlessApp app;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    startGame(store);
    drawThirtyLayers(app.director().getVisibleSize());
    app.director().setRenderer(renderer);
    Camp camp(app.director().getVisibleSize());
    const float height = camp.column->rebuild();
    camp.column->setContentSize({app.director().getVisibleSize().width, height});
    // The view halfway down the column, as while it rises.
    camp.scene->getChildByName("game")->setPosition(0, 0.5f * height);
    app.director().runWithScene(camp.scene);
    app.step(2);
    for (auto _ : state) {
        app.step(1);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["draw_calls"] = renderer->getLastFrameDrawCalls();
    state.counters["culled"] = renderer->getLastFrameCulled();
    state.counters["layers"] = static_cast<double>(camp.column->getChildrenCount());
    app.director().setRenderer(nullptr);
}
BENCHMARK(FrameOfColumnOfThirtyLayers)->Unit(benchmark::kMicrosecond);

void RebuildColumnOfThirtyLayers(benchmark::State& state) {
    engine::HeadlessApp app;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    startGame(store);
    drawThirtyLayers(app.director().getVisibleSize());
    size_t layers = 0;
    for (auto _ : state) {
        Camp camp(app.director().getVisibleSize());
        camp.column->rebuild();
        layers = camp.column->getChildrenCount();
        benchmark::DoNotOptimize(layers);
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["layers"] = static_cast<double>(layers);
}
BENCHMARK(RebuildColumnOfThirtyLayers)->Unit(benchmark::kMillisecond);

void CampFrameWithRain(benchmark::State& state) {
    engine::GLRenderer* renderer = nullptr;
    if (!openOffscreen(state, renderer)) {
        return;
    }
    engine::HeadlessApp app;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    startGame(store);
    app.director().setRenderer(renderer);
    const engine::Size v = app.director().getVisibleSize();
    Camp camp(v);
    engine::Node* game = camp.scene->getChildByName("game");
    engine::Node* landscape = engine::Node::create();
    landscape->setContentSize(v);
    game->addChild(landscape, 0, "landscape");
    landscape->addChild(engine::LayerColor::create({172, 227, 241, 255}, v.width, v.height), 0,
                        "sky");
    landscape->addChild(engine::Sprite::create("gui/sprites/river_antecessor.png"), 1);
    landscape->getChildren().back()->setAnchorPoint({0, 0});
    app.director().runWithScene(camp.scene);
    Veyrun::Camp& current = *Veyrun::Group::getInstance().getCurrentCamp();
    current.setCanRain(true);
    for (uint32_t seed = 1; !Veyrun::UIWeather::findShower(camp.scene); ++seed) {
        engine::Random::seed(seed);
        Veyrun::UIWeather::checkRain(camp.scene, current);
    }
    // Past the 2 s wait and until the drops are as many as they get.
    app.stepSeconds(6.0f);
    engine::ParticleSystem* rain = Veyrun::UIWeather::findShower(camp.scene);
    for (auto _ : state) {
        app.step(1);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["drops"] = rain ? rain->getParticleCount() : 0;
    state.counters["draw_calls"] = renderer->getLastFrameDrawCalls();
    app.director().setRenderer(nullptr);
}
BENCHMARK(CampFrameWithRain)->Unit(benchmark::kMicrosecond);

}  // namespace
