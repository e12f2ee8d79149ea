// The saved game of one story in the key-value store: what the group and the world hold,
// written key by key, read back into a freshly loaded story and deleted for a new game.
//
// Ownership: refers to the store, the world and the group for its own lifetime; owns nothing.
//
//   SavedGame saved(engine::KeyValueStore::getInstance(), World::getInstance(),
//                   Group::getInstance());
//   saved.store(stats);   // every key of the loaded story, then one flush
//
// Lists (statistics records, discarded events, history) carry no count: they end at the first
// index whose key is absent. Ids read back pass the engine's path rule; a bad one is logged and
// treated as absent, so a damaged store cannot name files or ids outside the story.
#pragma once

#include <set>     // Required for: std::set
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/persistence/UserData.h"  // Required for: UserData::StatsRecord

namespace engine {
class KeyValueStore;
}

namespace Veyrun {

class Group;
class World;

class SavedGame {
public:
    // The ids a story names per inventory category: its catalogue, the costs and yields in it,
    // the innovations' requirements and what the group holds. "food" is never among them.
    struct StoryItems {
        std::set<std::string> resources;
        std::set<std::string> preys;
        std::set<std::string> tools;
    };

    SavedGame(engine::KeyValueStore& store, World& world, Group& group);

    // Writes the loaded story's state and flushes; nothing at all when no story was ever loaded.
    // False when the flush failed.
    bool store(const std::vector<UserData::StatsRecord>& stats);

    // False (logged, with the first damaged key) when a key of the saved game holds a value of
    // another type than the saved game writes there, as a hand-edited or damaged store may: such
    // a saved game is not loaded at all, so that it is never restored in part.
    bool isWhole() const;

    // Food, current camp, inventory, goals, innovations, blocks and herds.
    void loadGroup();
    // The statistics records saved, in order.
    std::vector<UserData::StatsRecord> loadStats() const;
    // The discarded events (their lasting effects replayed) and the event history.
    void loadEvents();

    // Deletes every saved-game key of `story` that the loaded story names; the caller flushes.
    void reset(const std::string& story);
    // Whether the loaded story has a saved game in the store at all.
    bool exists() const;

    // The text under `key`; `absent` when missing or when it fails the engine's path rule
    // (logged with `operation`, as "UserData::<operation> - error, ...").
    static std::string readId(const engine::KeyValueStore& store, const std::string& key,
                              const std::string& absent, const char* operation);

private:
    std::string prefix() const;
    // Read from the freshly loaded story, so that loading and clearing look at the same ids.
    StoryItems storyItems() const;
    void storeInventory(const std::string& prefix);
    void storeCamps(const std::string& prefix);
    void loadInventory(const std::string& prefix);
    void loadGoals(const std::string& prefix);
    void loadInnovations(const std::string& prefix);
    void loadCamps(const std::string& prefix);
    // Ids under prefix + "0", prefix + "1", ... up to the first absent one.
    std::vector<std::string> readIdList(const std::string& prefix, const char* operation) const;

    engine::KeyValueStore& store_;
    World& world_;
    Group& group_;
};

}  // namespace Veyrun
