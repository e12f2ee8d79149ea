// Resident memory over 10,000 offscreen frames of the main menu at 1080 x 1920, drawn through
// Mesa as --screenshot and the scripted player draw them: every frame must be retired by the GL
// driver, so the figure stays flat after the first frames' textures and programs.
//   rss_first_MiB   VmRSS after the menu's opening (its textures uploaded)
//   rss_warm_MiB    VmRSS 1,000 frames later (the sky's particles all born, buffers grown)
//   rss_last_MiB    VmRSS after 10,000 frames
//   growth_KiB_per_1000_frames   the largest rise over any later 1,000 frames
// The label lists VmRSS every 1,000 frames, MiB.
#include <benchmark/benchmark.h>

#include <algorithm>  // Required for: std::max
#include <fstream>    // Required for: /proc/self/status
#include <string>     // Required for: the scratch store's path, the label

#include "Classes/menus/UIMainMenu.h"
#include "Classes/persistence/UserData.h"
#include "bench/support/OffscreenRenderer.h"
#include "bench/support/ScratchFolder.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GLRenderer.h"

namespace {

constexpr int kFrames = 10000;
constexpr int kSampleEvery = 1000;

// VmRSS of this process, KiB; 0 when /proc cannot be read.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

void OffscreenMenuResidentMemory(benchmark::State& state) {
    engine::GLRenderer* drawing = bench::offscreenRenderer(state);
    if (!drawing) {
        return;
    }
    engine::GLRenderer& renderer = *drawing;
    engine::KeyValueStore::getInstance().open(bench::scratchDataFolder() + "/store.plist");
    engine::Random::seed(5);
    engine::AudioPlayer::getInstance().setBackend(
        std::make_unique<engine::RecordingAudioBackend>());
    engine::HeadlessApp app;
    app.director().setRenderer(&renderer);
    Veyrun::UserData::getInstance().setLanguage("en");
    app.director().runWithScene(Veyrun::UIMainMenu::createScene());
    app.step(60);
    long first = 0, warm = 0, last = 0, growth = 0;
    std::string samples;
    for (auto _ : state) {
        first = last = residentKiB();
        samples = std::to_string(first / 1024);
        for (int frame = 1; frame <= kFrames; ++frame) {
            app.step(1);
            if (frame % kSampleEvery == 0) {
                const long now = residentKiB();
                if (frame == kSampleEvery) {
                    warm = now;
                } else {
                    growth = std::max(growth, now - last);
                }
                last = now;
                samples += " " + std::to_string(now / 1024);
            }
        }
    }
    state.counters["rss_first_MiB"] = static_cast<double>(first) / 1024;
    state.counters["rss_warm_MiB"] = static_cast<double>(warm) / 1024;
    state.counters["rss_last_MiB"] = static_cast<double>(last) / 1024;
    state.counters["growth_KiB_per_1000_frames"] = static_cast<double>(growth);
    state.SetLabel("VmRSS MiB every 1000 frames: " + samples);
    app.director().setRenderer(nullptr);
}
BENCHMARK(OffscreenMenuResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
