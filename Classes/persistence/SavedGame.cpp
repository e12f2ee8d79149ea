#include "Classes/persistence/SavedGame.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/StringUtils.h"  // Required for: toString, the decimal list indexes
#include "engine/core/FileUtils.h"      // Required for: isSafeRelativePath, the path rule
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

// The statistic keys in the order a new game deletes them.
const char* const kStatKeysToDelete[] = {"actionsTaken", "toolsMade",     "animalsHunted",
                                         "campsMoved",   "goalsAchieved", "innovationsDeveloped"};
// Read with these defaults, an absent list entry is told from a present one.
const char* const kNoEvent = "noEvent";
constexpr int kAbsentCount = -1;

bool isLastingEffect(const std::string& type) {
    return type == "area" || type == "maxFood" || type == "moveCost";
}

}  // namespace

SavedGame::SavedGame(engine::KeyValueStore& store, World& world, Group& group)
    : store_(store), world_(world), group_(group) {}

std::string SavedGame::prefix() const {
    return world_.getId() + "_";
}

bool SavedGame::store(const std::vector<UserData::StatsRecord>& stats) {
    if (world_.getId() == "noStory") {
        return true;
    }
    const std::string s = prefix();
    store_.setInteger(s + "inventory_food", group_.getFood());
    Camp* current = group_.getCurrentCamp();
    store_.setString(s + "currentCamp", current ? current->getName() : "");
    storeInventory(s);

    for (const auto& goal : group_.getAchievedGoals()) {
        store_.setBool(s + "goal_" + goal->getId(), true);
    }
    for (const auto& goal : group_.getPendingGoals()) {
        store_.setBool(s + "goal_" + goal->getId(), false);
    }
    for (const auto& innovation : group_.getDevelopedInnovations()) {
        store_.setBool(s + "innovation_" + innovation->getId(), true);
    }
    for (const auto& innovation : group_.getInnovations()) {
        store_.setBool(s + "innovation_" + innovation->getId(), false);
    }
    storeCamps(s);

    for (size_t i = 0; i < stats.size(); ++i) {
        for (const auto& [key, count] : stats[i]) {
            store_.setInteger(s + "stats_" + toString(i) + "_" + key, count);
        }
    }
    for (const auto& [area, record] : world_.getAreas()) {
        for (const auto& [resource, amount] : record.resources) {
            store_.setInteger(s + "area_" + area + "_" + resource, amount);
        }
    }
    const auto& discarded = world_.getDiscardedEvents();
    for (size_t i = 0; i < discarded.size(); ++i) {
        store_.setString(s + "event_discarded_" + toString(i), discarded[i]);
    }
    const auto& history = world_.getEventHistory();
    for (size_t i = 0; i < history.size(); ++i) {
        store_.setString(s + "event_history_" + toString(i), history[i]);
    }
    return store_.flush();
}

void SavedGame::storeInventory(const std::string& s) {
    for (const Counts* counts : {&group_.getResources(), &group_.getPreys(), &group_.getTools()}) {
        for (const auto& [id, count] : *counts) {
            store_.setInteger(s + "inventory_" + id, count);
        }
    }
}

void SavedGame::storeCamps(const std::string& s) {
    for (const auto& camp : group_.getCamps()) {
        store_.setString(s + "block_" + camp->getName(), camp->getBlock());
        for (const auto& [animal, size] : camp->getHerds()) {
            store_.setInteger(s + "herd_" + camp->getName() + "_" + animal, size);
        }
    }
}

void SavedGame::loadGroup() {
    const std::string s = prefix();
    group_.setFood(store_.getInteger(s + "inventory_food", 0));

    std::string campName = readId(store_, s + "currentCamp", "", "loadState");
    if (Camp* camp = campName.empty() ? nullptr : group_.findCamp(campName)) {
        group_.setCurrentCamp(camp);
    }

    // Only entries the story starts with are restored: the shared key prefix cannot tell a
    // resource from a tool or a prey.
    const Counts resources = group_.getResources();
    for (const auto& entry : resources) {
        group_.setResource(entry.first, store_.getInteger(s + "inventory_" + entry.first, 0));
    }
    const Counts preys = group_.getPreys();
    for (const auto& entry : preys) {
        group_.setPrey(entry.first, store_.getInteger(s + "inventory_" + entry.first, 0));
    }
    const Counts tools = group_.getTools();
    for (const auto& entry : tools) {
        group_.setTool(entry.first, store_.getInteger(s + "inventory_" + entry.first, 0));
    }

    loadGoals(s);
    loadInnovations(s);
    loadCamps(s);
}

void SavedGame::loadGoals(const std::string& s) {
    // Goals are reached in story order, so the achieved ones are a prefix of that order.
    while (Goal* goal = group_.getCurrentGoal()) {
        if (!store_.getBool(s + "goal_" + goal->getId(), false)) {
            break;
        }
        group_.markCurrentGoalAchieved();
    }
}

void SavedGame::loadInnovations(const std::string& s) {
    // Developing moves an innovation out of the list being read, so the choice is made first.
    std::vector<Innovation*> developed;
    for (const auto& innovation : group_.getInnovations()) {
        if (store_.getBool(s + "innovation_" + innovation->getId(), false)) {
            developed.push_back(innovation.get());
        }
    }
    for (Innovation* innovation : developed) {
        group_.applyInnovation(*innovation);
    }
}

void SavedGame::loadCamps(const std::string& s) {
    for (auto& camp : group_.getCamps()) {
        std::string block = readId(store_, s + "block_" + camp->getName(), "", "loadState");
        if (block.empty()) {
            camp->unblock();
        } else {
            camp->block(block);
        }
        for (const auto& entry : world_.getAnimals()) {
            camp->setHerd(entry.first,
                          store_.getInteger(s + "herd_" + camp->getName() + "_" + entry.first, 0));
        }
    }
}

std::vector<UserData::StatsRecord> SavedGame::loadStats() const {
    const std::string s = prefix();
    std::vector<UserData::StatsRecord> records;
    for (int i = 0;; ++i) {
        const std::string record = s + "stats_" + toString(i) + "_";
        if (store_.getInteger(record + "actionsTaken", kAbsentCount) == kAbsentCount) {
            break;
        }
        UserData::StatsRecord stats;
        for (const char* key : kStatKeysToDelete) {
            stats[key] = store_.getInteger(record + key, 0);
        }
        records.push_back(std::move(stats));
    }
    return records;
}

void SavedGame::loadEvents() {
    const std::string s = prefix();
    for (const std::string& id : readIdList(s + "event_discarded_", "loadState")) {
        Event* event = world_.discardEvent(id);
        if (event == nullptr) {
            continue;
        }
        // The lasting changes of a past event are not in the story file: replay them.
        for (const auto& effect : event->getEffects()) {
            if (isLastingEffect(effect->getType()) && effect->canBeApplied()) {
                effect->apply();
            }
        }
    }
    for (const std::string& id : readIdList(s + "event_history_", "loadState")) {
        world_.addToHistory(id);
    }
}

std::vector<std::string> SavedGame::readIdList(const std::string& listPrefix,
                                               const char* operation) const {
    std::vector<std::string> ids;
    for (int i = 0;; ++i) {
        std::string id = readId(store_, listPrefix + toString(i), kNoEvent, operation);
        if (id == kNoEvent) {
            return ids;
        }
        ids.push_back(std::move(id));
    }
}

void SavedGame::reset(const std::string& story) {
    const std::string s = story + "_";
    store_.remove(s + "inventory_food");
    store_.remove(s + "currentCamp");
    for (const Counts* counts : {&group_.getResources(), &group_.getPreys(), &group_.getTools()}) {
        for (const auto& entry : *counts) {
            store_.remove(s + "inventory_" + entry.first);
        }
    }
    for (const auto& goal : group_.getAchievedGoals()) {
        store_.remove(s + "goal_" + goal->getId());
    }
    for (const auto& goal : group_.getPendingGoals()) {
        store_.remove(s + "goal_" + goal->getId());
    }
    for (const auto& innovation : group_.getInnovations()) {
        store_.remove(s + "innovation_" + innovation->getId());
    }
    for (const auto& camp : group_.getCamps()) {
        store_.remove(s + "block_" + camp->getName());
        for (const auto& entry : world_.getAnimals()) {
            const std::string herd = s + "herd_" + camp->getName() + "_" + entry.first;
            if (store_.getInteger(herd, kAbsentCount) != kAbsentCount) {
                store_.remove(herd);
            }
        }
    }
    for (int i = 0;; ++i) {
        const std::string record = s + "stats_" + toString(i) + "_";
        if (store_.getInteger(record + "actionsTaken", kAbsentCount) == kAbsentCount) {
            break;
        }
        for (const char* key : kStatKeysToDelete) {
            store_.remove(record + key);
        }
    }
    for (const auto& [area, record] : world_.getAreas()) {
        for (const auto& entry : record.resources) {
            store_.remove(s + "area_" + area + "_" + entry.first);
        }
    }
    for (const char* list : {"event_discarded_", "event_history_"}) {
        for (int i = 0;; ++i) {
            const std::string key = s + list + toString(i);
            if (store_.getString(key, kNoEvent) == kNoEvent) {
                break;
            }
            store_.remove(key);
        }
    }
    store_.flush();
}

std::string SavedGame::readId(const engine::KeyValueStore& store, const std::string& key,
                              const std::string& absent, const char* operation) {
    std::string id = store.getString(key, absent);
    // An empty id names nothing (no story, an open camp), so it is no path to check.
    if (id == absent || id.empty() || engine::FileUtils::isSafeRelativePath(id)) {
        return id;
    }
    engine::log("UserData::%s - error, unsafe id %s under %s treated as absent", operation,
                id.c_str(), key.c_str());
    return absent;
}

}  // namespace Veyrun
