// The engine's built-in snowfall: slow flakes drifting down from above the top of the screen
// over its whole width, for ever. Callers adjust it like any other ParticleSystem.
//
// Ownership: as ParticleSystem.
//
//   auto* snow = engine::ParticleSnow::create();
//   snow->setTexture("gui/sprites/snow.png");
//   scene->addChild(snow, 100, "weather");
#pragma once

#include "engine/extras/ParticleSystem.h"

namespace engine {

class ParticleSnow : public ParticleSystem {
public:
    static constexpr int kDefaultTotalParticles = 600;

    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(int totalParticles);
    const char* getKind() const override { return "ParticleSnow"; }

    // The snow settings for a screen of `visibleSize`, the emitter placed just above its top.
    static ParticleConfig makeConfig(int totalParticles, Size visibleSize);
};

}  // namespace engine
