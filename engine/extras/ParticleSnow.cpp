/*
 * Derives snow settings from a particle total and a screen size, then hands them to the base class
 * through initWithConfig. The visible size is read once, at creation, so a later resize leaves the
 * emitter where it was.
 */
#include "engine/extras/ParticleSnow.h"

#include "engine/core/Director.h"

namespace engine {

ParticleSnow* ParticleSnow::create() {
    return createWithTotalParticles(kDefaultTotalParticles);
}

ParticleSnow* ParticleSnow::createWithTotalParticles(int totalParticles) {
    auto* snow = createObject<ParticleSnow>();
    if (snow) {
        snow->initWithConfig(makeConfig(totalParticles, Director::getInstance().getVisibleSize()));
    }
    return snow;
}

ParticleConfig ParticleSnow::makeConfig(int totalParticles, Size visibleSize) {
    ParticleConfig config;
    config.totalParticles = totalParticles;
    config.duration = ParticleConfig::kDurationInfinity;
    // Together with the variance below, x covers the whole width: on a screen 800 wide, 400 plus
    // or minus 400.
    config.sourcePosition = {visibleSize.width / 2, visibleSize.height + 10};
    config.positionVariance = {visibleSize.width / 2, 0};
    config.positionType = ParticlePositionType::Free;
    config.gravity = {0, -2};
    config.speed = 10;
    config.speedVariance = 4;
    config.angle = -90;
    config.angleVariance = 8;
    config.tangentialAccel = 0;
    config.tangentialAccelVariance = 2;
    config.life = 30;
    config.lifeVariance = 10;
    config.startSize = 12;
    config.startSizeVariance = 6;
    config.endSize = ParticleConfig::kSizeEqualToStart;
    config.startColor = {1, 1, 1, 0.9f};
    config.startColorVariance = {0, 0, 0, 0.1f};
    config.endColor = {1, 1, 1, 0};
    // 600 flakes with a mean life of 30 seconds give 20 births a second, which holds the count
    // near the total.
    config.emissionRate = static_cast<float>(totalParticles) / config.life;
    return config;
}

}  // namespace engine
