/*
 * Settles the sky once, while the camp scene is being built, then leaves the rest to timers.
 * `createSky` rolls for rain, then for snow, and falls back to clouds; a successful roll hangs a
 * silent emitter in "game" and schedules one callback to start it and one to end it. Those
 * callbacks and the public hide and show operations share no pointer, only the node names, so
 * renaming a node cuts them off without an error. Every lookup yields null at the first missing
 * node, and the operation then does nothing.
 */
#include "Classes/camp/UIWeather.h"

#include "Classes/camp/UIClouds.h"
#include "Classes/model/Camp.h"
#include "engine/core/Random.h"
#include "engine/extras/ParticleSnow.h"
#include "engine/extras/ParticleSystem.h"

namespace Veyrun {

namespace {

enum class Shower { Rain, Snow };

engine::Node* findSky(engine::Node* scene) {
    engine::Node* game = scene ? scene->getChildByName("game") : nullptr;
    engine::Node* landscape = game ? game->getChildByName("landscape") : nullptr;
    return landscape ? landscape->getChildByName("sky") : nullptr;
}

// The rain starts at once when its emissions resume; the snow is set up for the scene first.
void startShower(engine::Node* scene, Shower kind) {
    // A null result covers a missing scene too, so the scene can be used freely below this check.
    engine::ParticleSystem* shower = UIWeather::findShower(scene);
    if (shower == nullptr) {
        return;
    }
    if (kind == Shower::Snow) {
        const engine::Size size = scene->getContentSize();
        shower->setPosition(size.width / 2, size.height);
        // Only the vertical spread is replaced, with 40% of the scene's height; the horizontal one
        // stays as the emitter came with it.
        shower->setPosVar({shower->getPosVar().x, 0.4f * size.height});
        shower->setPositionType(engine::ParticlePositionType::Grouped);
        shower->setLife(10.0f);
        shower->setLifeVar(3.0f);
        shower->setGravity({0.0f, -10.0f});
        shower->setSpeed(80.0f);
        shower->setSpeedVar(20.0f);
        engine::Color4F colour = shower->getStartColor();
        colour.r = colour.g = colour.b = 0.9f;
        shower->setStartColor(colour);
        engine::Color4F variance = shower->getStartColorVar();
        variance.b = 0.1f;
        shower->setStartColorVar(variance);
        // Emits one full pool per lifetime, which keeps the number of flakes steady: 900 particles
        // over 10 s give 90 a second. This replaces the rate set in `checkShower` and has to
        // follow `setLife`, whose value it divides by.
        shower->setEmissionRate(static_cast<float>(shower->getTotalParticles()) /
                                shower->getLife());
        shower->setTexture("gui/sprites/snow.png");
    }
    shower->resumeEmissions();
}

void endShower(engine::Node* scene) {
    if (engine::ParticleSystem* shower = UIWeather::findShower(scene)) {
        // Set before stopping, so the flag is already in place when the last particle dies and the
        // emitter leaves "game"; from then on `findShower` returns null.
        shower->setAutoRemoveOnFinish(true);
        shower->stopSystem();
    }
}

bool checkShower(engine::Node* scene, bool allowed, Shower kind) {
    // The number is drawn only when the camp allows this kind, and one result in four passes.
    if (!allowed || engine::Random::uniformInt(1, 4) != 1) {
        return false;
    }
    engine::Node* game = scene ? scene->getChildByName("game") : nullptr;
    if (game == nullptr) {
        return false;
    }
    // The tint is optional: a scene without a sky can still get its shower.
    if (engine::Node* sky = findSky(scene)) {
        sky->setColor(UIWeather::kShowerSky);
    }
    const int duration = engine::Random::uniformInt(20, 60);

    engine::ParticleSystem* shower = nullptr;
    if (kind == Shower::Rain) {
        shower = engine::ParticleSystem::createWithFile("particles/rain.plist");
    } else {
        shower = engine::ParticleSnow::create();
    }
    if (shower == nullptr) {
        return false;
    }
    game->addChild(shower, 100, UIWeather::kWeatherName);
    shower->setCascadeOpacityEnabled(true);
    // Both factors apply to what the emitter was created with. For snow the tripled pool also
    // feeds the rate computed in `startShower`.
    shower->setTotalParticles(shower->getTotalParticles() * 3);
    shower->setEmissionRate(shower->getEmissionRate() * 2);
    // Keeps the emitter silent until `startShower` resumes it, so the snow settings are made
    // before any flake appears.
    shower->pauseEmissions();

    const bool rain = kind == Shower::Rain;
    // The timers live on the scene and find the shower by name: it may be gone by then.
    scene->scheduleOnce([scene, kind](float) { startShower(scene, kind); }, 2.0f,
                        rain ? UIWeather::kRainStarts : UIWeather::kSnowStarts);
    // The drawn duration counts from the start of the shower, hence the added 2 s: a draw of 30
    // ends it 32 s after this call.
    scene->scheduleOnce([scene](float) { endShower(scene); }, static_cast<float>(duration) + 2.0f,
                        rain ? UIWeather::kRainEnds : UIWeather::kSnowEnds);
    return true;
}

}  // namespace

void UIWeather::createSky(engine::Node* scene, const Camp& camp, engine::Size visibleSize) {
    // The order matters because each check can build a shower, and `||` skips snow once rain has
    // started. With both allowed, rain comes in 1/4 of visits, snow in 3/4 x 1/4 = 3/16, and
    // clouds in the remaining 9/16.
    if (checkRain(scene, camp) || checkSnow(scene, camp)) {
        return;
    }
    engine::Node* sky = findSky(scene);
    if (sky == nullptr) {
        return;
    }
    if (UIClouds* clouds = UIClouds::create(visibleSize)) {
        clouds->setAnchorPoint({0.5f, 1.0f});
        clouds->setPositionNormalized({0.5f, 1.0f});
        sky->addChild(clouds);
    }
}

bool UIWeather::checkRain(engine::Node* scene, const Camp& camp) {
    return checkShower(scene, camp.canRain(), Shower::Rain);
}

bool UIWeather::checkSnow(engine::Node* scene, const Camp& camp) {
    return checkShower(scene, camp.canSnow(), Shower::Snow);
}

engine::ParticleSystem* UIWeather::findShower(engine::Node* scene) {
    engine::Node* game = scene ? scene->getChildByName("game") : nullptr;
    engine::Node* node = game ? game->getChildByName(kWeatherName) : nullptr;
    // The cast also gives null when the node of that name is not a particle system.
    return dynamic_cast<engine::ParticleSystem*>(node);
}

void UIWeather::hideShower(engine::Node* scene) {
    if (engine::ParticleSystem* shower = findShower(scene)) {
        // Only visibility changes: the start and end timers keep running, so a shower can begin or
        // end while hidden.
        shower->setVisible(false);
    }
}

void UIWeather::showShower(engine::Node* scene) {
    if (engine::ParticleSystem* shower = findShower(scene)) {
        shower->setVisible(true);
    }
}

void UIWeather::pauseClouds(engine::Node* scene) {
    engine::Node* sky = findSky(scene);
    engine::Node* clouds = sky ? sky->getChildByName("clouds") : nullptr;
    if (clouds == nullptr) {
        return;
    }
    clouds->pause();
    // Pauses the direct children one by one along with their container.
    for (engine::Node* cloud : clouds->getChildren()) {
        cloud->pause();
    }
}

void UIWeather::resumeClouds(engine::Node* scene) {
    engine::Node* sky = findSky(scene);
    engine::Node* clouds = sky ? sky->getChildByName("clouds") : nullptr;
    if (clouds == nullptr) {
        return;
    }
    clouds->resume();
    // Has to reach the same nodes as `pauseClouds`, or a cloud paused there would stay still.
    for (engine::Node* cloud : clouds->getChildren()) {
        cloud->resume();
    }
}

}  // namespace Veyrun
