// Sprites moving every frame, drawn by our renderer and by SDL2's own SDL_Renderer, side by side
// in one run, offscreen under Mesa at 1080 x 1920. Each frame moves every bunny, draws them all
// and reads one pixel back, so the time includes the GPU's (llvmpipe's) share too.
//
//   bench_bunnymark                  both renderers, N = 1,000 and 10,000
// Counters: draw_calls per frame (ours), bunnies; the time per iteration is one frame.
#include <SDL.h>  // Required for: SDL_Renderer, the comparison
#include <benchmark/benchmark.h>

#include <cstdlib>  // Required for: setenv
#include <random>   // Required for: start positions and speeds
#include <string>   // Required for: std::string
#include <vector>   // Required for: the bunnies

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/platform/OffscreenSurface.h"
#include "engine/render/GL.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/samples/SampleScene.h"

namespace {

constexpr float kWidth = 1080, kHeight = 1920;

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

void OurRenderer(benchmark::State& state) {
    static engine::OffscreenSurface surface;
    static engine::GLRenderer renderer;
    if (!surface.isReady() && !(surface.init(1080, 1920) && renderer.init())) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    surface.makeCurrent();
    engine::HeadlessApp app;
    app.director().setRenderer(&renderer);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(engine::SampleScene::kAtlas);
    auto* scene = engine::Scene::create();
    app.director().runWithScene(scene);
    std::vector<Bunny> bunnies = makeBunnies(static_cast<int>(state.range(0)));
    std::vector<engine::Sprite*> sprites;
    for (size_t i = 0; i < bunnies.size(); ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("bunny.png");
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < bunnies.size(); ++i) {
            move(bunnies[i]);
            sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        }
        app.step(1);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel[0]);
    }
    state.counters["draw_calls"] = renderer.getLastFrameDrawCalls();
    state.counters["bunnies"] = static_cast<double>(bunnies.size());
    app.director().setRenderer(nullptr);
}

void SdlRenderer(benchmark::State& state) {
    // SDL's own offscreen video driver (EGL) and its GL ES 2 renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bunnymark", 0, 0, 1080, 1920, SDL_WINDOW_OPENGL);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        if (window) {
            SDL_DestroyWindow(window);
        }
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    state.SetLabel(info.name);
    engine::Image page;
    page.initWithFile(engine::FileUtils::getInstance().fullPathForFilename("sample/sample.png"));
    page.premultiplyAlpha();
    SDL_Texture* texture = SDL_CreateTexture(
        sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, page.getWidth(), page.getHeight());
    SDL_UpdateTexture(texture, nullptr, page.getData().data(), page.getWidth() * 4);
    // The same blend as ours: premultiplied alpha.
    SDL_SetTextureBlendMode(
        texture,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                   SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                   SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(engine::SampleScene::kAtlas);
    engine::Rect frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("bunny.png")->getRect();
    const SDL_Rect source{static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y),
                          static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
    std::vector<Bunny> bunnies = makeBunnies(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (Bunny& b : bunnies) {
            move(b);
            // SDL's y runs down; ours up: the picture is the same, mirrored rows.
            SDL_FRect dest{b.x - source.w / 2.0f, kHeight - b.y - source.h / 2.0f,
                           static_cast<float>(source.w), static_cast<float>(source.h)};
            SDL_RenderCopyF(sdl, texture, &source, &dest);
        }
        SDL_RenderFlush(sdl);
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["bunnies"] = static_cast<double>(bunnies.size());
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(OurRenderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
