// The catalogue of the loaded story and its events: what exists in the story and never belongs
// to the group. A process-wide singleton that owns its catalogue records and every event.
#pragma once

#include <cstdint>     // Required for: uint32_t
#include <functional>  // Required for: the picker's seed source
#include <map>         // Required for: std::map
#include <memory>      // Required for: std::unique_ptr
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "Classes/model/Animal.h"
#include "Classes/model/Area.h"
#include "Classes/model/Block.h"
#include "Classes/model/Event.h"
#include "Classes/model/Tool.h"

namespace Veyrun {

class World {
public:
    using SeedSource = std::function<uint32_t()>;

    static World& getInstance();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Clears everything, then reads the story "stories/" + story + ".xml".
    void load(const std::string& story);
    // Empties the statistics, the catalogue, the events and the group; id becomes "storyCleared".
    void clear();

    const std::string& getId() const { return id_; }
    const std::string& getSpecies() const { return species_; }
    const std::string& getMentorName() const { return mentorName_; }
    const int& getEventFrequency() const { return eventFrequency_; }
    std::map<std::string, Animal>& getAnimals() { return animals_; }
    const std::map<std::string, Animal>& getAnimals() const { return animals_; }
    std::map<std::string, Tool>& getTools() { return tools_; }
    const std::map<std::string, Tool>& getTools() const { return tools_; }
    // Events change area yields; the saved game rebuilds them.
    std::map<std::string, Area>& getAreas() { return areas_; }
    const std::map<std::string, Area>& getAreas() const { return areas_; }
    std::map<std::string, Block>& getBlocks() { return blocks_; }
    const std::map<std::string, Block>& getBlocks() const { return blocks_; }
    // The picked events (0, 1 or 2) the player chooses from.
    const std::vector<Event*>& getEvents() const { return currentEvents_; }
    const std::vector<std::unique_ptr<Event>>& getEventPool() const { return eventPool_; }
    const std::vector<std::string>& getEventHistory() const { return eventHistory_; }
    const std::vector<std::string>& getDiscardedEvents() const { return discardedEvents_; }

    // Empty for an activity without both a name and a portrait.
    std::string getNameForActivity(const std::string& activity) const;
    std::string getPortraitForActivity(const std::string& activity) const;
    bool activityPortraitExists(const std::string& activity) const;

    // Filled by the story loader.
    void setId(const std::string& id) { id_ = id; }
    void setSpecies(const std::string& species) { species_ = species; }
    void setMentorName(const std::string& name) { mentorName_ = name; }
    void setEventFrequency(int frequency) { eventFrequency_ = frequency; }
    void setCharacter(const std::string& activity, const std::string& name,
                      const std::string& portrait);
    void addEvent(std::unique_ptr<Event> event);

    // Picks one event, or two of the same cost that can pair, among those whose prerequisites
    // hold; true when something was picked.
    bool pickEvents();
    // A random candidate of that cost, or nullptr.
    Event* findFirstEvent(int cost, const std::vector<Event*>& candidates) const;
    // A random partner of the same cost, another id and able to pair, or nullptr.
    Event* findPairedEvent(const Event& event, const std::vector<Event*>& candidates) const;
    // Runs the picked event at `index`; an index outside the picked events does nothing.
    void runEvent(int index);
    bool eventHappened(const std::string& id) const;

    // The saved game restores the history and removes the events it discarded.
    void addToHistory(const std::string& id) { eventHistory_.push_back(id); }
    // Lists the id as discarded and takes the first event with that id out of the pool; the
    // event stays alive until the next clear. Returns it, or nullptr when the pool lacks it.
    Event* discardEvent(const std::string& id);

    // The picker seeds a fresh generator from the OS random device at every pick. A headless
    // replay may set its own source; an empty source (the default) means the random device.
    void setPickerSeedSource(SeedSource source) { pickerSeedSource_ = std::move(source); }

private:
    World();
    uint32_t pickerSeed() const;

    std::map<std::string, std::string> namesByActivity_;
    std::map<std::string, std::string> portraitsByActivity_;
    std::string mentorName_;
    std::string species_;
    std::string id_ = "noStory";
    std::vector<std::unique_ptr<Event>> eventPool_;
    std::vector<Event*> currentEvents_;
    std::vector<std::string> eventHistory_;
    std::vector<std::string> discardedEvents_;
    int eventFrequency_ = 0;
    std::map<std::string, Animal> animals_;
    std::map<std::string, Tool> tools_;
    std::map<std::string, Area> areas_;
    std::map<std::string, Block> blocks_;
    // Events that left the pool: a caller of runEvent may still hold them until the next clear.
    std::vector<std::unique_ptr<Event>> retiredEvents_;
    SeedSource pickerSeedSource_;
};

}  // namespace Veyrun
