// The one offscreen GL context of a benchmark process: a Mesa surface of 1080 x 1920 with the
// game's renderer on it, made current at every call. Made on first use, kept to the end of the
// process and never destroyed: a surface destroyed at exit purges render caches that may be
// gone by then.
//
//   engine::GLRenderer* renderer = bench::offscreenRenderer(state);
//   if (!renderer) return;  // skipped: no offscreen GL on this machine
#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/GLRenderer.h"

namespace bench {

// Null when this machine has no offscreen GL.
engine::GLRenderer* offscreenRenderer();
// The same, and the benchmark marked skipped when there is none.
engine::GLRenderer* offscreenRenderer(benchmark::State& state);

}  // namespace bench
