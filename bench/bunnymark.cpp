// Sprites moving every frame, drawn by our renderer and by SDL2's own SDL_Renderer, side by side
// in one run, offscreen under Mesa at 1080 x 1920. Each frame moves every bunny, draws them all
// and reads one pixel back, so the time includes the GPU's (llvmpipe's) share too.
//
//   bench_bunnymark                  ours and every SDL configuration, N = 1,000 and 10,000
//   bench_bunnymark --benchmark_filter='/10000'
//   LP_NUM_THREADS=0 bench_bunnymark Mesa rasterises on the main thread: CPU = all the work
//
// Fair terms: every renderer draws the same picture. Bunnies sit at whole pixels, unscaled, so
// linear and nearest filtering give the same pixels and SDL may use either; SDL runs with its
// batching on, on each of its drivers that works here, and the best of them is the baseline. The
// old, unfair setting (GL ES 2 driver, batching off) stays as a row of its own.
//
// Read "Time" (wall clock, what a frame costs) beside "CPU" (the main thread only; Mesa
// rasterises on worker threads). Counters: draw_calls per frame (ours), bunnies, and
// pixels_differing: the pixels of a fixed frame that differ from the frame ours drew with its
// shortcuts (0 = same picture; shown when that ran first in the same run).
#include <SDL.h>  // Required for: SDL_Renderer, the comparison
#include <benchmark/benchmark.h>

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::floor
#include <cstdlib>    // Required for: setenv
#include <random>     // Required for: start positions and speeds
#include <string>     // Required for: std::string
#include <vector>     // Required for: the bunnies

#include "bench/support/OffscreenRenderer.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/samples/SampleScene.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kBunnyWidth = 26, kBunnyHeight = 37;  // bunny.png in the sample atlas

struct Bunny {
    float x, y, vx, vy;
};

std::vector<Bunny> makeBunnies(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), v(-4, 4);
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (Bunny& b : bunnies) {
        b = {x(random), y(random), v(random), v(random)};
    }
    return bunnies;
}

void move(Bunny& b) {
    b.x += b.vx;
    b.y += b.vy;
    if (b.x < 0 || b.x > kWidth) {
        b.vx = -b.vx;
    }
    if (b.y < 0 || b.y > kHeight) {
        b.vy = -b.vy;
    }
}

// The bunny's bottom-left corner in whole pixels (y up).
float left(const Bunny& b) {
    return std::floor(b.x - kBunnyWidth / 2);
}
float bottom(const Bunny& b) {
    return std::floor(b.y - kBunnyHeight / 2);
}

// The frame ours drew from the bunnies' start positions, rows top down, RGBA.
std::vector<uint8_t>& referenceFrame() {
    static std::vector<uint8_t> frame;
    return frame;
}

// How many pixels differ, and by how much at most in one channel.
void countDifferences(benchmark::State& state, const std::vector<uint8_t>& a,
                      const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) {
        state.counters["pixels_differing"] = -1;
        return;
    }
    double differing = 0;
    int most = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        int here = 0;
        for (size_t k = 0; k < 4; ++k) {
            here = std::max(here, std::abs(int{a[i + k]} - int{b[i + k]}));
        }
        differing += here > 0;
        most = std::max(most, here);
    }
    state.counters["pixels_differing"] = differing;
    state.counters["most_difference"] = most;
}

void OurRenderer(benchmark::State& state) {
    engine::GLRenderer* ours = bench::offscreenRenderer(state);
    if (!ours) {
        return;
    }
    engine::GLRenderer& renderer = *ours;
    const bool shortcuts = state.range(1) != 0;
    renderer.setShortcuts(shortcuts);
    state.SetLabel(shortcuts ? "shortcuts" : "as submitted");
    engine::HeadlessApp app;
    app.director().setRenderer(&renderer);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(engine::SampleScene::kAtlas);
    auto* scene = engine::Scene::create();
    app.director().runWithScene(scene);
    std::vector<Bunny> bunnies = makeBunnies(static_cast<int>(state.range(0)));
    std::vector<engine::Sprite*> sprites;
    auto place = [&] {
        for (size_t i = 0; i < bunnies.size(); ++i) {
            sprites[i]->setPosition(left(bunnies[i]) + kBunnyWidth / 2,
                                    bottom(bunnies[i]) + kBunnyHeight / 2);
        }
    };
    for (size_t i = 0; i < bunnies.size(); ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("bunny.png");
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    for (auto _ : state) {
        for (Bunny& b : bunnies) {
            move(b);
        }
        place();
        app.step(1);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    state.counters["bunnies"] = static_cast<double>(bunnies.size());
    if (state.range(0) == 10000) {
        bunnies = makeBunnies(static_cast<int>(state.range(0)));
        place();
        app.step(1);
        std::vector<uint8_t> frame = renderer.readScreen().getData();
        if (referenceFrame().empty()) {
            referenceFrame() = std::move(frame);
        } else {
            countDifferences(state, referenceFrame(), frame);
        }
    }
    renderer.setShortcuts(true);
    app.director().setRenderer(nullptr);
}

// One way of running SDL's renderer.
struct SdlSetting {
    const char* driver;  // nullptr: SDL's default choice
    bool batching;
    SDL_ScaleMode filter;
};
const SdlSetting kSdlSettings[] = {
    {"opengles2", false, SDL_ScaleModeNearest},  // the old baseline: one draw call per sprite
    {"opengles2", true, SDL_ScaleModeLinear},   {"opengles2", true, SDL_ScaleModeNearest},
    {"opengl", true, SDL_ScaleModeLinear},      {"opengl", true, SDL_ScaleModeNearest},
    {nullptr, true, SDL_ScaleModeLinear},       {nullptr, true, SDL_ScaleModeNearest},
    {"software", true, SDL_ScaleModeNearest},
};

int driverIndex(const char* name) {
    if (!name) {
        return -1;
    }
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) {
            return i;
        }
    }
    return -2;
}

void SdlRenderer(benchmark::State& state) {
    const SdlSetting& setting = kSdlSettings[state.range(1)];
    // SDL's own offscreen video driver (EGL).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, setting.batching ? "1" : "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int index = driverIndex(setting.driver);
    SDL_Window* window =
        index == -2 ? nullptr : SDL_CreateWindow("bunnymark", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, index, 0) : nullptr;
    if (!sdl) {
        state.SkipWithError(index == -2 ? "no such SDL driver" : SDL_GetError());
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(std::string(info.name) + (setting.batching ? " batched" : " unbatched") +
                   (setting.filter == SDL_ScaleModeLinear ? " linear" : " nearest"));
    engine::Image page;
    page.initWithFile(engine::FileUtils::getInstance().fullPathForFilename("sample/sample.png"));
    // The same blend as ours, premultiplied alpha, where SDL takes a blend of our own; its
    // software renderer does not, and blends straight alpha (its rounding differs).
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    const bool custom = std::string(info.name) != "software";
    if (custom) {
        page.premultiplyAlpha();
    }
    SDL_Texture* texture = SDL_CreateTexture(
        sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.getWidth(), page.getHeight());
    SDL_UpdateTexture(texture, nullptr, page.getData().data(), page.getWidth() * 4);
    SDL_SetTextureScaleMode(texture, setting.filter);
    if (SDL_SetTextureBlendMode(texture, custom ? premultiplied : SDL_BLENDMODE_BLEND) != 0) {
        state.SkipWithError(SDL_GetError());
    }
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(engine::SampleScene::kAtlas);
    engine::Rect frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("bunny.png")->getRect();
    const SDL_Rect source{static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                          static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
    std::vector<Bunny> bunnies = makeBunnies(static_cast<int>(state.range(0)));
    auto draw = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Bunny& b : bunnies) {
            // SDL's y runs down, ours up: the same picture, its rows counted from the top.
            SDL_FRect dest{left(b), kHeight - bottom(b) - kBunnyHeight, kBunnyWidth, kBunnyHeight};
            SDL_RenderCopyF(sdl, texture, &source, &dest);
        }
        SDL_RenderFlush(sdl);
    };
    for (auto _ : state) {
        for (Bunny& b : bunnies) {
            move(b);
        }
        draw();
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["bunnies"] = static_cast<double>(bunnies.size());
    if (state.range(0) == 10000 && !referenceFrame().empty()) {
        bunnies = makeBunnies(static_cast<int>(state.range(0)));
        draw();
        std::vector<uint8_t> shot(static_cast<size_t>(kWidth) * kHeight * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.data(), kWidth * 4);
        countDifferences(state, referenceFrame(), shot);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlSettings(benchmark::internal::Benchmark* bench) {
    for (int count : {1000, 10000}) {
        for (int setting = 0; setting < static_cast<int>(std::size(kSdlSettings)); ++setting) {
            bench->Args({count, setting});
        }
    }
}

}  // namespace

// Argument 2: the renderer's shortcuts on (1) or off (0, every draw as submitted).
BENCHMARK(OurRenderer)
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SdlRenderer)->Apply(SdlSettings)->Unit(benchmark::kMillisecond)->UseRealTime();
