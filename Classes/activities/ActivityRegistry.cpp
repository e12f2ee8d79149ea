/*
 * Maps an activity name to the scene that plays it and hands that mapping to ActivityScenes.
 * registerActivityScenes() adds one factory per name; when a factory is called with a background,
 * createActivityScene() picks the scene class and open() builds it. The names in the two functions
 * must agree, since a name registered without a branch would yield nullptr.
 */
#include "Classes/activities/ActivityRegistry.h"

#include <cstdint>  // Required for: pixel bytes
#include <vector>   // Required for: pixel rows

#include "Classes/activities/UIButcher.h"
#include "Classes/activities/UIGather.h"
#include "Classes/activities/UIMake.h"
#include "Classes/camp/ActivityScenes.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace Veyrun {

namespace {

template <class Scene>
engine::Scene* open(const engine::Image& background) {
    Scene* scene = Scene::createScene();
    // An empty picture is not passed on, so the scene then stays as createScene() made it.
    if (scene && !background.isEmpty()) {
        scene->setBackground(background);
    }
    return scene;
}

}  // namespace

engine::Scene* createActivityScene(const std::string& activity, const engine::Image& background) {
    if (activity == "gather") {
        return open<UIGather>(background);
    }
    if (activity == "make") {
        return open<UIMake>(background);
    }
    if (activity == "butcher") {
        return open<UIButcher>(background);
    }
    return nullptr;
}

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
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 78;
        pixels[i + 1] = 96;
        pixels[i + 2] = 74;
        pixels[i + 3] = 255;
    }
    return engine::Image(width, height, std::move(pixels), true);
}

void registerActivityScenes() {
    for (const char* name : {"gather", "make", "butcher"}) {
        std::string activity = name;
        // The name is captured by value: the factory may be called long after this loop and its
        // local string are gone.
        ActivityScenes::add(activity, [activity](const engine::Image& background) {
            return createActivityScene(activity, background);
        });
    }
}

}  // namespace Veyrun
