/*
 * Brings the game up in a fixed order and then pauses and resumes it as the application leaves and
 * returns to the foreground. The first scene is kept as a factory, not as a scene, because it may
 * be built only once the view, language and scene links are in place. Progress is stored through a
 * callback set on the group during play, and once more on entering the background.
 */
#include "Classes/shell/Launcher.h"

#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIStoreNotice.h"
#include "Classes/model/Group.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneWiring.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"

namespace Veyrun {

Launcher::Launcher() : Launcher(mainMenu()) {}

Launcher::SceneFactory Launcher::mainMenu() {
    return [] { return UIMainMenu::createScene(); };
}

Launcher::Launcher(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

Launcher::~Launcher() {
    engine::AudioPlayer::getInstance().end();
}

void Launcher::initContextAttributes() {
    engine::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.samples = 0;
    setContextAttributes(attributes);
}

bool Launcher::applicationDidFinishLaunching() {
    // One game writes a data folder at a time; a second one reads it and says so.
    engine::KeyValueStore::getInstance().lockForWriting();
    engine::Director& director = engine::Director::getInstance();
    // A view that is already set is kept, and no second one is created.
    if (!director.getView()) {
        director.setView(engine::View::create(kWindowTitle));
    }
    director.setAnimationInterval(engine::Director::kFrameTime);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                     engine::ResolutionPolicy::FixedWidth);
    // The size is read after the resolution policy is set, because the policy decides it: the
    // width is held at 1080 and the height follows the screen's shape.
    engine::Size design = director.getWinSize();
    UserData::getInstance().setHeightPercentage(heightPercentage(design.width, design.height));

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.addSearchPath("lang/");
    files.addSearchPath("audio/");

    // The language is chosen after lang/ has joined the search paths and before the first scene is
    // built.
    chooseLanguage();
    // The registry has to be filled before a scene runs, since opening a destination without a
    // factory gives nullptr.
    SceneWiring::linkAll();

    // Saved after every completed action, goal and event; a save takes about a millisecond.
    Group::getInstance().setProgressMade([] { UserData::getInstance().storeState(); });
    UIStoreNotice::watch();
    // An empty factory or one that returns nullptr starts no scene, yet the launch still reports
    // success.
    if (firstScene_) {
        if (engine::Scene* scene = firstScene_()) {
            director.runWithScene(scene);
        }
    }
    return true;
}

void Launcher::chooseLanguage() {
    // The device language chosen on the first launch stays the game's until the player changes
    // it in the menu.
    UserData& data = UserData::getInstance();
    std::string stored = data.getLanguage();
    // setLanguage runs on every launch, with the device's code when nothing is stored and with the
    // stored code otherwise.
    data.setLanguage(stored.empty() ? engine::Device::getCurrentLanguageCode() : stored);
}

void Launcher::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::AudioPlayer& audio = engine::AudioPlayer::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    // Stored now because a mobile system may end a background application without another call.
    UserData::getInstance().storeState();
}

// Mirrors the background call step by step. Nothing is loaded again, since the model stayed in
// memory.
void Launcher::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    engine::AudioPlayer& audio = engine::AudioPlayer::getInstance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

float Launcher::heightPercentage(float designWidth, float designHeight) {
    // A 1080 by 2400 design size gives 1920 / (1 * 2400) = 0.8, and 1080 by 1440 gives about 1.33.
    // Both arguments must be above zero, as they end up in divisors.
    return kDesignHeight / ((kDesignWidth / designWidth) * designHeight);
}

}  // namespace Veyrun
