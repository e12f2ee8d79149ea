// The main menu's sky: 400 background star emitters in one batch plus 100 constellation star
// emitters in 20 batches of 5, each emitter holding up to 10 particles: 500 emitters and, in the
// worst case measured here, 5,000 living particles. One iteration is one frame: the
// particle update of every emitter and the quads of every batch (the CPU side of drawing).
// Target: 1 ms or less per frame; "batches" is the number of draw calls of the frame.
#include <benchmark/benchmark.h>

#include <vector>  // Required for: std::vector

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/extras/ParticleBatchNode.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/headless/HeadlessApp.h"

using namespace engine;

namespace {

ParticleSystem* makeStar(Vec2 position, float size) {
    ParticleConfig config;
    config.totalParticles = 10;
    config.duration = ParticleConfig::kDurationInfinity;
    config.positionType = ParticlePositionType::Grouped;
    // Longer lives and faster births than the menu's (1 s, 10 per second), so that every
    // emitter stays full at its 10 particles and the frame holds the worst case of 5,000.
    config.life = 1.2f;
    config.lifeVariance = 0.1f;
    config.startSize = size;
    config.startSizeVariance = size * 0.5f;
    config.endSize = size;
    config.endSizeVariance = size * 0.5f;
    config.startColor = {Random::uniformReal(0.8f, 1.0f), Random::uniformReal(0.8f, 1.0f), 1, 0.3f};
    config.endColor = config.startColor;
    config.emissionRate = 20;
    config.textureFile = "gui/sprites/star.png";
    auto* star = ParticleSystem::create(config);
    star->setPosition(position);
    return star;
}

void MainMenuSkyFrame(benchmark::State& state) {
    HeadlessApp app;
    Scene* scene = Scene::create();
    app.director().runWithScene(scene);
    Random::seed(7);

    std::vector<ParticleBatchNode*> batches;
    auto* sky = ParticleBatchNode::create("gui/sprites/star.png", 4000);
    scene->addChild(sky);
    batches.push_back(sky);
    for (int i = 0; i < 400; ++i) {
        sky->addChild(makeStar({Random::uniformReal(0, 4320), Random::uniformReal(0, 3840)}, 4.0f));
    }
    for (int c = 0; c < 20; ++c) {
        auto* constellation = ParticleBatchNode::create("gui/sprites/star.png", 200);
        constellation->setPosition(200.0f * c, 1000);
        scene->addChild(constellation);
        batches.push_back(constellation);
        for (int s = 0; s < 5; ++s) {
            constellation->addChild(makeStar({40.0f * s, 30.0f * s}, 40.0f));
        }
    }
    app.stepSeconds(2.0f);  // to the steady state: about 10 living particles per emitter

    size_t quads = 0;
    for (auto _ : state) {
        app.step();
        quads = 0;
        for (ParticleBatchNode* batch : batches) {
            quads += batch->collectQuads(batch->getNodeToWorldTransform());
        }
        benchmark::DoNotOptimize(quads);
    }
    state.counters["particles"] = static_cast<double>(quads);
    state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(MainMenuSkyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
