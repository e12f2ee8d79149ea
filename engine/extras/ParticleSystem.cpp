/*
 * Simulates and draws a cloud of short-lived squares. initWithConfig copies the settings, turns
 * the source position into the node's own position and resets the run. Once the node is on stage,
 * update first emits what the passed time allows, then ages and moves the living particles, and
 * draw turns them into quads. Emission and drawing both ask currentOrigin where the emitter is, so
 * the two must agree on its coordinate space. Gravity is read from config_ at every step and also
 * bends living particles, while life, speed and colours are fixed at birth.
 */
#include "engine/extras/ParticleSystem.h"

#include <algorithm>  // Required for: std::clamp, std::max

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    ParticleConfig config;
    config.totalParticles = totalParticles;
    return create(config);
}

ParticleSystem* ParticleSystem::create(const ParticleConfig& config) {
    auto* system = createObject<ParticleSystem>();
    if (system) {
        system->initWithConfig(config);
    }
    return system;
}

ParticleSystem* ParticleSystem::createWithFile(const std::string& path) {
    std::optional<ParticleConfig> config = ParticleConfig::fromFile(path);
    if (!config) {
        return nullptr;
    }
    return create(*config);
}

bool ParticleSystem::init() {
    // Setting the lowest bit keeps the state from being 0, a value the xorshift in randomMinus1To1
    // could never leave.
    randomState_ = Random::raw() | 1u;
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    config_ = config;
    // A negative rate asks for one derived from the total: 100 particles living 5 seconds give 20
    // a second. Without a positive life the rate is 0 and update emits nothing.
    if (config_.emissionRate < 0) {
        config_.emissionRate =
            config_.life > 0 ? static_cast<float>(config_.totalParticles) / config_.life : 0;
    }
    setTotalParticles(config_.totalParticles);
    setPosition(config_.sourcePosition);
    // The node now stands at the source position, and emitParticle adds this field to every birth,
    // so leaving it set would count the offset twice.
    config_.sourcePosition = Vec2();
    setAnchorPoint({0, 0});
    resetSystem();
    return true;
}

void ParticleSystem::setTotalParticles(int total) {
    config_.totalParticles = std::max(total, 0);
    if (particles_.size() > static_cast<size_t>(config_.totalParticles)) {
        particles_.resize(static_cast<size_t>(config_.totalParticles));
    }
    // Room for the full total up front means push_back in emitParticle does not reallocate in the
    // middle of a frame.
    particles_.reserve(static_cast<size_t>(config_.totalParticles));
}

// Leaves emissionsPaused_ alone: a paused system that is reset stays empty until resumeEmissions.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    emittedCount_ = 0;
}

// Only switches emission off. The ageing loop in update goes on, and that is also where
// auto-removal is decided.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled here, not at creation: a node cleaned up when it left the stage gets its
    // update back when it returns (a second call is ignored).
    scheduleUpdate();
}

float ParticleSystem::randomMinus1To1() {
    // xorshift32: fast, and good enough for where a raindrop starts.
    uint32_t x = randomState_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    randomState_ = x;
    // Maps the 32-bit state onto the range: 2147483648 gives 1 - 1 = 0. States close to 2^32 round
    // up when converted to float, so exactly 1 can occur.
    return static_cast<float>(x) * (2.0f / 4294967296.0f) - 1.0f;
}

// Free measures the emitter in world space and Relative in its parent's space. Grouped needs no
// origin, because its particles move along with the node.
Vec2 ParticleSystem::currentOrigin() const {
    switch (config_.positionType) {
        case ParticlePositionType::Free:
            return convertToWorldSpace(Vec2());
        case ParticlePositionType::Relative:
            return getPosition();
        case ParticlePositionType::Grouped:
            break;
    }
    return Vec2();
}

// The random draws happen in a fixed order, so adding, dropping or moving one changes what a given
// setRandomSeed replays.
void ParticleSystem::emitParticle(Vec2 origin) {
    Particle p;
    p.timeToLive = config_.life + config_.lifeVariance * randomMinus1To1();
    if (p.timeToLive <= 0) {
        // Born dead: it counts as emitted and is never seen.
        ++emittedCount_;
        return;
    }
    p.pos = {config_.sourcePosition.x + config_.positionVariance.x * randomMinus1To1(),
             config_.sourcePosition.y + config_.positionVariance.y * randomMinus1To1()};
    p.start = origin;

    const Color4F& s = config_.startColor;
    const Color4F& sv = config_.startColorVariance;
    Color4F start{std::clamp(s.r + sv.r * randomMinus1To1(), 0.0f, 1.0f),
                  std::clamp(s.g + sv.g * randomMinus1To1(), 0.0f, 1.0f),
                  std::clamp(s.b + sv.b * randomMinus1To1(), 0.0f, 1.0f),
                  std::clamp(s.a + sv.a * randomMinus1To1(), 0.0f, 1.0f)};
    const Color4F& e = config_.endColor;
    const Color4F& ev = config_.endColorVariance;
    Color4F end{std::clamp(e.r + ev.r * randomMinus1To1(), 0.0f, 1.0f),
                std::clamp(e.g + ev.g * randomMinus1To1(), 0.0f, 1.0f),
                std::clamp(e.b + ev.b * randomMinus1To1(), 0.0f, 1.0f),
                std::clamp(e.a + ev.a * randomMinus1To1(), 0.0f, 1.0f)};
    p.color = start;
    // The early return above guarantees a positive divisor. The deltas are rates per second that
    // reach the end value just as life runs out: alpha from 0.9 to 0 over 30 seconds changes by
    // -0.03 a second.
    float inverseLife = 1.0f / p.timeToLive;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};

    float startSize =
        std::max(0.0f, config_.startSize + config_.startSizeVariance * randomMinus1To1());
    p.size = startSize;
    // With the sentinel, deltaSize keeps its 0, the end size variance is ignored and no random
    // number is drawn for it.
    if (config_.endSize != ParticleConfig::kSizeEqualToStart) {
        float endSize =
            std::max(0.0f, config_.endSize + config_.endSizeVariance * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * inverseLife;
    }

    float angle = (config_.angle + config_.angleVariance * randomMinus1To1()) * kDegreesToRadians;
    // A variance larger than the speed can make this negative, and the particle then flies
    // opposite to its angle.
    float speed = config_.speed + config_.speedVariance * randomMinus1To1();
    p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = config_.radialAccel + config_.radialAccelVariance * randomMinus1To1();
    p.tangentialAccel =
        config_.tangentialAccel + config_.tangentialAccelVariance * randomMinus1To1();

    particles_.push_back(p);
    ++emittedCount_;
}

void ParticleSystem::update(float dt) {
    const size_t total = static_cast<size_t>(config_.totalParticles);
    if (active_ && !emissionsPaused_ && config_.emissionRate > 0) {
        const float interval = 1.0f / config_.emissionRate;
        // Time gathers only while there is room; otherwise a system that had been full for long
        // would release a burst as soon as particles died.
        if (particles_.size() < total) {
            emitCounter_ += dt;
        }
        if (emitCounter_ > interval) {
            Vec2 origin = currentOrigin();
            // At 20 a second the interval is 0.05, so a step of 0.12 emits two particles and
            // carries 0.02 over. A particle born dead also uses up its interval, so the loop ends.
            while (particles_.size() < total && emitCounter_ > interval) {
                emitParticle(origin);
                emitCounter_ -= interval;
            }
        }
        // Counted inside the emission branch, so paused time does not use up the duration.
        elapsed_ += dt;
        if (config_.duration != ParticleConfig::kDurationInfinity && config_.duration < elapsed_) {
            stopSystem();
        }
    }

    const Vec2 gravity = config_.gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still aged in
            // this frame. The reference p may dangle after pop_back, hence the immediate continue.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 accel = gravity;
        if (p.radialAccel != 0 || p.tangentialAccel != 0) {
            float length = p.pos.length();
            // A particle exactly on its origin has no outward direction, and dividing by its
            // length would give NaN. At (3, 4) the radial direction is (0.6, 0.8) and the
            // tangential one, a quarter turn counter-clockwise, (-0.8, 0.6).
            if (length > 0) {
                Vec2 radial = p.pos / length;
                accel += radial * p.radialAccel + Vec2(-radial.y, radial.x) * p.tangentialAccel;
            }
        }
        // Velocity changes before position, so the new velocity already counts for this step.
        // Swapping the two lines would alter every path slightly.
        p.direction += accel * dt;
        p.pos += p.direction * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Last statement: removal may destroy this system.
        removeFromParent();
    }
}

size_t ParticleSystem::appendQuads(std::vector<QuadVertices>& out,
                                   const AffineTransform& toWorld) const {
    if (particles_.empty()) {
        return 0;
    }
    const Vec2 origin = currentOrigin();
    const bool followsOrigin = config_.positionType != ParticlePositionType::Grouped;
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();
    const float tintR = tint.r / 255.0f, tintG = tint.g / 255.0f, tintB = tint.b / 255.0f;

    size_t first = out.size();
    out.resize(first + particles_.size());
    QuadVertices* quad = out.data() + first;
    for (const Particle& p : particles_) {
        // Cancels the emitter's movement since the birth: if it went from x 100 to x 130, the
        // particle is drawn 30 further left in local space and so stays where it was.
        Vec2 local = followsOrigin ? p.pos - (origin - p.start) : p.pos;
        // Vertices carry premultiplied colours.
        float alpha = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        Color4B color{toByte(p.color.r * tintR * alpha), toByte(p.color.g * tintG * alpha),
                      toByte(p.color.b * tintB * alpha), toByte(alpha)};
        float half = p.size * 0.5f;
        Vec2 centre = toWorld.apply(local);
        // Half edges taken through the matrix without its translation, so the squares turn and
        // scale with the node.
        Vec2 ux{toWorld.a * half, toWorld.b * half};
        Vec2 uy{toWorld.c * half, toWorld.d * half};
        quad->bl = {centre - ux - uy, {0, 1}, color};
        quad->br = {centre + ux - uy, {1, 1}, color};
        quad->tl = {centre - ux + uy, {0, 0}, color};
        quad->tr = {centre + ux + uy, {1, 0}, color};
        ++quad;
    }
    return particles_.size();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (particles_.empty() || getDisplayedOpacity() == 0) {
        return;
    }
    // appendQuads only adds to the list, so without this the previous frame's quads would be drawn
    // again.
    drawList_.clear();
    appendQuads(drawList_.quads(), toWorld);
    texture_.setPath(config_.textureFile);
    drawList_.draw(renderer, texture_.get(), getDrawBlend());
}

}  // namespace engine
