// Reads a story document ("stories/" + id + ".xml") and its event file into the world, the group,
// the camps, the score thresholds and the voice table. A stateless singleton: everything it builds
// is handed to the world or the group, which own it from then on.
//
//   World::getInstance().load("antecessor1");   // clears, then StoryLoader::load
//
// Nothing is validated or reported: an absent section or attribute takes the fallback of the
// format table (Classes/story/StoryFormat.h), and a missing or malformed file reads as a
// document without elements.
#pragma once

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include <pugixml.hpp>  // Required for: pugi::xml_node, the story's document model

#include "Classes/model/Camp.h"
#include "Classes/model/Counts.h"
#include "Classes/model/Event.h"
#include "Classes/model/Goal.h"
#include "Classes/model/Innovation.h"
#include "Classes/model/Requirement.h"
#include "Classes/story/StoryFormat.h"

namespace Veyrun {

class StoryLoader {
public:
    static StoryLoader& getInstance();
    StoryLoader(const StoryLoader&) = delete;
    StoryLoader& operator=(const StoryLoader&) = delete;

    // Clears the world, then reads the story's sections in their fixed order.
    void load(const std::string& story);

    void loadCharacters(pugi::xml_node node);
    void loadEvents(pugi::xml_node node);
    std::unique_ptr<Event> loadEvent(pugi::xml_node node);
    void loadInnovations(pugi::xml_node node);
    std::unique_ptr<Innovation> loadInnovation(pugi::xml_node node);
    void loadAnimals(pugi::xml_node node);
    void loadAreas(pugi::xml_node node);
    void loadBlocks(pugi::xml_node node);
    void loadTools(pugi::xml_node node);
    void loadCamps(pugi::xml_node node);
    void loadCamp(pugi::xml_node node);
    void loadCampActivities(Camp& camp, pugi::xml_node node);
    void loadCampHerds(Camp& camp, pugi::xml_node node);
    void loadCampAreas(Camp& camp, pugi::xml_node node);
    void loadGoals(pugi::xml_node node);
    std::unique_ptr<Goal> loadGoal(pugi::xml_node node);
    void loadScores(pugi::xml_node node);
    void loadInit(pugi::xml_node node);
    // A requirement from a "req" element; nullptr for a type it does not know.
    std::unique_ptr<Requirement> loadRequirement(pugi::xml_node node);

    // The type words the loader can build for a family of the format table.
    static std::vector<std::string> typesBuilt(StoryFormat::Family family);

private:
    StoryLoader() = default;
    // The children of `node` that `path` (a row of the format table) names, each a name and a
    // count; a later name replaces.
    static Counts loadCounts(pugi::xml_node node, const std::string& path);
    // Parses "folder/" + name + ".xml" into `document`; an unsafe name, a missing or a
    // malformed file leaves it without elements.
    static void readDocument(pugi::xml_document& document, const std::string& folder,
                             const std::string& name);
};

}  // namespace Veyrun
