// The camp scene's costs, through Mesa at 1080 x 1920 with a fresh camp of antecessor1:
// - one step of its blur (UIBlurLayer::apply at a new strength, finished on the GPU side);
// - the capture of the blurred landscape handed to an activity;
// - one idle frame of a focused camp, without and with drawing;
// - leaving for an activity without the prescribed animation: from the last blur step to the
//   gathering scene's first drawn frame (capture, creation, scene change, first frame).
#include <benchmark/benchmark.h>

#include <chrono>  // Required for: timing single frames
#include <cstdio>  // Required for: std::fprintf

#include "Classes/camp/UICamp.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/Launcher.h"
#include "Classes/shell/SceneCatalogue.h"
#include "Classes/shell/SceneWiring.h"
#include "Classes/shell/UIBlurLayer.h"
#include "bench/support/OffscreenRenderer.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NodeCapture.h"

namespace {

using Veyrun::UICamp;

// A camp of a new game on a director that draws (or not), played until it is focused.
struct CampBench {
    explicit CampBench(bool draw) {
        // A scratch data folder: the benchmark never touches a player's save.
        bench::scratchDataFolder();
        app.director().setRenderer(draw ? bench::offscreenRenderer() : nullptr);
        engine::FileUtils::getInstance().setSearchPaths({"lang/", "audio/"});
        Veyrun::UserData::getInstance().setHeightPercentage(1.0f);
        Veyrun::UserData::getInstance().setSound(false);
        Veyrun::SceneWiring::linkAll();
        Veyrun::SceneCatalogue::prepareNewGame("antecessor1");
        Veyrun::World::getInstance().setEventFrequency(0);
        camp = UICamp::createSceneContinue();
        app.director().runWithScene(camp);
        for (int frame = 0; frame < 60 * 30 && !(camp->canInteract() && !camp->performingChecks());
             ++frame) {
            app.step();
        }
        app.stepSeconds(2);
        if (draw) {
            glFinish();  // the frames queued so far are not the measured ones
        }
        if (!camp->canInteract()) {
            std::fprintf(stderr, "camp bench: the camp did not become playable\n");
        }
    }
    ~CampBench() { app.director().setRenderer(nullptr); }

    engine::HeadlessApp app;
    UICamp* camp = nullptr;
};

void CampBlurStep(benchmark::State& state) {
    if (!bench::offscreenRenderer()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CampBench bench(true);
    auto* blur = static_cast<Veyrun::UIBlurLayer*>(
        bench.camp->getGameLayer()->getChildByName("blurredLandscape"));
    float strength = 0;
    for (auto _ : state) {
        strength = strength >= 0.875f ? 0.125f : strength + 0.125f;
        blur->setBlurStrength(strength);
        blur->apply();
        glFinish();
    }
}
BENCHMARK(CampBlurStep)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The picture the activity scene receives: the blurred landscape captured at scale 1.
void CampCaptureBlurredLandscape(benchmark::State& state) {
    if (!bench::offscreenRenderer()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CampBench bench(true);
    engine::Node* blurred = bench.camp->getGameLayer()->getChildByName("blurredLandscape");
    for (auto _ : state) {
        engine::Image picture = engine::captureNode(blurred, 1.0f);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(CampCaptureBlurredLandscape)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void CampIdleFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    if (draw && !bench::offscreenRenderer()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    CampBench bench(draw);
    for (auto _ : state) {
        bench.app.step();
        if (draw) {
            glFinish();
        }
    }
    state.SetLabel(draw ? "drawn" : "headless");
}
BENCHMARK(CampIdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void CampLeaveForAnActivity(benchmark::State& state) {
    if (!bench::offscreenRenderer()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        CampBench bench(true);
        engine::Node* gather =
            bench.camp->getGameLayer()->getChildByName("activities")->getChildByName("gather");
        const engine::Size size = gather->getContentSize();
        const engine::Vec2 at = gather->convertToWorldSpace({size.width / 2, size.height / 2});
        bench.app.touchBegan(at);
        bench.app.step();
        const Clock::time_point released = Clock::now();
        bench.app.touchEnded(at);
        double seconds = std::chrono::duration<double>(Clock::now() - released).count();
        // The prescribed part (the figure crossing, seven blur steps) is left out: only the
        // frame that ends the blur (capture, the gathering scene, the change asked for) and the
        // frame that shows the gathering scene count.
        while (!bench.camp->hasLeft()) {
            const Clock::time_point start = Clock::now();
            bench.app.step();
            glFinish();
            if (bench.camp->hasLeft()) {
                seconds += std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        const Clock::time_point start = Clock::now();
        bench.app.step();
        glFinish();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.SetLabel(bench.app.runningScene()->getName());
    }
}
BENCHMARK(CampLeaveForAnActivity)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
