// The stage for the menu scenes: a headless director at one screen shape, a scratch store, a
// recording audio backend, English texts and the built asset tree; helpers to touch a node where
// a player would and to read what the audio player was asked to play.
#pragma once

#include <gtest/gtest.h>

#include <chrono>  // Required for: the frame's real-time wait
#include <string>  // Required for: std::string
#include <thread>  // Required for: std::this_thread::sleep_for
#include <vector>  // Required for: std::vector

#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/SceneWiring.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Device.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TempDir.h"

namespace test {

class MenuFixture {
public:
    explicit MenuFixture(engine::Size screen = {1080, 1920}) : app_(screen) {
        previousStore_ = engine::KeyValueStore::getInstance().getFilePath();
        engine::KeyValueStore::getInstance().open(storeDir_.path() + "/store.plist");
        engine::AudioPlayer::getInstance().setBackend(
            std::make_unique<engine::RecordingAudioBackend>());
        engine::Random::seed(2024);
        Veyrun::SceneWiring::linkAll();
        Veyrun::World::getInstance().clear();
        Veyrun::UserData& data = Veyrun::UserData::getInstance();
        data.setLanguage("en");
        data.setSound(true);
        data.resetStats();
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        data.setHeightPercentage(1920 / ((1080 / visible.width) * visible.height));
    }
    ~MenuFixture() {
        engine::Director::getInstance().reset();
        Veyrun::SceneRegistry::clear();
        engine::Device::setKeepScreenOn(false);
        Veyrun::World::getInstance().clear();
        Veyrun::UserData::getInstance().resetStats();
        Veyrun::UserData::getInstance().setHeightPercentage(1.0f);
        engine::KeyValueStore::getInstance().open(previousStore_);
    }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    engine::HeadlessApp& app() { return app_; }
    engine::Director& director() { return engine::Director::getInstance(); }
    engine::Node* running() { return app_.runningScene(); }
    std::string runningName() {
        engine::Node* scene = running();
        return scene ? scene->getName() : "";
    }
    // The running scene's node of that name (depth first), or nullptr.
    engine::Node* find(const std::string& name) {
        engine::Node* scene = running();
        return scene ? scene->findDescendantByName(name) : nullptr;
    }

    // A tap at the middle of `node` on the screen.
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        app_.tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Steps frames until `done` holds or `seconds` have passed; returns whether it holds. While
    // pictures decode in the background a frame also waits a moment of real time, as a frame on
    // a device would, and such frames do not count against `seconds`: a loaded machine decodes
    // slower, the game does not. The wall clock still bounds the wait.
    template <class Condition>
    bool stepUntil(Condition done, float seconds) {
        const auto start = std::chrono::steady_clock::now();
        const auto wallLimit = std::chrono::duration<double>(seconds * 4 + 60);
        for (float t = 0; t <= seconds && std::chrono::steady_clock::now() - start < wallLimit;) {
            if (done()) {
                return true;
            }
            if (engine::TextureCache::getInstance().getPendingAsyncCount() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            } else {
                t += engine::HeadlessApp::kFrameTime;
            }
            app_.step();
        }
        return done();
    }

    static engine::RecordingAudioBackend& recording() {
        return *engine::AudioPlayer::getInstance().getRecording();
    }
    // Every path played as music or effect since the last clear.
    static std::vector<std::string> playedPaths() {
        std::vector<std::string> paths;
        for (const auto& call : recording().calls()) {
            if (call.op == "playEffect" || call.op == "playBackgroundMusic") {
                paths.push_back(call.path);
            }
        }
        return paths;
    }
    // Whether any path played contains `path`.
    static bool played(const std::string& path) {
        for (const std::string& each : playedPaths()) {
            if (each.find(path) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    engine::HeadlessApp app_;
    TempDir storeDir_;
    std::string previousStore_;
};

}  // namespace test
