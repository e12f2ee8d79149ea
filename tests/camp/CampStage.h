// The stage the camp tests play on: a headless director of a given screen shape, the launcher's
// design resolution and height percentage, the built assets with the camp tests' stories beside
// the shipped ones, a recording audio player, and stand-in scenes (named like the real ones) for
// the scenes the camp leaves to.
#pragma once

#include <gtest/gtest.h>

#include <memory>  // Required for: the audio backend
#include <string>  // Required for: names
#include <vector>  // Required for: search paths

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/headless/HeadlessApp.h"
#include "tests/support/TempDir.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace test {

// The two shapes every scene is tested at.
inline const engine::Size kShapes[] = {{1080, 1920}, {1080, 2340}};

class CampStage {
public:
    explicit CampStage(engine::Size frame = {1080, 1920});
    ~CampStage();
    CampStage(const CampStage&) = delete;
    CampStage& operator=(const CampStage&) = delete;

    // Loads `story` as a new game with its pictures cached; false when it cannot.
    bool newGame(const std::string& story);

    engine::HeadlessApp& app() { return *app_; }
    engine::Scene* running() const;
    std::string runningName() const;
    // A node of the running scene by name (depth first), or nullptr.
    engine::Node* find(const std::string& name) const;
    // Touches the middle of a node's box on the screen.
    void tapNode(const engine::Node* node);
    engine::Vec2 centreOnScreen(const engine::Node* node) const;
    // Steps frames until the running scene has that name, at most `seconds`; true if reached.
    bool stepUntilScene(const std::string& name, float seconds);
    engine::RecordingAudioBackend* audio() const;

    // A plain scene with a name, for the scenes the camp leaves to.
    static engine::Scene* standIn(const std::string& name);

private:
    std::unique_ptr<engine::HeadlessApp> app_;
    TempDir assets_;
    std::string previousRoot_;
    std::vector<std::string> previousSearchPaths_;
};

}  // namespace test
