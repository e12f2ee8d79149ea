/*
 * Prepares the game state an activity needs and opens the hunting ground directly.
 * stockInventory() writes counts into the Group singleton, while openHuntingGround() settles
 * animal, herd size and random seed from its arguments and the current camp before it creates the
 * scene. Both change shared state that outlives the call.
 */
#include "Classes/activities/ActivityStaging.h"

#include <cstdint>  // Required for: pixel bytes
#include <cstdlib>  // Required for: std::strtol
#include <vector>   // Required for: pixel rows

#include "Classes/activities/UIHuntScreen.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Veyrun {

engine::Image activityBackground(const std::string& picturePath) {
    engine::Image picture;
    if (!picturePath.empty() &&
        picture.initWithFile(engine::FileUtils::getInstance().fullPathForFilename(picturePath))) {
        picture.premultiplyAlpha();
        return picture;
    }
    engine::Size size = engine::Director::getInstance().getVisibleSize();
    int width = static_cast<int>(size.width);
    int height = static_cast<int>(size.height);
    // Four bytes per pixel; the casts come before the multiplication so that it is done in size_t,
    // not int. A visible size of 1080 x 1920 gives 8,294,400 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 78;
        pixels[i + 1] = 96;
        pixels[i + 2] = 74;
        pixels[i + 3] = 255;
    }
    return engine::Image(width, height, std::move(pixels), true);
}

void stockInventory(const std::string& counts) {
    Group& group = Group::getInstance();
    const World& world = World::getInstance();
    size_t start = 0;
    while (start < counts.size()) {
        size_t comma = counts.find(',', start);
        std::string part =
            counts.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Moved on before the part is checked, so that a skipped part cannot stall the loop. In
        // "deer:2,flake:1" the comma at 6 gives the part "deer:2" and the next start 7.
        start = comma == std::string::npos ? counts.size() : comma + 1;
        size_t colon = part.find(':');
        char* end = nullptr;
        long value =
            colon == std::string::npos ? 0 : std::strtol(part.c_str() + colon + 1, &end, 10);
        // strtol stops at the first character it cannot use, so "deer:2x" fails the end test. A
        // number too large for long comes back as the largest long and fails the range test, which
        // also keeps the cast to int exact.
        if (colon == std::string::npos || colon == 0 || !end || *end != '\0' || value < 0 ||
            value > 1000000) {
            engine::log("stockInventory - error, skipped %s", part.c_str());
            continue;
        }
        std::string id = part.substr(0, colon);
        int count = static_cast<int>(value);
        if (id == "food") {
            group.setFood(count);
        } else if (world.getAnimals().count(id)) {
            group.setPrey(id, count);
        } else if (world.getTools().count(id)) {
            group.setTool(id, count);
        } else {
            // The fallback: an id that is neither animal nor tool is stored as a resource without
            // a check.
            group.setResource(id, count);
        }
    }
}

engine::Scene* openHuntingGround(std::string animal, int herd, int hunters, int seed) {
    Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        engine::log("openHuntingGround - error, no camp to hunt in");
        return nullptr;
    }
    if (animal.empty()) {
        for (const auto& [id, count] : camp->getHerds()) {
            if (count > 0) {
                animal = id;
                break;
            }
        }
    }
    if (herd < 1) {
        herd = camp->getNumAnimals(animal);
    } else {
        // Written back to the camp so that the scene's herd and the camp's agree.
        camp->setHerd(animal, herd);
    }
    // Must come before createScene() for a given seed to have effect on the scene; a negative seed
    // leaves the generator as it is.
    if (seed >= 0) {
        engine::Random::seed(static_cast<uint32_t>(seed));
    }
    return UIHuntScreen::createScene(herd, hunters, animal);
}

}  // namespace Veyrun
