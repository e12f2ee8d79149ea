/*
 * Builds the list of pictures for one species and story, and can load them at once. The list
 * starts with the atlas pages, then adds pictures by species, by block and by animal. loadNow
 * reads that list into the texture cache before it parses the atlases, so the pages are requested
 * ahead of the frames that refer to them.
 */
#include "Classes/shell/StoryImages.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace Veyrun {

std::vector<std::string> StoryImages::textures(const std::string& species,
                                               const std::string& storyId) {
    std::vector<std::string> images = {
        "gui/activities-0.png", "gui/activities-1.png", "gui/base-0.png", "gui/base-1.png",
        "gui/camps-0.png",      "gui/camps-1.png",      "gui/camps-2.png"};
    // For "neanderthal" the first file is "gui/sprites/cave_neanderthal.png".
    for (const char* place : {"cave_", "shelter_", "mountain_", "river_"}) {
        images.push_back("gui/sprites/" + std::string(place) + species + ".png");
    }
    // A species other than exactly "neanderthal" takes the other branch below, with megaloceros
    // instead of mammoth. For example, "neanderthal" with "neanderthal2" gives 25 files, and
    // "antecessor" with "antecessor1" gives 24.
    const bool neanderthal = species == "neanderthal";
    if (neanderthal) {
        images.push_back("gui/sprites/whitePlains_neanderthal.png");
    }
    images.push_back("gui/sprites/huntingBackground_" + species + ".jpg");
    for (const char* block :
         {"rockfall", "snowAvalanche", "bear", "wolfpack", "sabertooth", "enemy"}) {
        images.push_back("gui/sprites/block_" + std::string(block) + ".png");
    }
    for (const char* animal : {"bison", "deer", "horse"}) {
        images.push_back("gui/sprites/" + std::string(animal) + ".png");
    }
    if (!neanderthal) {
        if (storyId == "antecessor1") {
            images.push_back("gui/sprites/turtle.png");
        }
        images.push_back("gui/sprites/megaloceros.png");
    } else {
        images.push_back("gui/sprites/mammoth.png");
        if (storyId == "neanderthal2") {
            images.push_back("gui/sprites/woollyRhino.png");
        }
    }
    images.push_back("gui/sprites/run.png");
    return images;
}

const std::vector<std::string>& StoryImages::atlases() {
    static const std::vector<std::string> kAtlases = {
        "gui/activities-0.plist", "gui/activities-1.plist", "gui/base-0.plist", "gui/base-1.plist",
        "gui/camps-0.plist",      "gui/camps-1.plist",      "gui/camps-2.plist"};
    return kAtlases;
}

void StoryImages::loadNow(const std::string& species, const std::string& storyId) {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // The class name is needed here because the local variable textures hides the method.
    for (const std::string& image : StoryImages::textures(species, storyId)) {
        textures.addImage(image);
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& atlas : atlases()) {
        frames.addSpriteFramesWithFile(atlas);
    }
}

}  // namespace Veyrun
