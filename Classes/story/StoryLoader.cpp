#include "Classes/story/StoryLoader.h"

#include <algorithm>  // Required for: std::stable_sort, std::max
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
#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"  // the voice table of the story's characters
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

std::string text(pugi::xml_node node, const char* attribute, const char* fallback = "") {
    return node.attribute(attribute).as_string(fallback);
}

// An integer attribute. The rules negate counts and costs (a cost of 3 takes 3 away), and the
// lowest int has no negation: it reads as the lowest value that has one.
int integer(pugi::xml_attribute attribute, int fallback) {
    return std::max(attribute.as_int(fallback), -kMostStoryNumber);
}

std::unique_ptr<Effect> makeEffect(pugi::xml_node node) {
    const std::string type = text(node, "type");
    const int value = integer(node.attribute("value"), 0);
    if (type == "inventory") {
        return std::make_unique<EffectInventory>(text(node, "itemType"), text(node, "name", "all"),
                                                 value);
    }
    if (type == "herd") {
        return std::make_unique<EffectHerd>(text(node, "name", "all"), value);
    }
    if (type == "area") {
        return std::make_unique<EffectArea>(text(node, "area"), text(node, "resource"), value);
    }
    if (type == "block") {
        return std::make_unique<EffectBlock>(text(node, "camp", "noCamp"),
                                             text(node, "block", "noBlock"));
    }
    if (type == "herdMove") {
        return std::make_unique<EffectHerdMove>(text(node, "herd", "noHerd"),
                                                text(node, "from", "noFromCamp"),
                                                text(node, "to", "noToCamp"));
    }
    if (type == "moveCost") {
        return std::make_unique<EffectMoveCost>(text(node, "camp", "all"), value);
    }
    if (type == "maxFood") {
        return std::make_unique<EffectMaxFood>(value);
    }
    return nullptr;
}

std::unique_ptr<Improvement> makeImprovement(pugi::xml_node node) {
    const std::string type = text(node, "type");
    if (type == "cost" || type == "outcome") {
        std::string activity = text(node, "activity");
        std::string option = text(node, "option", "all");
        std::string category = text(node, "category", "all");
        std::string item = text(node, "item");
        int value = integer(node.attribute("value"), 0);
        if (type == "cost") {
            return std::make_unique<ImprovementCost>(activity, option, category, item, value);
        }
        return std::make_unique<ImprovementOutcome>(activity, option, category, item, value);
    }
    if (type == "huntResistance") {
        return std::make_unique<ImprovementHuntResistance>(text(node, "herd"),
                                                           node.attribute("value").as_float(0.0f));
    }
    if (type == "huntDistance") {
        return std::make_unique<ImprovementHuntDistance>(node.attribute("value").as_float(0.0f));
    }
    if (type == "huntEfficiency") {
        return std::make_unique<ImprovementHuntEfficiency>(node.attribute("value").as_float(0.0f));
    }
    if (type == "maxFood") {
        return std::make_unique<ImprovementMaxFood>(integer(node.attribute("value"), 0));
    }
    return nullptr;
}

}  // namespace

StoryLoader& StoryLoader::getInstance() {
    static StoryLoader instance;
    return instance;
}

void StoryLoader::readDocument(pugi::xml_document& document, const std::string& folder,
                               const std::string& name) {
    const std::string relative = folder + "/" + name + ".xml";
    // The name comes from data: it must not reach outside the asset folders.
    if (name.empty() || !engine::FileUtils::isSafeRelativePath(name) ||
        !engine::FileUtils::isSafeRelativePath(relative)) {
        engine::log("StoryLoader::readDocument - error, refused file name %s", name.c_str());
        return;
    }
    std::string content = engine::FileUtils::getInstance().readText(relative).value_or("");
    // A parser stopped by an error keeps what it read up to there; a broken document must
    // read as one without elements, so that half a story is never loaded.
    if (!document.load_buffer(content.data(), content.size())) {
        document.reset();
    }
}

void StoryLoader::load(const std::string& story) {
    World& world = World::getInstance();
    world.clear();
    pugi::xml_document document;
    readDocument(document, "stories", story);
    pugi::xml_node root = document.child("story");
    world.setId(text(root, "id"));
    world.setSpecies(text(root, "species"));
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
    loadInit(root.child("init"));
}

Counts StoryLoader::loadCounts(pugi::xml_node node, const char* child) {
    Counts counts;
    for (pugi::xml_node entry : node.children(child)) {
        counts[text(entry, "name")] = integer(entry.attribute("value"), 0);
    }
    return counts;
}

void StoryLoader::loadCharacters(pugi::xml_node node) {
    World& world = World::getInstance();
    for (pugi::xml_node character : node.children("character")) {
        std::string activity = text(character, "activity");
        std::string name = text(character, "name");
        std::string portrait = text(character, "portrait");
        if (activity == "mentor") {
            world.setMentorName(name);
        }
        if (!portrait.empty()) {
            world.setCharacter(activity, name, portrait);
        }
        AudioRepository::getInstance().setVoice(activity, text(character, "voice"));
    }
}

void StoryLoader::loadEvents(pugi::xml_node node) {
    World& world = World::getInstance();
    world.setEventFrequency(integer(node.attribute("frequency"), 0));
    if (!node) {
        return;
    }
    pugi::xml_document document;
    readDocument(document, "events", text(node, "file"));
    for (pugi::xml_node event : document.child("events").children("event")) {
        world.addEvent(loadEvent(event));
    }
}

std::unique_ptr<Event> StoryLoader::loadEvent(pugi::xml_node node) {
    auto event = std::make_unique<Event>(
        text(node, "id"), text(node, "category"), integer(node.attribute("cost"), 0),
        node.attribute("canPair").as_bool(true), node.attribute("unique").as_bool(false));
    for (pugi::xml_node effect : node.children("effect")) {
        event->addEffect(makeEffect(effect));
    }
    for (pugi::xml_node prereq : node.children("prereq")) {
        std::string type = text(prereq, "type");
        if (type == "goal") {
            event->addGoalPrereq(text(prereq, "name"));
        } else if (type == "event") {
            event->addEventPrereq(text(prereq, "name"));
        }
    }
    return event;
}

void StoryLoader::loadInnovations(pugi::xml_node node) {
    for (pugi::xml_node innovation : node.children("innovation")) {
        Group::getInstance().addInnovation(loadInnovation(innovation));
    }
}

std::unique_ptr<Innovation> StoryLoader::loadInnovation(pugi::xml_node node) {
    auto innovation = std::make_unique<Innovation>(text(node, "id"), text(node, "branch"));
    for (pugi::xml_node improvement : node.child("improvs").children("improv")) {
        innovation->addImprovement(makeImprovement(improvement));
    }
    for (pugi::xml_node requirement : node.child("reqs").children("req")) {
        innovation->addRequirement(loadRequirement(requirement));
    }
    for (pugi::xml_node prerequisite : node.child("prereqs").children("pre")) {
        innovation->addPrerequisite(text(prerequisite, "id"));
    }
    return innovation;
}

std::unique_ptr<Requirement> StoryLoader::loadRequirement(pugi::xml_node node) {
    const std::string type = text(node, "type");
    const std::string option = text(node, "option");
    const int value = integer(node.attribute("value"), 0);
    const bool exact = node.attribute("exact").as_bool(false);
    if (type == "resource") {
        return std::make_unique<RequirementResource>(option, value, exact);
    }
    if (type == "tool") {
        return std::make_unique<RequirementTool>(option, value, exact);
    }
    if (type == "prey") {
        return std::make_unique<RequirementPrey>(option, value, exact);
    }
    if (type == "unblock") {
        return std::make_unique<RequirementUnblock>(option);
    }
    if (type == "innovation") {
        return std::make_unique<RequirementInnovation>(option);
    }
    if (type == "move") {
        return std::make_unique<RequirementMove>(option);
    }
    if (type == "event") {
        return std::make_unique<RequirementEvent>(option);
    }
    return nullptr;
}

void StoryLoader::loadAnimals(pugi::xml_node node) {
    auto& animals = World::getInstance().getAnimals();
    for (pugi::xml_node element : node.children("animal")) {
        Animal animal;
        animal.maxVelocity = element.attribute("maxVelocity").as_float(50.0f);
        animal.acceleration = element.attribute("acceleration").as_float(1.0f);
        animal.resistance = element.attribute("resistance").as_float(1.0f);
        animal.anchorY = element.attribute("anchorY").as_float(1.0f);
        animal.resources = loadCounts(element.child("resources"), "resource");
        pugi::xml_node hunt = element.child("hunt");
        animal.huntTools = loadCounts(hunt, "tool");
        animal.food = integer(hunt.child("food").attribute("value"), 0);
        animal.butcherTools = loadCounts(element.child("butcher"), "tool");
        animals[text(element, "name")] = animal;
    }
}

void StoryLoader::loadAreas(pugi::xml_node node) {
    auto& areas = World::getInstance().getAreas();
    for (pugi::xml_node element : node.children("area")) {
        Area area;
        pugi::xml_node requirements = element.child("reqs");
        area.foodReq = integer(requirements.child("food").attribute("value"), 0);
        area.tools = loadCounts(requirements, "tool");
        area.resources = loadCounts(element.child("resources"), "resource");
        areas[text(element, "name")] = area;
    }
}

void StoryLoader::loadBlocks(pugi::xml_node node) {
    auto& blocks = World::getInstance().getBlocks();
    for (pugi::xml_node element : node.children("block")) {
        Block block;
        block.food = integer(element.child("food").attribute("value"), 0);
        block.tools = loadCounts(element, "tool");
        block.preys = loadCounts(element, "prey");
        blocks[text(element, "name")] = block;
    }
}

void StoryLoader::loadTools(pugi::xml_node node) {
    auto& tools = World::getInstance().getTools();
    for (pugi::xml_node element : node.children("tool")) {
        Tool tool;
        tool.resources = loadCounts(element.child("resources"), "resource");
        tools[text(element, "name")] = tool;
    }
}

void StoryLoader::loadCamps(pugi::xml_node node) {
    for (pugi::xml_node element : node.children("camp")) {
        loadCamp(element);
    }
}

void StoryLoader::loadCamp(pugi::xml_node node) {
    auto camp = std::make_unique<Camp>(text(node, "name"), node.attribute("x").as_float(0.0f),
                                       node.attribute("y").as_float(0.0f));
    camp->setFoodReq(integer(node.attribute("foodReq"), 0));
    camp->setBackground(text(node, "background"));
    camp->setCanSnow(node.attribute("canSnow").as_bool(true));
    camp->setCanRain(node.attribute("canRain").as_bool(true));
    camp->block(text(node, "block"));
    loadCampActivities(*camp, node.child("activities"));
    loadCampHerds(*camp, node.child("herds"));
    loadCampAreas(*camp, node.child("areas"));
    Group::getInstance().addCamp(std::move(camp));
}

void StoryLoader::loadCampActivities(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("activity")) {
        Activity activity;
        activity.name = text(element, "name");
        activity.x = element.attribute("x").as_float(0.0f);
        activity.y = element.attribute("y").as_float(0.0f);
        activity.scale = element.attribute("scale").as_float(0.0f);
        camp.addActivity(activity);
    }
}

void StoryLoader::loadCampHerds(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("herd")) {
        camp.setHerd(text(element, "name"), integer(element.attribute("number"), 0));
    }
}

void StoryLoader::loadCampAreas(Camp& camp, pugi::xml_node node) {
    for (pugi::xml_node element : node.children("area")) {
        camp.addArea(text(element, "name"));
    }
}

void StoryLoader::loadGoals(pugi::xml_node node) {
    // Goals load sorted by order, ties in document order; an order that is negative or not
    // below the number of goals is never loaded. One stable sort rather than a pass per order:
    // a file with thousands of goals must not take seconds to open.
    std::vector<std::pair<int, pugi::xml_node>> goals;
    for (pugi::xml_node goal : node.children("goal")) {
        goals.emplace_back(integer(goal.attribute("order"), 0), goal);
    }
    const int count = static_cast<int>(goals.size());
    std::stable_sort(goals.begin(), goals.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, goal] : goals) {
        if (order >= 0 && order < count) {
            Group::getInstance().addGoal(loadGoal(goal));
        }
    }
}

std::unique_ptr<Goal> StoryLoader::loadGoal(pugi::xml_node node) {
    auto goal = std::make_unique<Goal>(text(node, "id"));
    for (pugi::xml_node requirement : node.child("reqs").children("req")) {
        goal->addRequirement(loadRequirement(requirement));
    }
    return goal;
}

void StoryLoader::loadScores(pugi::xml_node node) {
    std::vector<int>& thresholds = UserData::getInstance().getScoreThresholds();
    // One entry per grade value: Unfinished, D, C, B, A.
    thresholds.resize(5);
    thresholds[4] = integer(node.attribute("A"), 0);
    thresholds[3] = integer(node.attribute("B"), 0);
    thresholds[2] = integer(node.attribute("C"), 0);
}

void StoryLoader::loadInit(pugi::xml_node node) {
    Group& group = Group::getInstance();
    group.setMaxFood(integer(node.attribute("maxFood"), 0));
    group.setFood(integer(node.attribute("food"), 0));
    group.setDistHunting(node.attribute("distHunting").as_float(0.0f));
    group.setEffectHunter(node.attribute("effectHunter").as_float(0.0f));
    group.setCurrentCamp(group.findCamp(text(node, "camp")));
    // Stored as listed, without the count rule: an entry of 0 must still exist.
    for (const auto& [id, count] : loadCounts(node.child("resources"), "resource")) {
        group.setResource(id, count);
    }
    for (const auto& [id, count] : loadCounts(node.child("tools"), "tool")) {
        group.setTool(id, count);
    }
    for (const auto& [id, count] : loadCounts(node.child("preys"), "prey")) {
        group.setPrey(id, count);
    }
}

}  // namespace Veyrun
