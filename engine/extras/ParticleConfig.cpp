/*
 * Turns a particle property list into a ParticleConfig. fromFile checks that the file exists and
 * gives a non-empty map, then passes the map and the file's folder to fromValueMap, which starts
 * from a default config and overwrites only the fields it finds usable values for. Bad values do
 * not fail the read: they are capped, ignored or replaced by the default, some with a log line.
 */
#include "engine/extras/ParticleConfig.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Leaves `field` alone when the key is missing or its value is no number. Callers rely on this:
// whatever they put in the field beforehand is the default.
void readFloat(const ValueMap& map, const char* key, float& field) {
    auto found = map.find(key);
    if (found != map.end() && found->second.isConvertibleToNumber()) {
        field = found->second.asFloat();
    }
}

// Each channel is read by itself: with the prefix "startColor" and only "startColorRed" in the
// map, green, blue and alpha keep their defaults.
void readColor(const ValueMap& map, const std::string& prefix, Color4F& color) {
    readFloat(map, (prefix + "Red").c_str(), color.r);
    readFloat(map, (prefix + "Green").c_str(), color.g);
    readFloat(map, (prefix + "Blue").c_str(), color.b);
    readFloat(map, (prefix + "Alpha").c_str(), color.a);
}

// Keeps the trailing slash so that a file name can be appended directly: "particles/rain.plist"
// gives "particles/", and a bare "rain.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

// Premultiplied colours already carry their alpha, so SRC_ALPHA would apply it twice: white at
// alpha 0.5 is stored as 0.5 and would be added as 0.25. The destination factor stays as it is.
BlendFunc ParticleBlend::toPremultiplied(BlendFunc fileBlend) {
    if (fileBlend.src == kSrcAlpha) {
        fileBlend.src = kOne;
    }
    return fileBlend;
}

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map, const std::string& folder,
                                            const FileUtils& files) {
    ParticleConfig config;
    // Read as a float seeded with the default count, so a missing key still ends up as 100 after
    // the conversion back to int.
    float number = static_cast<float>(config.totalParticles);
    readFloat(map, "maxParticles", number);
    // A damaged or hand-edited file may give any number: beyond int it cannot be converted, and
    // far below that the emitter's buffer alone would exhaust the memory. Capped, logged.
    constexpr float kMostParticles = 100000;
    if (number > kMostParticles) {
        log("ParticleConfig::fromValueMap - error, maxParticles %g above %g, capped",
            static_cast<double>(number), static_cast<double>(kMostParticles));
        number = kMostParticles;
    }
    // The fraction is cut off, so 2.7 gives 2. Zero, negative numbers and NaN, which fails both
    // comparisons, give 0.
    config.totalParticles = number > 0 ? static_cast<int>(number) : 0;
    readFloat(map, "duration", config.duration);
    readFloat(map, "emissionRate", config.emissionRate);
    readFloat(map, "particleLifespan", config.life);
    readFloat(map, "particleLifespanVariance", config.lifeVariance);
    readFloat(map, "startParticleSize", config.startSize);
    readFloat(map, "startParticleSizeVariance", config.startSizeVariance);
    readFloat(map, "finishParticleSize", config.endSize);
    readFloat(map, "finishParticleSizeVariance", config.endSizeVariance);
    readColor(map, "startColor", config.startColor);
    readColor(map, "startColorVariance", config.startColorVariance);
    readColor(map, "finishColor", config.endColor);
    readColor(map, "finishColorVariance", config.endColorVariance);
    readFloat(map, "sourcePositionx", config.sourcePosition.x);
    readFloat(map, "sourcePositiony", config.sourcePosition.y);
    readFloat(map, "sourcePositionVariancex", config.positionVariance.x);
    readFloat(map, "sourcePositionVariancey", config.positionVariance.y);
    readFloat(map, "gravityx", config.gravity.x);
    readFloat(map, "gravityy", config.gravity.y);
    readFloat(map, "speed", config.speed);
    readFloat(map, "speedVariance", config.speedVariance);
    readFloat(map, "angle", config.angle);
    readFloat(map, "angleVariance", config.angleVariance);
    readFloat(map, "radialAcceleration", config.radialAccel);
    readFloat(map, "radialAccelVariance", config.radialAccelVariance);
    readFloat(map, "tangentialAcceleration", config.tangentialAccel);
    readFloat(map, "tangentialAccelVariance", config.tangentialAccelVariance);

    // The type is only checked, not stored in the config.
    float emitterType = 0;
    readFloat(map, "emitterType", emitterType);
    if (emitterType != 0) {
        log("ParticleConfig::fromValueMap - error, emitter type %g is not supported, read as "
            "gravity",
            static_cast<double>(emitterType));
    }
    // Any value other than 1 or 2 leaves the default, Free.
    float positionType = 0;
    readFloat(map, "positionType", positionType);
    if (positionType == 1) {
        config.positionType = ParticlePositionType::Relative;
    } else if (positionType == 2) {
        config.positionType = ParticlePositionType::Grouped;
    }
    // Seeded with the default factors, so a list that names just one keeps the other. The range is
    // checked before the casts because converting a negative or too large float to unsigned is
    // undefined; if either factor is out of range, both defaults stay.
    float source = static_cast<float>(config.blend.src);
    float destination = static_cast<float>(config.blend.dst);
    readFloat(map, "blendFuncSource", source);
    readFloat(map, "blendFuncDestination", destination);
    // GL factors are small non-negative numbers; anything else keeps the default.
    if (source >= 0 && source < 65536 && destination >= 0 && destination < 65536) {
        config.blend = {static_cast<unsigned>(source), static_cast<unsigned>(destination)};
    }

    // The name as given wins if such a file exists. Otherwise "star.png" from
    // "particles/rain.plist" becomes "particles/star.png", provided that file exists; if neither
    // does, the name is kept unchanged.
    auto texture = map.find("textureFileName");
    if (texture != map.end()) {
        std::string name = texture->second.asString();
        // Designer tools write the name beside the list; our own files name the asset path.
        if (!name.empty() && !files.isFileExist(name) && files.isFileExist(folder + name)) {
            name = folder + name;
        }
        config.textureFile = name;
    }
    return config;
}

std::optional<ParticleConfig> ParticleConfig::fromFile(const std::string& path) {
    return fromFile(path, FileUtils::getInstance());
}

std::optional<ParticleConfig> ParticleConfig::fromFile(const std::string& path,
                                                       const FileUtils& files) {
    if (!files.isFileExist(path)) {
        log("ParticleConfig::fromFile - error, missing particle file %s", path.c_str());
        return std::nullopt;
    }
    ValueMap map = files.getValueMapFromFile(path);
    // An empty map counts as a failed read, so a list whose root dict has no keys is refused too,
    // instead of giving an all-default emitter.
    if (map.empty()) {
        log("ParticleConfig::fromFile - error, %s is no particle property list", path.c_str());
        return std::nullopt;
    }
    return fromValueMap(map, folderOf(path), files);
}

}  // namespace engine
