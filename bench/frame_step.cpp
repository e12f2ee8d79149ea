// A frame step of a scene of 10,000 nodes, each running a sequence of actions.
// Reported per node per frame (the "per_node" counter).
#include <benchmark/benchmark.h>

#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

static void FrameStepOfAnimatedNodes(benchmark::State& state) {
    const int nodeCount = static_cast<int>(state.range(0));
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.director().runWithScene(scene);
    for (int i = 0; i < nodeCount; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, {10, 0}), Ease::sineInOut(ScaleTo::create(0.25f, 1.5f)),
             FadeTo::create(0.25f, 128), DelayTime::create(0.1f), MoveBy::create(0.5f, {-10, 0}),
             CallFunc::create([] {})})));
    }
    app.step();
    for (auto _ : state) {
        app.step();
    }
    // Seconds per node per frame, printed with an SI prefix ("45n" is 45 ns).
    state.counters["per_node"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * nodeCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameStepOfAnimatedNodes)->Arg(10000)->Unit(benchmark::kMicrosecond);
