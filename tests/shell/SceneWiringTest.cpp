// The composition root fills every destination a scene may ask the registry for: a forgotten
// line would leave a button that logs and goes nowhere.
#include <gtest/gtest.h>

#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/SceneWiring.h"
#include "engine/render/Image.h"

namespace {

using Veyrun::SceneRegistry;
using Destination = Veyrun::SceneRegistry::Destination;

// The registry is static and outlives each test. Clearing it afterwards keeps one test's links out
// of the next, which matters to the test that expects empty destinations from its first line.
class SceneWiringTest : public ::testing::Test {
protected:
    void TearDown() override { SceneRegistry::clear(); }
};

TEST_F(SceneWiringTest, LinkAllFillsEveryDestinationAndEveryActivity) {
    SceneRegistry::clear();
    // Shows that the links found below come from linkAll and were not there before.
    ASSERT_FALSE(SceneRegistry::has(Destination::Migration));
    Veyrun::SceneWiring::linkAll();
    // The list is written out by hand, so a new destination is checked only once it is added here
    // too.
    for (Destination destination :
         {Destination::MainMenu, Destination::CampStart, Destination::CampContinue,
          Destination::CampFromActivity, Destination::CampMigration, Destination::PrologueJourney,
          Destination::Migration, Destination::GameOver, Destination::Encyclopedia,
          Destination::Move}) {
        EXPECT_TRUE(SceneRegistry::has(destination)) << static_cast<int>(destination);
    }
    for (const char* activity : {"gather", "make", "butcher", "hunt", "innovate"}) {
        EXPECT_TRUE(SceneRegistry::hasActivity(activity)) << activity;
    }
    EXPECT_FALSE(SceneRegistry::hasActivity("move")) << "the map is a destination of its own";
}

TEST_F(SceneWiringTest, AnEmptyDestinationOpensNothingAndALaterFactoryReplacesTheFirst) {
    // Asking for something that was not linked gives a null scene, so callers have to be ready for
    // null.
    EXPECT_EQ(SceneRegistry::open(Destination::GameOver), nullptr);
    EXPECT_EQ(SceneRegistry::openActivity("gather", engine::Image()), nullptr);
    int first = 0;
    int second = 0;
    // Both factories return null, so the result cannot tell them apart; the counters can. Setting
    // a factory does not run it, and after one open the replaced one stands at 0 and its successor
    // at 1.
    SceneRegistry::set(Destination::GameOver, [&first]() -> engine::Scene* {
        ++first;
        return nullptr;
    });
    SceneRegistry::set(Destination::GameOver, [&second]() -> engine::Scene* {
        ++second;
        return nullptr;
    });
    EXPECT_EQ(SceneRegistry::open(Destination::GameOver), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Setting a null factory removes the link, so has turns false again.
    SceneRegistry::set(Destination::GameOver, nullptr);
    EXPECT_FALSE(SceneRegistry::has(Destination::GameOver));
    SceneRegistry::setActivity("gather",
                               [](const engine::Image&) -> engine::Scene* { return nullptr; });
    // An activity counts as linked because a factory is set, even though this one returns no
    // scene.
    EXPECT_TRUE(SceneRegistry::hasActivity("gather"));
    SceneRegistry::setActivity("gather", nullptr);
    EXPECT_FALSE(SceneRegistry::hasActivity("gather"));
}

}  // namespace
