// A particle emitter node: emits textured square particles that live, move under gravity, grow
// or shrink and change colour, as set by a ParticleConfig (see ParticleConfig.h for the file
// format).
//
// Ownership: the system owns its particles and config; it refers to its texture by asset path
// (the renderer's texture cache owns the texture). Once stopped with auto-removal on, it removes
// itself from its parent after its last particle died, which may destroy it.
//
//   auto* rain = engine::ParticleSystem::createWithFile("particles/rain.plist");
//   rain->setTotalParticles(rain->getTotalParticles() * 3);
//   rain->setEmissionRate(rain->getEmissionRate() * 2);
//   rain->pauseEmissions();
//   game->addChild(rain, 100, "weather");
//   ...
//   rain->resumeEmissions();
//   rain->setAutoRemoveOnFinish(true);
//   rain->stopSystem();        // emission ends; the living drops fall to the end of their life
//
// Design notes:
// - Particles are plain structs in one vector, removed by swapping with the last, so a frame
//   costs one pass and no allocation once the vector has grown to the total.
// - Each system draws from its own small generator (seeded from the shared one), so particles
//   never shift the game's shared random sequence.
// - Positions of Free and Relative particles are kept relative to where the emitter was when
//   they were emitted; this is exact for emitters without scale or rotation above them.
// NOTE: emission follows the frame step: at 10 particles per second and 60 frames per second a
// particle is born every sixth frame.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/extras/ParticleConfig.h"
#include "engine/extras/QuadList.h"
#include "engine/extras/TextureSlot.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A system with the defaults of ParticleConfig and room for `totalParticles`.
    static ParticleSystem* createWithTotalParticles(int totalParticles);
    static ParticleSystem* create(const ParticleConfig& config);
    // nullptr (and one log line) when the file is missing or no particle property list.
    static ParticleSystem* createWithFile(const std::string& path);

    bool init() override;
    bool initWithConfig(const ParticleConfig& config);
    const char* getKind() const override { return "ParticleSystem"; }

    // --- emission ---
    // Starts again: no particle, elapsed time 0, emitting.
    void resetSystem();
    // Emission ends for good; living particles finish their life.
    void stopSystem();
    // Emitting (not stopped, duration not over). Paused emissions still count as active.
    bool isActive() const { return active_; }
    // Holds and restarts emission; living particles go on moving either way.
    void pauseEmissions() { emissionsPaused_ = true; }
    void resumeEmissions() { emissionsPaused_ = false; }
    bool isEmissionPaused() const { return emissionsPaused_; }
    // When on, the system removes itself from its parent once stopped and empty.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Particles emitted since the last reset.
    unsigned getEmittedCount() const { return emittedCount_; }

    // --- properties (ParticleConfig gives their meaning) ---
    // Also drops the newest particles above the new total. Negative counts as 0.
    void setTotalParticles(int total);
    int getTotalParticles() const { return config_.totalParticles; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setLife(float seconds) { config_.life = seconds; }
    float getLife() const { return config_.life; }
    void setLifeVar(float seconds) { config_.lifeVariance = seconds; }
    float getLifeVar() const { return config_.lifeVariance; }
    void setStartSize(float size) { config_.startSize = size; }
    float getStartSize() const { return config_.startSize; }
    void setStartSizeVar(float size) { config_.startSizeVariance = size; }
    float getStartSizeVar() const { return config_.startSizeVariance; }
    // ParticleConfig::kSizeEqualToStart keeps every particle at its start size.
    void setEndSize(float size) { config_.endSize = size; }
    float getEndSize() const { return config_.endSize; }
    void setEndSizeVar(float size) { config_.endSizeVariance = size; }
    float getEndSizeVar() const { return config_.endSizeVariance; }
    void setStartColor(Color4F color) { config_.startColor = color; }
    Color4F getStartColor() const { return config_.startColor; }
    void setStartColorVar(Color4F color) { config_.startColorVariance = color; }
    Color4F getStartColorVar() const { return config_.startColorVariance; }
    void setEndColor(Color4F color) { config_.endColor = color; }
    Color4F getEndColor() const { return config_.endColor; }
    void setEndColorVar(Color4F color) { config_.endColorVariance = color; }
    Color4F getEndColorVar() const { return config_.endColorVariance; }
    void setPosVar(Vec2 variance) { config_.positionVariance = variance; }
    Vec2 getPosVar() const { return config_.positionVariance; }
    void setGravity(Vec2 gravity) { config_.gravity = gravity; }
    Vec2 getGravity() const { return config_.gravity; }
    void setSpeed(float speed) { config_.speed = speed; }
    float getSpeed() const { return config_.speed; }
    void setSpeedVar(float speed) { config_.speedVariance = speed; }
    float getSpeedVar() const { return config_.speedVariance; }
    // Degrees, 0 = right, counter-clockwise.
    void setAngle(float degrees) { config_.angle = degrees; }
    float getAngle() const { return config_.angle; }
    void setAngleVar(float degrees) { config_.angleVariance = degrees; }
    float getAngleVar() const { return config_.angleVariance; }
    void setRadialAccel(float accel) { config_.radialAccel = accel; }
    void setTangentialAccel(float accel) { config_.tangentialAccel = accel; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
    BlendFunc getBlendFunc() const { return config_.blend; }
    // An asset path ("gui/sprites/snow.png"); "" draws plain squares. Loaded when first drawn.
    void setTexture(const std::string& file) { config_.textureFile = file; }
    const std::string& getTexture() const { return config_.textureFile; }
    const ParticleConfig& getConfig() const { return config_; }

    // Replays the same particles (tests).
    void setRandomSeed(uint32_t seed) { randomState_ = seed ? seed : 1; }

    // --- frame ---
    void update(float dt) override;
    void onEnter() override;
    // One draw call with the system's own texture.
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    // Appends one quad per living particle, in world space through `toWorld`, with premultiplied
    // colours that carry the node's displayed opacity and colour. Returns the number added.
    size_t appendQuads(std::vector<QuadVertices>& out, const AffineTransform& toWorld) const;
    // The blend the renderer draws with (see ParticleBlend::toPremultiplied).
    BlendFunc getDrawBlend() const { return ParticleBlend::toPremultiplied(config_.blend); }

protected:
    struct Particle {
        Vec2 pos;    // from the emission origin
        Vec2 start;  // where the origin was at emission (Free: world; Relative: parent)
        Vec2 direction;
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float timeToLive = 0;
    };

    void emitParticle(Vec2 origin);
    // Uniform in [-1, 1].
    float randomMinus1To1();
    Vec2 currentOrigin() const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    QuadList drawList_;
    TextureSlot texture_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    unsigned emittedCount_ = 0;
    bool active_ = true;
    bool emissionsPaused_ = false;
    bool autoRemoveOnFinish_ = false;
    uint32_t randomState_ = 1;
};

}  // namespace engine
