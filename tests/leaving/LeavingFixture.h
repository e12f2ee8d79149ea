// A fixture for the screens that close a stay: the built asset tree with its atlases cached,
// a key-value store of the test's own, a director with a portrait screen of the test's choice,
// and a story loaded as a new game.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace test {

// The two phone shapes every screen is tried at.
struct Shape {
    float width;
    float height;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2340}};

class LeavingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the screen (frame size), design 1080 x 1920 at fixed width, and the matching
    // height percentage.
    void useScreen(Shape shape);
    // World::load, a cleared saved game and the first record, as a new game starts.
    void startNewGame(const std::string& story);
    // Steps the director `seconds` at 60 frames per second.
    void run(float seconds);
    // Leaves the given counts in the last statistics record.
    void act(int actions, int tools, int hunted);

    static Veyrun::UserData& data() { return Veyrun::UserData::getInstance(); }
    static Veyrun::World& world() { return Veyrun::World::getInstance(); }
    static Veyrun::Group& group() { return Veyrun::Group::getInstance(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    static engine::Director& director() { return engine::Director::getInstance(); }
    std::string storePath() const { return dir_.path() + "/store.plist"; }

    TempDir dir_;

private:
    std::string previousStore_;
};

}  // namespace test
