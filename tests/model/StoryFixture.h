// A test fixture that writes small stories into a temporary asset folder and loads them the way
// the game does, so every test starts from a freshly loaded story and an empty statistics record.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "tests/support/TempDir.h"

namespace test {

// Three camps: c1 (the start, deer 5, turtle 3), c2 (blocked by "river", deer 18), c3 (deer 0).
inline const char* const kBaseStory = R"(
<story id="test" species="antecessor">
  <characters><character activity="gather" name="Ona" voice="v1" portrait="p1"/></characters>
  <animals>
    <animal name="deer">
      <resources><resource name="food" value="10"/><resource name="skin" value="4"/></resources>
      <hunt><tool name="spear" value="1"/><food value="2"/></hunt>
      <butcher><tool name="knife" value="1"/></butcher>
    </animal>
    <animal name="turtle"><resources><resource name="food" value="2"/></resources></animal>
  </animals>
  <areas>
    <area name="forest">
      <reqs><food value="1"/><tool name="basket" value="1"/></reqs>
      <resources><resource name="food" value="5"/><resource name="wood" value="2"/></resources>
    </area>
    <area name="river"><resources><resource name="fish" value="1"/></resources></area>
  </areas>
  <blocks>
    <block name="river"><food value="3"/><tool name="rope" value="1"/><prey name="deer" value="1"/></block>
  </blocks>
  <tools>
    <tool name="spear"><resources><resource name="wood" value="2"/><resource name="food" value="1"/></resources></tool>
    <tool name="knife"><resources><resource name="stone" value="1"/></resources></tool>
  </tools>
  <camps>
    <camp name="c1" foodReq="2">
      <herds><herd name="deer" number="5"/><herd name="turtle" number="3"/></herds>
      <areas><area name="forest"/></areas>
    </camp>
    <camp name="c2" foodReq="4" block="river"><herds><herd name="deer" number="18"/></herds></camp>
    <camp name="c3" foodReq="1"><herds><herd name="deer" number="0"/></herds></camp>
  </camps>
  <init maxFood="12" food="10" camp="c1" distHunting="0.05" effectHunter="0.85">
    <resources><resource name="wood" value="3"/></resources>
    <tools><tool name="basket" value="1"/><tool name="spear" value="2"/></tools>
    <preys><prey name="deer" value="0"/></preys>
  </init>
</story>)";

class StoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.path());
        engine::Random::seed(12345);
        Veyrun::World::getInstance().setPickerSeedSource({});
        Veyrun::World::getInstance().clear();
    }
    void TearDown() override {
        // Callbacks outlive a clear (a scene keeps its registration), so a test's own must go.
        Veyrun::Group& tribe = Veyrun::Group::getInstance();
        tribe.setGatherDone({});
        tribe.setMakeDone({});
        tribe.setButcherDone({});
        tribe.setInnovateDone({});
        tribe.setMoveDone({});
        tribe.setUnblockDone({});
        Veyrun::World::getInstance().setPickerSeedSource({});
        Veyrun::World::getInstance().clear();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // Writes stories/<id>.xml (and events/<eventFile>.xml) and loads it as a new game does.
    void loadStory(const std::string& story, const std::string& events = "",
                   const std::string& id = "test", const std::string& eventFile = "testEvents") {
        assets_.write("stories/" + id + ".xml", story);
        if (!events.empty()) {
            assets_.write("events/" + eventFile + ".xml", events);
        }
        Veyrun::World::getInstance().load(id);
        Veyrun::UserData::getInstance().newMigration();
    }
    void loadBase() { loadStory(kBaseStory); }

    static Veyrun::Group& group() { return Veyrun::Group::getInstance(); }
    static Veyrun::World& world() { return Veyrun::World::getInstance(); }
    static Veyrun::UserData& stats() { return Veyrun::UserData::getInstance(); }
    static Veyrun::Camp& camp(const std::string& name) { return *group().findCamp(name); }

    TempDir assets_;

private:
    std::string previousRoot_;
};

}  // namespace test
