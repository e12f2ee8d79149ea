// Checks one story file and its event file: unknown elements, attributes and types (against
// the format table the loader reads by, Classes/story/StoryFormat.h), ids used but
// not defined, duplicate ids, goal orders that drop a goal, events that can never be offered,
// every text key the game will look up for the story in each language, and (when the art exists)
// every sprite frame and image the story makes the game ask for.
//
//   StoryChecker checker(assetsDir, "antecessor1", texts, art, report);
//   checker.run();
//   checker.order();   // the unlocking order is read from the sky file, not here
#pragma once

#include <map>     // Required for: std::map
#include <memory>  // Required for: std::unique_ptr
#include <set>     // Required for: std::set
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/story/StoryFormat.h"
#include "tools/veyrun-lint/ArtIndex.h"
#include "tools/veyrun-lint/Diagnostics.h"
#include "tools/veyrun-lint/LanguageFiles.h"
#include "tools/veyrun-lint/XmlFile.h"

namespace Veyrun::lint {

// Borrows the text and art indexes and the report; all three must outlive the checker.
class StoryChecker {
public:
    StoryChecker(std::string assetsDir, std::string storyId, const LanguageFiles& texts,
                 const ArtIndex& art, Diagnostics& report);
    ~StoryChecker();

    void run();

private:
    enum class Kind { Resource, Tool, Animal, Camp, Area, Block, Innovation, Goal, Event };
    struct Reference {
        Kind kind;
        std::string id;
        const XmlFile* file;
        int line;
        std::string what;
    };
    struct NeededText {
        std::string dictionary;
        std::string key;
        const XmlFile* file;
        int line;
    };
    struct NeededArt {
        std::string name;  // frame name, or image path below the asset root
        bool image;
        const XmlFile* file;
        int line;
    };

    // Definitions.
    void readCharacters(const pugi::xml_node& section);
    void checkHuntFigures(float effectHunter);
    void readAnimals(const pugi::xml_node& section);
    void readAreas(const pugi::xml_node& section);
    void readBlocks(const pugi::xml_node& section);
    void readTools(const pugi::xml_node& section);
    void readCamps(const pugi::xml_node& section);
    void readInnovations(const pugi::xml_node& section);
    void readGoals(const pugi::xml_node& section);
    void readEvents(const pugi::xml_node& section);
    void readScores(const pugi::xml_node& section);
    void readInit(const pugi::xml_node& section);

    void readEffect(const pugi::xml_node& effect, const std::string& eventId);
    void readImprovement(const pugi::xml_node& improvement);
    void readRequirement(const XmlFile& file, const pugi::xml_node& req, bool forInnovation);
    std::map<std::string, int> readCountList(const XmlFile& file, const pugi::xml_node& parent,
                                             const char* element, Kind kind,
                                             const std::string& what);

    // Cross checks, run once everything is read.
    void checkReferences();
    void checkEvents();
    void checkInnovationCycles();
    void checkEventCycles();
    void checkDeclarations();
    void checkCharacters();
    void collectTexts();
    void checkTexts();
    void collectArt();
    void checkArt();

    // Helpers.
    void fault(const XmlFile& file, const pugi::xml_node& node, const std::string& message);
    void allowAttributes(const XmlFile& file, const pugi::xml_node& node,
                         const std::set<std::string>& allowed);
    void allowChildren(const XmlFile& file, const pugi::xml_node& node,
                       const std::set<std::string>& allowed);
    // The element at `path` of the format table and everything below it: unknown attributes
    // and elements are reported, what is known is walked into.
    void checkShape(const XmlFile& file, const pugi::xml_node& node, const std::string& path);
    int integer(const XmlFile& file, const pugi::xml_node& node, const char* attribute,
                int fallback);
    float number(const XmlFile& file, const pugi::xml_node& node, const char* attribute,
                 float fallback);
    // The integer "value" of an effect or improvement, reported when outside the rules' bound.
    int ruleValue(const XmlFile& file, const pugi::xml_node& node);
    // A count (a cost, a yield, a herd, a food price), reported when outside 0 to the bound.
    int count(const XmlFile& file, const pugi::xml_node& node, const char* attribute);
    void checkNameLength(const std::string& name, const XmlFile& file, const pugi::xml_node& node,
                         const std::string& what);
    void define(Kind kind, const std::string& id, const XmlFile& file, const pugi::xml_node& node);
    void use(Kind kind, const std::string& id, const XmlFile& file, const pugi::xml_node& node,
             const std::string& what);
    void needText(const std::string& dictionary, const std::string& key, const XmlFile& file,
                  int line);
    void needFrame(const std::string& frame, const XmlFile& file, int line);
    void needImage(const std::string& path, const XmlFile& file, int line);
    bool isDefined(Kind kind, const std::string& id) const;
    static const char* kindName(Kind kind);

    std::string assetsDir_;
    std::string storyId_;
    const LanguageFiles& texts_;
    const ArtIndex& art_;
    Diagnostics& report_;

    std::unique_ptr<XmlFile> story_;
    std::unique_ptr<XmlFile> events_;
    std::string species_;
    std::string initCamp_;
    // Read with the animals, checked once the hunters' figures are known.
    struct HuntedAnimal {
        std::string name;
        float resistance;
        pugi::xml_node node;
    };
    std::vector<HuntedAnimal> huntedAnimals_;
    std::map<Kind, std::map<std::string, int>> defined_;  // id -> line
    std::set<std::string> gainedResources_;
    std::set<std::string> initResources_;
    std::set<std::string> initTools_;
    std::set<std::string> initPreys_;
    std::map<std::string, std::map<std::string, int>> areaYields_;
    std::map<std::string, std::set<std::string>> campHerds_;
    std::map<std::string, std::string> campBlocks_;  // camp -> block in the file
    std::set<std::string> blocksUsed_;
    std::set<std::string> campActivities_;
    std::map<std::string, int> characterActivities_;  // activity -> line
    std::map<std::string, std::vector<std::string>> innovationPrereqs_;
    std::map<std::string, std::vector<std::string>> eventPrereqs_;  // event -> events it waits for
    std::set<std::string> innovationBranches_;
    std::set<std::string> innovationOptions_;
    struct EventInfo {
        std::string id;
        int cost;
        bool canPair;
        int line;
    };
    std::vector<EventInfo> eventInfos_;
    std::vector<std::pair<std::string, int>> herdMoveSources_;  // "camp/animal" -> line
    std::set<std::string> herdMoveTargets_;                     // "camp/animal"
    std::set<std::string> eventBlockedCamps_;
    std::vector<Reference> unblockRequirements_;  // id: the camp that must be blocked somewhere
    std::vector<Reference> references_;
    std::vector<NeededText> neededTexts_;
    std::vector<NeededArt> neededArt_;
};

}  // namespace Veyrun::lint
