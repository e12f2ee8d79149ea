// One offscreen GL context and renderer for the whole test executable (GL objects of engine
// singletons outlive single tests, so the context must too), and helpers to read pixels.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/platform/OffscreenSurface.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"

namespace test {

// Kept for the life of the process: unloading Mesa's driver at exit would hide where its own
// allocations come from.
inline engine::OffscreenSurface* sharedSurface() {
    static auto* surface = new engine::OffscreenSurface();
    return surface;
}

inline engine::GLRenderer* sharedRenderer() {
    static auto* renderer = new engine::GLRenderer();
    static bool ready = sharedSurface()->init(1080, 1920) && renderer->init();
    return ready ? renderer : nullptr;
}

// A headless app whose director draws with the shared renderer.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = sharedRenderer();
        ASSERT_NE(renderer, nullptr) << "no offscreen GL context (EGL on Mesa)";
        app.director().setRenderer(renderer);
    }
    void TearDown() override { app.director().setRenderer(nullptr); }

    // The pixel at design point (x, y) (y up) of the last frame, 1080 x 1920 frame.
    static engine::Color4B at(const engine::Image& screen, float x, float y) {
        return screen.getPixel(static_cast<int>(x), screen.getHeight() - 1 - static_cast<int>(y));
    }

    engine::HeadlessApp app;
    engine::GLRenderer* renderer = nullptr;
};

inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B wanted,
                                       int tolerance = 3) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (close(actual.r, wanted.r) && close(actual.g, wanted.g) && close(actual.b, wanted.b) &&
        close(actual.a, wanted.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") wanted (" << int(wanted.r) << "," << int(wanted.g) << ","
           << int(wanted.b) << "," << int(wanted.a) << ")";
}

}  // namespace test
