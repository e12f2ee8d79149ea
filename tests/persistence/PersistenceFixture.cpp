/*
 * Points the game's singletons at a temporary store and story, plays a fixed sequence of moves on
 * them and prints their state as text. SetUp remembers the old asset root and store path and
 * TearDown puts them back, since the singletons outlive a test. startNewGame loads the story that
 * playMidGame then plays; continueGame loads it again and lays the saved values over it. dumpState
 * reads the same singletons, so two dumps can be compared as strings.
 */
#include "tests/persistence/PersistenceFixture.h"

#include <sstream>  // Required for: std::ostringstream

#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"

namespace test {

void PersistenceFixture::SetUp() {
    previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
    previousStore_ = store().getFilePath();
    dir_.write("assets/stories/saveTest.xml", kSaveStory);
    dir_.write("assets/events/saveTestEvents.xml", kSaveEvents);
    engine::FileUtils::getInstance().setAssetRoot(assetRoot());
    store().open(storePath());
    engine::Random::seed(777);
    world().clear();
}

void PersistenceFixture::TearDown() {
    world().clear();
    store().open(previousStore_);
    engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
}

void PersistenceFixture::startNewGame() {
    data().setCurrentStory("saveTest", 0);
    world().load("saveTest");
    // Keys of an earlier game go first; newMigration then opens record 0, which takes the counts
    // until the next migration.
    data().resetStoredData("saveTest");
    data().newMigration();
}

void PersistenceFixture::continueGame() {
    // The story id comes from the store, and the story has to be loaded first because loadState
    // applies the save to it.
    world().load(data().getCurrentStory());
    data().loadState();
}

namespace {

// Runs the pool's event `id` as the info panel does after a pick.
void runEvent(const std::string& id) {
    for (const auto& event : Veyrun::World::getInstance().getEventPool()) {
        if (event->getId() == id) {
            event->runEffects();
            Veyrun::World::getInstance().addToHistory(id);
            if (event->unique()) {
                Veyrun::World::getInstance().discardEvent(id);
            }
            // Stops here because discardEvent may just have changed the pool this loop walks.
            return;
        }
    }
    ADD_FAILURE() << "no event " << id;
}

}  // namespace

void PersistenceFixture::playMidGame() {
    group().gather("forest");
    group().gather("river");
    data().increaseStat("toolsMade", 2);
    group().checkGoal();  // g1 has no requirement: reached at once
    group().migrate();
    // Opens record 1: the toolsMade count above stays in record 0 and animalsHunted below lands in
    // the new one.
    data().newMigration();
    group().move("c3");
    // flood, drought and path are unique and leave the pool; gift and herdsGrow stay in it and
    // only enter the history.
    runEvent("flood");
    runEvent("gift");
    runEvent("drought");
    runEvent("path");
    runEvent("herdsGrow");
    // Index 1 is spear only while fire, spear and basket are all still pending.
    group().applyInnovation(*group().getInnovations()[1]);  // spear, out of order
    // Reaches g2, which leaves g3 as the one pending goal.
    group().checkGoal();
    // c2 starts blocked and c3 open, so the save has to override the story in both directions.
    group().findCamp("c2")->unblock();
    group().findCamp("c3")->block("rocks");
    data().increaseStat("animalsHunted", 3);
}

std::string dumpState() {
    const Veyrun::World& world = Veyrun::World::getInstance();
    const Veyrun::Group& group = Veyrun::Group::getInstance();
    std::ostringstream out;
    out << "story " << world.getId() << "\n";
    out << "food " << group.getFood() << " max " << group.getMaxFood() << "\n";
    out << "dist " << group.getDistHunting() << " effect " << group.getEffectHunter() << "\n";
    out << "camp " << (group.getCurrentCamp() ? group.getCurrentCamp()->getName() : "-") << "\n";
    for (const auto* counts : {&group.getResources(), &group.getPreys(), &group.getTools()}) {
        for (const auto& [id, count] : *counts) {
            out << "item " << id << " " << count << "\n";
        }
    }
    for (const auto& goal : group.getAchievedGoals()) {
        out << "goal achieved " << goal->getId() << "\n";
    }
    for (const auto& goal : group.getPendingGoals()) {
        out << "goal pending " << goal->getId() << "\n";
    }
    for (const auto& innovation : group.getDevelopedInnovations()) {
        out << "innovation developed " << innovation->getId() << "\n";
    }
    for (const auto& innovation : group.getInnovations()) {
        out << "innovation pending " << innovation->getId() << "\n";
    }
    for (const auto& camp : group.getCamps()) {
        out << "camp " << camp->getName() << " block '" << camp->getBlock() << "' foodReq "
            << camp->getFoodReq() << "\n";
        for (const auto& animal : world.getAnimals()) {
            int size = camp->getNumAnimals(animal.first);
            out << "  herd " << animal.first << " " << (size < 0 ? 0 : size) << "\n";
        }
    }
    for (const auto& [id, area] : world.getAreas()) {
        for (const auto& [resource, amount] : area.resources) {
            out << "area " << id << " " << resource << " " << amount << "\n";
        }
    }
    for (const auto& event : world.getEventPool()) {
        out << "pool " << event->getId() << "\n";
    }
    for (const auto& id : world.getDiscardedEvents()) {
        out << "discarded " << id << "\n";
    }
    for (const auto& id : world.getEventHistory()) {
        out << "history " << id << "\n";
    }
    const auto& records = Veyrun::UserData::getInstance().getMigrationStats();
    for (size_t i = 0; i < records.size(); ++i) {
        // The index keeps the stays apart; a record without keys prints no line.
        for (const auto& [key, count] : records[i]) {
            out << "stats " << i << " " << key << " " << count << "\n";
        }
    }
    return out.str();
}

}  // namespace test
