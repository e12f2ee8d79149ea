// The activity scenes: opening one over a captured picture up to its first drawn frame, and a
// frame of a tool making panel of 12 pages while "run" is held and the costs fly, drawn offscreen
// at 1080 x 1920.
//
//   bench_activities
#include <benchmark/benchmark.h>

#include <string>  // Required for: tool ids

#include "Classes/activities/ActivityStaging.h"
#include "Classes/activities/UIChoice.h"
#include "Classes/activities/UIGather.h"
#include "Classes/activities/UIMake.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/SceneWiring.h"
#include "Classes/shell/StoryImages.h"
#include "bench/support/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/extras/PageView.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"

namespace {

// Argument 1: drawn offscreen through Mesa; 0: the game's own work alone, headless.
engine::GLRenderer* offscreen(benchmark::State& state) {
    static engine::GLRenderer headless;
    if (state.range(0) == 0) {
        return &headless;
    }
    return bench::offscreenRenderer(state);
}

void loadStory() {
    Veyrun::SceneWiring::linkAll();
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    Veyrun::World::getInstance().load("antecessor1");
    Veyrun::UserData::getInstance().newMigration();
    Veyrun::StoryImages::loadNow("antecessor", "antecessor1");
    for (const char* name : {"gather", "make", "butcher"}) {
        Veyrun::UserData::getInstance().tutorialShown(name);
    }
}

void finish(benchmark::State& state, engine::GLRenderer& renderer) {
    if (state.range(0) == 0) {
        return;
    }
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel[0]);
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
}

void OpenGatheringOverAPicture(benchmark::State& state) {
    engine::GLRenderer* renderer = offscreen(state);
    if (!renderer) {
        return;
    }
    engine::HeadlessApp app;
    app.director().setRenderer(state.range(0) ? renderer : nullptr);
    loadStory();
    const engine::Image picture = Veyrun::activityBackground("");
    app.director().runWithScene(engine::Scene::create());
    app.step(1);
    // The atlases' first upload and the font's glyphs belong to the loading screen, not here.
    for (int warm = 0; warm < 2; ++warm) {
        app.director().replaceScene(Veyrun::SceneRegistry::openActivity("gather", picture));
        app.step(2);
    }
    for (auto _ : state) {
        app.director().replaceScene(Veyrun::SceneRegistry::openActivity("gather", picture));
        app.step(1);  // the change of scene and the first frame drawn
        finish(state, *renderer);
    }
    app.director().setRenderer(nullptr);
}
BENCHMARK(OpenGatheringOverAPicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void FrameOfTwelvePagesWhileCostsFly(benchmark::State& state) {
    engine::GLRenderer* renderer = offscreen(state);
    if (!renderer) {
        return;
    }
    engine::HeadlessApp app;
    app.director().setRenderer(state.range(0) ? renderer : nullptr);
    loadStory();
    // Twelve tools, each costing stone, wood and food, so every hold flies a full row.
    auto& tools = Veyrun::World::getInstance().getTools();
    for (int i = 0; tools.size() < 12; ++i) {
        tools["tool" + std::to_string(i)].resources = {{"stone", 2}, {"wood", 3}, {"food", 1}};
    }
    tools["chopper"].resources = {{"stone", 2}, {"wood", 3}, {"food", 1}};
    Veyrun::Group::getInstance().setResource("stone", 99);
    Veyrun::Group::getInstance().setResource("wood", 99);
    Veyrun::Group::getInstance().setFood(Veyrun::Group::getInstance().getMaxFood());
    Veyrun::UIMake* scene = nullptr;
    {
        engine::LogCapture quiet;  // the made-up tools have no pictures
        scene = Veyrun::UIMake::createScene();
        scene->setBackground(Veyrun::activityBackground(""));
        app.director().runWithScene(scene);
        app.stepSeconds(1.0f);
    }
    engine::Node* run = scene->getChildByName("hud")->getChildByName("run");
    engine::Rect box = run->getBoundingBox();
    const engine::Vec2 middle{box.origin.x + box.size.width / 2,
                              box.origin.y + box.size.height / 2};
    app.touchBegan(middle);
    for (auto _ : state) {
        // Let go before the ring runs the activity, and press again: the costs keep flying.
        if (scene->getRing().getPercentage() >= 98) {
            app.touchEnded(middle);
            app.touchBegan(middle);
        }
        app.step(1);
        finish(state, *renderer);
    }
    state.counters["pages"] =
        static_cast<double>(scene->getChoicePanel()->getPages()->getPageCount());
    state.counters["copies"] = static_cast<double>(scene->getFlyingCostCount());
    app.director().setRenderer(nullptr);
}
BENCHMARK(FrameOfTwelvePagesWhileCostsFly)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace
