// The settings of one particle emitter, and their reader from the property-list format that
// common particle designer tools write.
//
// Ownership: a plain value; the reader keeps nothing.
//
//   std::optional<engine::ParticleConfig> rain =
//   engine::ParticleConfig::fromFile("particles/rain.plist"); if (rain) { rain->totalParticles *=
//   3; }
//
// Keys read (all optional; a missing key keeps the default of the field):
//   maxParticles, duration (-1: for ever), emissionRate (when absent: maxParticles / life),
//   particleLifespan, particleLifespanVariance,
//   startParticleSize, startParticleSizeVariance, finishParticleSize (-1: same as the start),
//   finishParticleSizeVariance,
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha,
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha,
//   sourcePositionx, sourcePositiony (the emitter's position), sourcePositionVariancex/y,
//   gravityx, gravityy, speed, speedVariance, angle, angleVariance (degrees, 0 = right,
//   counter-clockwise), radialAcceleration, radialAccelVariance, tangentialAcceleration,
//   tangentialAccelVariance, emitterType (only 0, gravity, is supported), positionType
//   (0 free, 1 relative, 2 grouped), blendFuncSource, blendFuncDestination (GL blend factors),
//   textureFileName (looked up as given, then beside the property list).
// Not read: textureImageData (embedded images), the radius-mode keys and particle rotation.
#pragma once

#include <optional>  // Required for: std::optional
#include <string>    // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"  // Required for: BlendFunc
#include "engine/core/Value.h"

namespace engine {

class FileUtils;

enum class ParticlePositionType {
    Free,      // living particles stay where they were emitted when the emitter moves
    Relative,  // they follow the emitter's parent, not the emitter itself
    Grouped,   // they move with the emitter
};

// The GL blend factors that property lists name by number.
struct ParticleBlend {
    static constexpr unsigned kOne = 1;
    static constexpr unsigned kSrcAlpha = 0x0302;
    static constexpr unsigned kOneMinusSrcAlpha = 0x0303;

    // The file's factors, written for straight-alpha pictures, as the renderer needs them for
    // its premultiplied textures and colours: a source factor of SRC_ALPHA becomes ONE.
    static BlendFunc toPremultiplied(BlendFunc fileBlend);
};

struct ParticleConfig {
    static constexpr float kDurationInfinity = -1;
    static constexpr float kSizeEqualToStart = -1;

    int totalParticles = 100;
    float duration = kDurationInfinity;
    // Particles per second; negative means "total / life", worked out when the system starts.
    float emissionRate = -1;
    float life = 1, lifeVariance = 0;
    float startSize = 10, startSizeVariance = 0;
    float endSize = kSizeEqualToStart, endSizeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition;  // the emitter node's position
    Vec2 positionVariance;
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    ParticlePositionType positionType = ParticlePositionType::Free;
    // As the file gives it (straight alpha); ParticleBlend::toPremultiplied gives the drawn one.
    BlendFunc blend{ParticleBlend::kSrcAlpha, ParticleBlend::kOneMinusSrcAlpha};
    std::string textureFile;  // asset path, "" for the renderer's plain white

    // Reads a property list's root dict; `folder` is the list's folder ("particles/"), used to
    // find a texture named relative to it. A radius-mode emitter logs one line and is read as a
    // gravity one.
    static ParticleConfig fromValueMap(const ValueMap& map, const std::string& folder,
                                       const FileUtils& files);
    // nullopt (and one log line) when the file is missing or is no property-list dict.
    static std::optional<ParticleConfig> fromFile(const std::string& path);
    static std::optional<ParticleConfig> fromFile(const std::string& path, const FileUtils& files);
};

}  // namespace engine
