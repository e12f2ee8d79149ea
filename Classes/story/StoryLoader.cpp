/*
 * Reads a story's XML file, and the event file it names, into the World and Group singletons, the
 * score thresholds in the user data and the voices in the audio repository. load() walks the
 * sections in a fixed order, and each section's method reads its elements through StoryAttributes,
 * with the path of their row in the format table supplying the fallbacks. Effects, requirements
 * and improvements come in several types, so build() picks their class from a map keyed by the
 * type word. Missing elements are null nodes, which have no children and read as fallbacks, so
 * most methods need no check for them.
 */
#include "Classes/story/StoryLoader.h"

#include <algorithm>  // Required for: std::stable_sort
#include <map>        // Required for: the builders by type word
#include <utility>    // Required for: std::pair
#include <vector>     // Required for: std::vector

#include "Classes/model/EffectArea.h"
#include "Classes/model/EffectBlock.h"
#include "Classes/model/EffectHerd.h"
#include "Classes/model/EffectHerdMove.h"
#include "Classes/model/EffectInventory.h"
#include "Classes/model/EffectMaxFood.h"
#include "Classes/model/EffectMoveCost.h"
#include "Classes/model/Group.h"
#include "Classes/model/ImprovementCost.h"
#include "Classes/model/ImprovementHuntDistance.h"
#include "Classes/model/ImprovementHuntEfficiency.h"
#include "Classes/model/ImprovementHuntResistance.h"
#include "Classes/model/ImprovementMaxFood.h"
#include "Classes/model/ImprovementOutcome.h"
#include "Classes/model/RequirementEvent.h"
#include "Classes/model/RequirementInnovation.h"
#include "Classes/model/RequirementMove.h"
#include "Classes/model/RequirementPrey.h"
#include "Classes/model/RequirementResource.h"
#include "Classes/model/RequirementTool.h"
#include "Classes/model/RequirementUnblock.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"  // the voice table of the story's characters
#include "Classes/story/StoryAttributes.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

using Family = StoryFormat::Family;

// One builder per variant of the format table, by its type word.
template <class Built>
using Builders = std::map<std::string, std::unique_ptr<Built> (*)(const StoryAttributes&)>;

// The lambdas spell out their return type because the map stores plain function pointers: without
// it each would return a pointer to its own derived class and would not convert. The attribute
// names asked for must exist in the variant's row of the format table, so a new type needs both a
// row there and an entry here.
const Builders<Effect>& effectBuilders() {
    static const Builders<Effect> builders = {
        {"inventory",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectInventory>(a.text("itemType"), a.text("name"),
                                                      a.integer("value"));
         }},
        {"herd",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectHerd>(a.text("name"), a.integer("value"));
         }},
        {"area",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectArea>(a.text("area"), a.text("resource"),
                                                 a.integer("value"));
         }},
        {"block",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectBlock>(a.text("camp"), a.text("block"));
         }},
        {"herdMove",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectHerdMove>(a.text("herd"), a.text("from"), a.text("to"));
         }},
        {"moveCost",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectMoveCost>(a.text("camp"), a.integer("value"));
         }},
        {"maxFood",
         [](const StoryAttributes& a) -> std::unique_ptr<Effect> {
             return std::make_unique<EffectMaxFood>(a.integer("value"));
         }},
    };
    return builders;
}

// Resource, tool and prey requirements compare an amount and so also read "value" and "exact"; the
// other four are described by their option alone.
const Builders<Requirement>& requirementBuilders() {
    static const Builders<Requirement> builders = {
        {"resource",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementResource>(a.text("option"), a.integer("value"),
                                                          a.boolean("exact"));
         }},
        {"tool",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementTool>(a.text("option"), a.integer("value"),
                                                      a.boolean("exact"));
         }},
        {"prey",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementPrey>(a.text("option"), a.integer("value"),
                                                      a.boolean("exact"));
         }},
        {"unblock",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementUnblock>(a.text("option"));
         }},
        {"innovation",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementInnovation>(a.text("option"));
         }},
        {"move",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementMove>(a.text("option"));
         }},
        {"event",
         [](const StoryAttributes& a) -> std::unique_ptr<Requirement> {
             return std::make_unique<RequirementEvent>(a.text("option"));
         }},
    };
    return builders;
}

// A separate map from the effects, because type words repeat between families: "maxFood" builds an
// EffectMaxFood there and an ImprovementMaxFood here. The three hunt types read their value as a
// float, the others as an integer.
const Builders<Improvement>& improvementBuilders() {
    static const Builders<Improvement> builders = {
        {"cost",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementCost>(a.text("activity"), a.text("option"),
                                                      a.text("category"), a.text("item"),
                                                      a.integer("value"));
         }},
        {"outcome",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementOutcome>(a.text("activity"), a.text("option"),
                                                         a.text("category"), a.text("item"),
                                                         a.integer("value"));
         }},
        {"huntResistance",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementHuntResistance>(a.text("herd"), a.number("value"));
         }},
        {"huntDistance",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementHuntDistance>(a.number("value"));
         }},
        {"huntEfficiency",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementHuntEfficiency>(a.number("value"));
         }},
        {"maxFood",
         [](const StoryAttributes& a) -> std::unique_ptr<Improvement> {
             return std::make_unique<ImprovementMaxFood>(a.integer("value"));
         }},
    };
    return builders;
}

// The element's variant built from its attributes; nullptr for a type the table or the
// builders lack (the loader skips it).
template <class Built>
std::unique_ptr<Built> build(pugi::xml_node node, Family family, const Builders<Built>& builders) {
    const std::string type = node.attribute("type").as_string();
    const StoryFormat::Variant* variant = StoryFormat::findVariant(family, type);
    const auto builder = builders.find(type);
    // Both lookups have to succeed: the variant supplies the attribute row and its fallbacks, the
    // builder supplies the class. Testing here also keeps the dereference of `variant` below
    // valid.
    if (variant == nullptr || builder == builders.end()) {
        return nullptr;
    }
    return builder->second(StoryAttributes(node, *variant));
}

}  // namespace

// Lists the type words the builders know, so they can be compared with the format table. The words
// come in the maps' sorted order, not in the order written above: the effects start with area,
// block, herd. A family without builders gives an empty list.
std::vector<std::string> StoryLoader::typesBuilt(StoryFormat::Family family) {
    std::vector<std::string> types;
    // A generic lambda, since the three maps are of different types.
    auto collect = [&types](const auto& builders) {
        for (const auto& entry : builders) {
            types.push_back(entry.first);
        }
    };
    if (family == Family::Effect) {
        collect(effectBuilders());
    } else if (family == Family::Requirement) {
        collect(requirementBuilders());
    } else if (family == Family::Improvement) {
        collect(improvementBuilders());
    }
    return types;
}

StoryLoader& StoryLoader::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new StoryLoader();
    return *instance;
}

// Fills `document` from one XML file: folder "stories" and name "antecessor1" read
// "stories/antecessor1.xml". A refused name returns before the document is touched, so callers
// pass a fresh one and then find no elements in it. Failure is not reported through a return
// value; callers see it as an empty document.
void StoryLoader::readDocument(pugi::xml_document& document, const std::string& folder,
                               const std::string& name) {
    const std::string relative = folder + "/" + name + ".xml";
    // The name comes from data: it must not reach outside the asset folders.
    if (name.empty() || !engine::FileUtils::isSafeRelativePath(name) ||
        !engine::FileUtils::isSafeRelativePath(relative)) {
        engine::log("StoryLoader::readDocument - error, refused file name %s", name.c_str());
        return;
    }
    // A file that cannot be read becomes empty text, which does not parse as a document, so it
    // ends in the same reset as a broken one.
    std::string content = engine::FileUtils::getInstance().readText(relative).value_or("");
    // A parser stopped by an error keeps what it read up to there; a broken document must
    // read as one without elements, so that half a story is never loaded.
    if (!document.load_buffer(content.data(), content.size())) {
        document.reset();
    }
}

// The world is cleared before the file is read, so a missing or broken document does not bring the
// earlier world back. The sections still run in that case: their loops find no elements, while
// single values such as the id, the event frequency and the starting food are set to their
// fallbacks.
void StoryLoader::load(const std::string& story) {
    World& world = World::getInstance();
    world.clear();
    // Nodes are only handles into this document, so it must live until the last section has been
    // read. The attribute reader returns strings by value, so what is stored in the model does not
    // depend on it.
    pugi::xml_document document;
    readDocument(document, "stories", story);
    pugi::xml_node root = document.child("story");
    const StoryAttributes attributes(root, "story");
    world.setId(attributes.text("id"));
    world.setSpecies(attributes.text("species"));
    loadCharacters(root.child("characters"));
    loadEvents(root.child("events"));
    loadInnovations(root.child("innovations"));
    loadAnimals(root.child("animals"));
    loadAreas(root.child("areas"));
    loadBlocks(root.child("blocks"));
    loadTools(root.child("tools"));
    loadCamps(root.child("camps"));
    loadGoals(root.child("goals"));
    loadScores(root.child("scores"));
    // Has to follow loadCamps(), because the starting camp is looked up by name among the camps
    // already added to the group.
    loadInit(root.child("init"));
}

// Reads a list of name and amount pairs. The last part of `path` is also the element name to look
// for, so "story/init/tools/tool" collects the "tool" children of `node` and passes over its other
// children. That lets callers hand in a parent that mixes several kinds of element.
Counts StoryLoader::loadCounts(pugi::xml_node node, const std::string& path) {
    const std::string child = path.substr(path.rfind('/') + 1);
    Counts counts;
    for (pugi::xml_node entry : node.children(child.c_str())) {
        const StoryAttributes count(entry, path);
        // When a name occurs twice, the later amount replaces the earlier one; they are not added
        // up.
        counts[count.text("name")] = count.integer("value");
    }
    return counts;
}

void StoryLoader::loadCharacters(pugi::xml_node node) {
    World& world = World::getInstance();
    for (pugi::xml_node element : node.children("character")) {
        const StoryAttributes character(element, "story/characters/character");
        std::string activity = character.text("activity");
        std::string name = character.text("name");
        std::string portrait = character.text("portrait");
        // The mentor's name is set apart from the portrait, so a mentor without a portrait still
        // gets a name; the character entry below needs one.
        if (activity == "mentor") {
            world.setMentorName(name);
        }
        if (!portrait.empty()) {
            world.setCharacter(activity, name, portrait);
        }
        // Done for each character, portrait or not. Without a "voice" attribute the row's fallback
        // is passed on.
        AudioRepository::getInstance().setVoice(activity, character.text("voice"));
    }
}

void StoryLoader::loadEvents(pugi::xml_node node) {
    World& world = World::getInstance();
    const StoryAttributes events(node, "story/events");
    // Set before the check for a missing element, so a story without events still gets the
    // fallback frequency instead of keeping whatever was there.
    world.setEventFrequency(events.integer("frequency"));
    if (!node) {
        return;
    }
    // The events live in a file of their own, named by the "file" attribute and read from the
    // "events" folder. It needs a second document, which may go once the loop ends because
    // loadEvent() copies what it needs into the Event.
    pugi::xml_document document;
    readDocument(document, "events", events.text("file"));
    for (pugi::xml_node event : document.child("events").children("event")) {
        world.addEvent(loadEvent(event));
    }
}

std::unique_ptr<Event> StoryLoader::loadEvent(pugi::xml_node node) {
    const StoryAttributes attributes(node, "events/event");
    auto event = std::make_unique<Event>(attributes.text("id"), attributes.text("category"),
                                         attributes.integer("cost"), attributes.boolean("canPair"),
                                         attributes.boolean("unique"));
    for (pugi::xml_node effect : node.children("effect")) {
        // The result of build() is passed on unchecked and is nullptr for an unknown type, so
        // addEffect() has to accept that. The same holds for addImprovement() and addRequirement()
        // below.
        event->addEffect(build(effect, Family::Effect, effectBuilders()));
    }
    for (pugi::xml_node element : node.children("prereq")) {
        const StoryAttributes prereq(element, "events/event/prereq");
        // Goals and events are kept as two separate kinds of prerequisite; an element of another
        // type is passed over without a message.
        std::string type = prereq.text("type");
        if (type == "goal") {
            event->addGoalPrereq(prereq.text("name"));
        } else if (type == "event") {
            event->addEventPrereq(prereq.text("name"));
        }
    }
    return event;
}

void StoryLoader::loadInnovations(pugi::xml_node node) {
    for (pugi::xml_node innovation : node.children("innovation")) {
        Group::getInstance().addInnovation(loadInnovation(innovation));
    }
}

// Builds one innovation from its three optional containers: "improvs", "reqs" and "prereqs". A
// missing container is a null node whose children are an empty range, so that part simply stays
// empty. Prerequisites are stored as ids rather than pointers, so an innovation may name one that
// comes later in the file.
std::unique_ptr<Innovation> StoryLoader::loadInnovation(pugi::xml_node node) {
    const StoryAttributes attributes(node, "story/innovations/innovation");
    auto innovation =
        std::make_unique<Innovation>(attributes.text("id"), attributes.text("branch"));
    for (pugi::xml_node improvement : node.child("improvs").children("improv")) {
        innovation->addImprovement(build(improvement, Family::Improvement, improvementBuilders()));
    }
    for (pugi::xml_node requirement : node.child("reqs").children("req")) {
        innovation->addRequirement(loadRequirement(requirement));
    }
    for (pugi::xml_node element : node.child("prereqs").children("pre")) {
        innovation->addPrerequisite(
            StoryAttributes(element, "story/innovations/innovation/prereqs/pre").text("id"));
    }
    return innovation;
}

// Shared by innovations and goals, so a requirement type added to the builders becomes available
// to both.
std::unique_ptr<Requirement> StoryLoader::loadRequirement(pugi::xml_node node) {
    return build(node, Family::Requirement, requirementBuilders());
}

// Fills the world's animal table, keyed by name. Each animal is built from a new Animal and
// assigned whole, so a second element with the same name replaces the first one and nothing of the
// two is merged.
void StoryLoader::loadAnimals(pugi::xml_node node) {
    auto& animals = World::getInstance().getAnimals();
    const std::string path = "story/animals/animal";
    for (pugi::xml_node element : node.children("animal")) {
        const StoryAttributes attributes(element, path);
        Animal animal;
        animal.maxVelocity = attributes.number("maxVelocity");
        animal.acceleration = attributes.number("acceleration");
        animal.resistance = attributes.number("resistance");
        animal.anchorY = attributes.number("anchorY");
        animal.resources = loadCounts(element.child("resources"), path + "/resources/resource");
        // The "hunt" element holds both the tools and the single "food" child. loadCounts() picks
        // the tools by element name, and the food is read on its own below.
        pugi::xml_node hunt = element.child("hunt");
        animal.huntTools = loadCounts(hunt, path + "/hunt/tool");
        animal.food = StoryAttributes(hunt.child("food"), path + "/hunt/food").integer("value");
        animal.butcherTools = loadCounts(element.child("butcher"), path + "/butcher/tool");
        animals[attributes.text("name")] = animal;
    }
}

void StoryLoader::loadAreas(pugi::xml_node node) {
    auto& areas = World::getInstance().getAreas();
    const std::string path = "story/areas/area";
    for (pugi::xml_node element : node.children("area")) {
        Area area;
        // Like an animal's "hunt", "reqs" mixes one "food" element with any number of "tool"
        // elements, so it is read twice, once for each kind.
        pugi::xml_node requirements = element.child("reqs");
        area.foodReq =
            StoryAttributes(requirements.child("food"), path + "/reqs/food").integer("value");
        area.tools = loadCounts(requirements, path + "/reqs/tool");
        area.resources = loadCounts(element.child("resources"), path + "/resources/resource");
        areas[StoryAttributes(element, path).text("name")] = area;
    }
}

// Here the food, tools and preys sit directly under the block, without containers, so two of the
// three reads scan the same children with a different element name taken from the path.
void StoryLoader::loadBlocks(pugi::xml_node node) {
    auto& blocks = World::getInstance().getBlocks();
    const std::string path = "story/blocks/block";
    for (pugi::xml_node element : node.children("block")) {
        Block block;
        block.food = StoryAttributes(element.child("food"), path + "/food").integer("value");
        block.tools = loadCounts(element, path + "/tool");
        block.preys = loadCounts(element, path + "/prey");
        blocks[StoryAttributes(element, path).text("name")] = block;
    }
}

void StoryLoader::loadTools(pugi::xml_node node) {
    auto& tools = World::getInstance().getTools();
    const std::string path = "story/tools/tool";
    for (pugi::xml_node element : node.children("tool")) {
        Tool tool;
        // The amounts of resources listed for the tool; a tool without a "resources" element gets
        // an empty list.
        tool.resources = loadCounts(element.child("resources"), path + "/resources/resource");
        tools[StoryAttributes(element, path).text("name")] = tool;
    }
}

void StoryLoader::loadCamps(pugi::xml_node node) {
    for (pugi::xml_node element : node.children("camp")) {
        loadCamp(element);
    }
}

// The camp is filled completely while this method still owns it, and handed to the group last.
// After the move `camp` is null, so any new step that uses it must go before addCamp().
void StoryLoader::loadCamp(pugi::xml_node node) {
    const StoryAttributes attributes(node, "story/camps/camp");
    auto camp = std::make_unique<Camp>(attributes.text("name"), attributes.number("x"),
                                       attributes.number("y"));
    camp->setFoodReq(attributes.integer("foodReq"));
    camp->setBackground(attributes.text("background"));
    camp->setCanSnow(attributes.boolean("canSnow"));
    camp->setCanRain(attributes.boolean("canRain"));
    // Called for every camp; one without the attribute passes the row's fallback.
    camp->block(attributes.text("block"));
    loadCampActivities(*camp, node.child("activities"));
    loadCampHerds(*camp, node.child("herds"));
    loadCampAreas(*camp, node.child("areas"));
    Group::getInstance().addCamp(std::move(camp));
}

// Activities are added in document order, and two with the same name are both passed on.
void StoryLoader::loadCampActivities(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("activity")) {
        const StoryAttributes attributes(element, "story/camps/camp/activities/activity");
        Activity activity;
        activity.name = attributes.text("name");
        activity.x = attributes.number("x");
        activity.y = attributes.number("y");
        activity.scale = attributes.number("scale");
        camp.addActivity(activity);
    }
}

void StoryLoader::loadCampHerds(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("herd")) {
        const StoryAttributes herd(element, "story/camps/camp/herds/herd");
        // The herd's size in this camp, set by name; the animal's own figures are read separately
        // in loadAnimals().
        camp.setHerd(herd.text("name"), herd.integer("number"));
    }
}

void StoryLoader::loadCampAreas(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("area")) {
        camp.addArea(StoryAttributes(element, "story/camps/camp/areas/area").text("name"));
    }
}

void StoryLoader::loadGoals(pugi::xml_node node) {
    // Goals load sorted by order, ties in document order; an order that is negative or not
    // below the number of goals is never loaded. One stable sort rather than a pass per order:
    // a file with thousands of goals must not take seconds to open.
    std::vector<std::pair<int, pugi::xml_node>> goals;
    for (pugi::xml_node goal : node.children("goal")) {
        // The order is read once per goal and kept beside its node, so sorting does not go back to
        // the XML.
        goals.emplace_back(StoryAttributes(goal, "story/goals/goal").integer("order"), goal);
    }
    const int count = static_cast<int>(goals.size());
    // Compares the order alone. The pair's own comparison would settle ties by comparing nodes,
    // which follows their addresses and not their place in the document.
    std::stable_sort(goals.begin(), goals.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, goal] : goals) {
        // The limit counts all goals listed, including those dropped here. Four goals with orders
        // 2, 0, 7, 0 load as 0, 0, 2: the two zeros keep their document order, and 7 is left out
        // because it is not below 4. Gaps and duplicates are allowed.
        if (order >= 0 && order < count) {
            Group::getInstance().addGoal(loadGoal(goal));
        }
    }
}

std::unique_ptr<Goal> StoryLoader::loadGoal(pugi::xml_node node) {
    auto goal = std::make_unique<Goal>(StoryAttributes(node, "story/goals/goal").text("id"));
    for (pugi::xml_node requirement : node.child("reqs").children("req")) {
        goal->addRequirement(loadRequirement(requirement));
    }
    return goal;
}

void StoryLoader::loadScores(pugi::xml_node node) {
    const StoryAttributes scores(node, "story/scores");
    // A reference into the user data, so the writes below take effect there directly.
    std::vector<int>& thresholds = UserData::getInstance().getScoreThresholds();
    // One entry per grade value: Unfinished, D, C, B, A.
    thresholds.resize(5);
    // The index is the grade's value, so A is 4 and C is 2. Entries 0 and 1 are not read from the
    // file: the resize keeps what they held, or makes them 0 when they are new.
    thresholds[4] = scores.integer("A");
    thresholds[3] = scores.integer("B");
    thresholds[2] = scores.integer("C");
}

// Gives the group its starting state. Without an "init" element the limits, food and hunting
// figures are still set, to their fallbacks, while the three loops below add nothing.
void StoryLoader::loadInit(pugi::xml_node node) {
    const StoryAttributes init(node, "story/init");
    Group& group = Group::getInstance();
    group.setMaxFood(init.integer("maxFood"));
    group.setFood(init.integer("food"));
    group.setDistHunting(init.number("distHunting"));
    group.setEffectHunter(init.number("effectHunter"));
    // The result of the search goes straight to the group, so a name that matches no camp is left
    // to findCamp() and setCurrentCamp() to deal with.
    group.setCurrentCamp(group.findCamp(init.text("camp")));
    // Stored as listed, without the count rule: an entry of 0 must still exist.
    for (const auto& [id, count] :
         loadCounts(node.child("resources"), "story/init/resources/resource")) {
        group.setResource(id, count);
    }
    // The list is a temporary, but the range-based loop keeps it alive until its last pass, so the
    // references to `id` and `count` stay valid.
    for (const auto& [id, count] : loadCounts(node.child("tools"), "story/init/tools/tool")) {
        group.setTool(id, count);
    }
    for (const auto& [id, count] : loadCounts(node.child("preys"), "story/init/preys/prey")) {
        group.setPrey(id, count);
    }
}

}  // namespace Veyrun
