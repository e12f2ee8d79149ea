#include "Classes/persistence/SavedGame.h"

#include <memory>  // Required for: std::unique_ptr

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

// Ids of a count map; "food" is the group's food, saved under its own key, never an entry.
void addIds(std::set<std::string>& ids, const Counts& counts) {
    for (const auto& entry : counts) {
        if (entry.first != "food") {
            ids.insert(entry.first);
        }
    }
}

void addRequirementIds(SavedGame::StoryItems& items,
                       const std::vector<std::unique_ptr<Innovation>>& innovations) {
    for (const auto& innovation : innovations) {
        for (const auto& requirement : innovation->getRequirements()) {
            const std::string& option = requirement->getOption();
            if (option.empty() || option == "food") {
                continue;
            }
            if (requirement->getType() == "resource") {
                items.resources.insert(option);
            } else if (requirement->getType() == "tool") {
                items.tools.insert(option);
            } else if (requirement->getType() == "prey") {
                items.preys.insert(option);
            }
        }
    }
}

// An id the story names in one category only: its shared inventory key can be told apart.
bool onlyIn(const std::string& id, const std::set<std::string>& other1,
            const std::set<std::string>& other2) {
    return other1.count(id) == 0 && other2.count(id) == 0;
}

}  // namespace

SavedGame::SavedGame(engine::KeyValueStore& store, World& world, Group& group)
    : store_(store), world_(world), group_(group) {}

std::string SavedGame::prefix() const {
    return world_.getId() + "_";
}

bool SavedGame::store(const std::vector<UserData::StatsRecord>& stats) {
    if (world_.getId() == "noStory" || world_.getId().empty()) {
        // No game to write, and no "_"-prefixed keys of none; but the menus' writes (tutorial
        // flags, progress) may be pending, and going to the background is their last chance.
        return store_.flush();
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

bool SavedGame::isWhole() const {
    const std::string head = prefix();
    // The saved game's own key families (grades and the stratigraphy share the prefix and are
    // not part of it): which hold text, which a number (integers and booleans).
    static const char* const kText[] = {"currentCamp", "block_", "event_discarded_",
                                        "event_history_"};
    static const char* const kNumber[] = {"inventory_", "goal_",  "innovation_",
                                          "herd_",      "stats_", "area_"};
    auto startsWith = [](const std::string& text, const char* piece) {
        return text.rfind(piece, 0) == 0;
    };
    for (const std::string& key : store_.keysWithPrefix(head)) {
        const std::string rest = key.substr(head.size());
        bool damaged = false;
        for (const char* family : kText) {
            damaged = damaged || (startsWith(rest, family) && !store_.holdsText(key));
        }
        for (const char* family : kNumber) {
            damaged = damaged || (startsWith(rest, family) && !store_.holdsNumber(key));
        }
        if (damaged) {
            engine::log(
                "UserData::loadState - error, saved game value under %s is damaged, "
                "saved game not loaded",
                key.c_str());
            return false;
        }
    }
    return true;
}

void SavedGame::loadGroup() {
    const std::string s = prefix();
    group_.setFood(store_.getInteger(s + "inventory_food", 0));

    std::string campName = readId(store_, s + "currentCamp", "", "loadState");
    if (Camp* camp = campName.empty() ? nullptr : group_.findCamp(campName)) {
        group_.setCurrentCamp(camp);
    }

    loadInventory(s);
    loadGoals(s);
    loadInnovations(s);
    loadCamps(s);
}

SavedGame::StoryItems SavedGame::storyItems() const {
    StoryItems items;
    for (const auto& [id, tool] : world_.getTools()) {
        items.tools.insert(id);
        addIds(items.resources, tool.resources);
    }
    for (const auto& [id, animal] : world_.getAnimals()) {
        items.preys.insert(id);
        addIds(items.resources, animal.resources);
        addIds(items.tools, animal.huntTools);
        addIds(items.tools, animal.butcherTools);
    }
    for (const auto& entry : world_.getAreas()) {
        addIds(items.resources, entry.second.resources);
        addIds(items.tools, entry.second.tools);
    }
    for (const auto& entry : world_.getBlocks()) {
        addIds(items.tools, entry.second.tools);
        addIds(items.preys, entry.second.preys);
    }
    addRequirementIds(items, group_.getInnovations());
    addRequirementIds(items, group_.getDevelopedInnovations());
    addIds(items.resources, group_.getResources());
    addIds(items.tools, group_.getTools());
    addIds(items.preys, group_.getPreys());
    return items;
}

void SavedGame::loadInventory(const std::string& s) {
    // Play creates entries the story does not start with (gathering, hunting, making, a
    // migration's bones), so every id the story names is looked for. An entry the group already
    // holds takes the saved count or 0; any other id is created only when its key is present.
    const StoryItems items = storyItems();
    const Counts resources = group_.getResources();
    const Counts preys = group_.getPreys();
    const Counts tools = group_.getTools();
    auto restore = [&](const std::set<std::string>& ids, const Counts& held,
                       const std::set<std::string>& other1, const std::set<std::string>& other2,
                       void (Group::*set)(const std::string&, int)) {
        for (const auto& entry : held) {
            (group_.*set)(entry.first, store_.getInteger(s + "inventory_" + entry.first, 0));
        }
        for (const std::string& id : ids) {
            const std::string key = s + "inventory_" + id;
            // An id named in two categories shares one key: whose count it is cannot be told.
            if (held.count(id) == 0 && onlyIn(id, other1, other2) && store_.hasKey(key)) {
                (group_.*set)(id, store_.getInteger(key, 0));
            }
        }
    };
    restore(items.resources, resources, items.preys, items.tools, &Group::setResource);
    restore(items.preys, preys, items.resources, items.tools, &Group::setPrey);
    restore(items.tools, tools, items.resources, items.preys, &Group::setTool);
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
    // The saved food is what the group held after all these events: a cut of the limit
    // replayed brings food down to it (the food rule), and a later raise would not give it back.
    const int savedFood = group_.getFood();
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
    group_.setFood(savedFood);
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
    // Every id a later continue could restore, so that no count of an earlier game comes back.
    const StoryItems items = storyItems();
    for (const auto* ids : {&items.resources, &items.preys, &items.tools}) {
        for (const std::string& id : *ids) {
            store_.remove(s + "inventory_" + id);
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
}

bool SavedGame::exists() const {
    // The first two keys every save writes; a store whose new game was chosen but never
    // stored (as earlier builds flushed it) has neither.
    const std::string s = prefix();
    return store_.hasKey(s + "inventory_food") && store_.hasKey(s + "currentCamp");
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
