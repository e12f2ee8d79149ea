#include "desktop/GameScriptHost.h"

#include <memory>  // Required for: the picker's generator
#include <random>  // Required for: std::mt19937

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/GameStateReport.h"
#include "desktop/LayoutInspector.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/TextureCache.h"

namespace desktop {

std::string GameScriptHost::describeState() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return Veyrun::GameStateReport::describe(
        scene ? scene->getName() : "", Veyrun::World::getInstance(), Veyrun::Group::getInstance(),
        Veyrun::UserData::getInstance());
}

bool GameScriptHost::writeShot(const std::string& file, std::string& error) {
    if (!renderer_) {
        error = "no picture in a headless run: play with --offscreen (or --window)";
        return false;
    }
    // The frames before may not have been drawn: draw the one the script sees.
    engine::Director::getInstance().drawScene();
    engine::Image shot = renderer_->readScreen();
    if (!shot.savePng(file)) {
        error = file + " could not be written";
        return false;
    }
    return true;
}

void GameScriptHost::enterBackground() {
    launcher_.applicationDidEnterBackground();
}

void GameScriptHost::enterForeground() {
    launcher_.applicationWillEnterForeground();
}

void GameScriptHost::seed(uint32_t value) {
    seedGame(value);
}

void GameScriptHost::seedGame(uint32_t value) {
    engine::Random::seed(value);
    // The picker draws a fresh seed at every pick: from one generator of its own, the picks of a
    // replay follow each other exactly.
    auto picker = std::make_shared<std::mt19937>(value);
    Veyrun::World::getInstance().setPickerSeedSource([picker] { return (*picker)(); });
}

bool GameScriptHost::drawMarkedFrame(engine::Image& frame) {
    if (!renderer_) {
        return false;
    }
    // Pixels no scene draws keep a colour no scene paints.
    const engine::Color4F clear = renderer_->getClearColor();
    const auto* mark = LayoutInspector::kMark;
    renderer_->setClearColor({static_cast<float>(mark[0]) / 255, static_cast<float>(mark[1]) / 255,
                              static_cast<float>(mark[2]) / 255, 1});
    engine::Director::getInstance().drawScene();
    frame = renderer_->readScreen();
    renderer_->setClearColor(clear);
    return !frame.isEmpty();
}

bool GameScriptHost::isBusy() {
    return engine::TextureCache::getInstance().isDecoding();
}

}  // namespace desktop
