/*
 * Reports goals that ask for an animal which hunting can wipe out when no repeatable event
 * restores it in time. The run loads the story and the events file it names, then gathers the
 * animals with herd entries, the preys held from the start and the order of each goal. Only then
 * does it go through the goals' prey requirements, because the search through the events relies on
 * all three collections. A requirement with no suitable event becomes one diagnostic at its line
 * in the story.
 */
#include "tools/veyrun-lint/DeadEndChecker.h"

#include <pugixml.hpp>  // Required for: the story's nodes

#include "Classes/story/StoryAttributes.h"
#include "Classes/story/StoryFormat.h"
#include "tools/veyrun-lint/XmlFile.h"

namespace Veyrun::lint {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// An effect can name one animal or "all"; callers still check separately that the animal has an
// entry to change.
bool names(const std::string& name, const std::string& animal) {
    return name == "all" || name == animal;
}

}  // namespace

DeadEndChecker::DeadEndChecker(std::string assetsDir, std::string storyId, Diagnostics& report)
    : assetsDir_(std::move(assetsDir)), storyId_(std::move(storyId)), report_(report) {}

void DeadEndChecker::run() {
    const std::string name = "stories/" + storyId_ + ".xml";
    // The full path opens the file, while the name relative to the asset root is the one used in
    // the diagnostics.
    const XmlFile story(assetsDir_ + "/" + name, name);
    if (!story.ok()) {
        return;
    }
    const pugi::xml_node root = story.root();
    const std::string eventsName =
        "events/" + StoryAttributes(root.child("events"), "story/events").text("file") + ".xml";
    const XmlFile events(assetsDir_ + "/" + eventsName, eventsName);

    // Events change only the herds a camp keeps an entry for, and only the preys the group
    // starts with an entry for: neither is ever created.
    for (pugi::xml_node camp : root.child("camps").children("camp")) {
        // Animals of all camps go into one set, so an entry in a single camp is enough for a herd
        // effect to count.
        for (pugi::xml_node herd : camp.child("herds").children("herd")) {
            herdAnimals_.insert(StoryAttributes(herd, "story/camps/camp/herds/herd").text("name"));
        }
    }
    for (pugi::xml_node prey : root.child("init").child("preys").children("prey")) {
        heldPreys_.insert(StoryAttributes(prey, "story/init/preys/prey").text("name"));
    }
    // Orders are collected in a pass of their own because an event may depend on a goal that
    // stands later in the file than the one being checked.
    for (pugi::xml_node goal : root.child("goals").children("goal")) {
        const StoryAttributes attributes(goal, "story/goals/goal");
        goalOrders_[attributes.text("id")] = attributes.integer("order");
    }
    const StoryFormat::Variant* preyVariant =
        StoryFormat::findVariant(StoryFormat::Family::Requirement, "prey");
    for (pugi::xml_node goal : root.child("goals").children("goal")) {
        const StoryAttributes attributes(goal, "story/goals/goal");
        const std::string id = attributes.text("id");
        for (pugi::xml_node req : goal.child("reqs").children("req")) {
            // The type is read straight from the node, since the typed attribute reader below
            // needs the matching variant first.
            if (preyVariant == nullptr ||
                std::string(req.attribute("type").as_string()) != "prey") {
                continue;
            }
            const StoryAttributes prey(req, *preyVariant);
            const std::string animal = prey.text("option");
            // A requirement of 0 or less needs no animal left. The events are searched only if
            // their file loaded; otherwise nothing counts as bringing the prey back.
            if (prey.integer("value") <= 0 ||
                (events.ok() && anEventBringsBack(events, animal, attributes.integer("order")))) {
                continue;
            }
            report_.add(name, story.line(req),
                        "goal " + quoted(id) + " asks for prey " + quoted(animal) +
                            ", whose herds can all be hunted to 0, and no event that can come "
                            "again before it brings them back: the story can be left "
                            "unfinishable");
        }
    }
}

// Returns true at the first event that can repeat, is not tied to this goal or a later one, and
// raises the animal's herds or the held prey.
bool DeadEndChecker::anEventBringsBack(const XmlFile& events, const std::string& animal,
                                       int order) const {
    for (pugi::xml_node event : events.root().children("event")) {
        // A unique event comes once: hunting can empty the herds again after it.
        if (StoryAttributes(event, "events/event").boolean("unique")) {
            continue;
        }
        // Stays true for an event without goal prerequisites; prerequisites of other types are not
        // weighed.
        bool early = true;
        for (pugi::xml_node prereq : event.children("prereq")) {
            const StoryAttributes attributes(prereq, "events/event/prereq");
            if (attributes.text("type") != "goal") {
                continue;
            }
            auto goal = goalOrders_.find(attributes.text("name"));
            // Every goal prerequisite must come strictly earlier. For a goal of order 3, an event
            // waiting on order 2 counts, but one waiting on order 3 or 5 does not, as it could not
            // come before the goal is met. An unknown goal also rules the event out.
            early = early && goal != goalOrders_.end() && goal->second < order;
        }
        if (!early) {
            continue;
        }
        for (pugi::xml_node effect : event.children("effect")) {
            const std::string type = effect.attribute("type").as_string();
            const StoryFormat::Variant* variant =
                StoryFormat::findVariant(StoryFormat::Family::Effect, type);
            // An effect type the format does not know has no variant to read its attributes with,
            // so it cannot count as help.
            if (variant == nullptr) {
                continue;
            }
            const StoryAttributes attributes(effect, *variant);
            // A herd effect helps only with a positive value: one that lowers the herds or leaves
            // them unchanged restores nothing.
            if (type == "herd" && herdAnimals_.count(animal) > 0 &&
                names(attributes.text("name"), animal) && attributes.integer("value") > 0) {
                return true;
            }
            // Prey added to the inventory also meets the need, provided the group started with an
            // entry for that animal.
            if (type == "inventory" && heldPreys_.count(animal) > 0 &&
                attributes.text("itemType") == "prey" && names(attributes.text("name"), animal) &&
                attributes.integer("value") > 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace Veyrun::lint
