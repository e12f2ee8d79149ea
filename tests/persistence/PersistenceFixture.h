// A fixture with an asset root and a key-value store of the test's own, and a small story that
// has a bit of everything the saved game keeps: three camps (one blocked), four animals, two
// areas, two innovations, three goals and events with lasting and passing effects.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace test {

inline const char* const kSaveStory = R"(
<story id="saveTest" species="antecessor">
  <events frequency="40" file="saveTestEvents"/>
  <innovations>
    <innovation id="fire" branch="tech"><improvs><improv type="maxFood" value="10"/></improvs></innovation>
    <innovation id="spear" branch="tech"><improvs><improv type="huntDistance" value="0.1"/></improvs></innovation>
    <innovation id="basket" branch="tech"/>
  </innovations>
  <animals>
    <animal name="bison"/><animal name="deer"/><animal name="horse"/><animal name="turtle"/>
  </animals>
  <areas>
    <area name="forest"><resources><resource name="food" value="5"/><resource name="wood" value="2"/></resources></area>
    <area name="river"><resources><resource name="stone" value="1"/></resources></area>
  </areas>
  <blocks><block name="rocks"><food value="3"/></block></blocks>
  <tools><tool name="axe"><resources><resource name="stone" value="1"/></resources></tool></tools>
  <camps>
    <camp name="c1" foodReq="2">
      <herds><herd name="deer" number="5"/><herd name="turtle" number="3"/></herds>
      <areas><area name="forest"/><area name="river"/></areas>
    </camp>
    <camp name="c2" foodReq="4" block="rocks"><herds><herd name="bison" number="7"/></herds></camp>
    <camp name="c3" foodReq="1"><herds><herd name="horse" number="2"/></herds></camp>
  </camps>
  <goals>
    <goal id="g1" order="0"/><goal id="g2" order="1"/><goal id="g3" order="2"/>
  </goals>
  <scores A="3" B="5" C="8"/>
  <init maxFood="40" food="20" camp="c1" distHunting="0.05" effectHunter="0.85">
    <resources><resource name="wood" value="3"/><resource name="stone" value="0"/><resource name="bone" value="0"/></resources>
    <tools><tool name="axe" value="1"/></tools>
    <preys><prey name="deer" value="0"/></preys>
  </init>
</story>)";

inline const char* const kSaveEvents = R"(
<events>
  <event id="flood" cost="1" unique="true">
    <effect type="area" area="river" resource="stone" value="2"/>
    <effect type="herd" name="deer" value="-2"/>
  </event>
  <event id="drought" cost="-1" unique="true"><effect type="maxFood" value="-5"/></event>
  <event id="path" cost="0" unique="true"><effect type="moveCost" camp="c2" value="-2"/></event>
  <event id="herdsGrow" cost="0"><effect type="herd" name="all" value="1"/></event>
  <event id="gift" cost="1"><effect type="inventory" itemType="resource" name="wood" value="2"/></event>
</events>)";

class PersistenceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes and loads the save-test story as a new game does (record 0 included).
    void startNewGame();
    // Loads the story again and restores the saved game, as "continue" does.
    void continueGame();
    // Plays a mid-game: actions, a migration, three unique events run (area, maxFood, moveCost
    // effects), a passing event, an innovation developed and two goals achieved.
    void playMidGame();

    static Veyrun::Group& group() { return Veyrun::Group::getInstance(); }
    static Veyrun::World& world() { return Veyrun::World::getInstance(); }
    static Veyrun::UserData& data() { return Veyrun::UserData::getInstance(); }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
    std::string storePath() const { return dir_.path() + "/store.plist"; }
    std::string assetRoot() const { return dir_.path() + "/assets"; }

    TempDir dir_;

private:
    std::string previousRoot_;
    std::string previousStore_;
};

// Every field of the simulation the saved game carries, one per line, for comparing two runs.
// A herd the camp lacks reads as 0, as the saved game gives every camp every catalogue animal.
std::string dumpState();

}  // namespace test
