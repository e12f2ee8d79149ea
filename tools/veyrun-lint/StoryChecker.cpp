/*
 * Reads a story file and the event file it names, and reports what would make the story misbehave
 * in the game. The readers check values on the spot and fill shared tables of defined ids,
 * obtainable resources, blocks and herds; names that may be defined later are only noted as
 * references. Once both files are read, the cross checks resolve those references and look for
 * cycles and events without partners. The last steps derive the text keys and pictures the story
 * needs and look them up. Since the tables fill as reading goes on, the order of calls in run()
 * matters.
 */
#include "tools/veyrun-lint/StoryChecker.h"

#include "Classes/model/HuntGround.h"

#include <cerrno>   // Required for: errno
#include <cstdlib>  // Required for: std::strtol, std::strtof
#include <utility>  // Required for: std::move

namespace Veyrun::lint {

namespace {

// An activity outside this set is reported and then skipped, so it asks for no character, text or
// picture.
const std::set<std::string> kCampActivities = {"gather",  "make",     "hunt",
                                               "butcher", "innovate", "move"};
// Activities whose scene looks up a tutorial and a portrait, plus the goal messages' mentor.
const std::set<std::string> kCharacterActivities = {"gather",   "make", "hunt",       "butcher",
                                                    "innovate", "move", "veyrupedia", "mentor"};
// An "inventory" effect must name one of these. "prey" has no kind of its own: preys are checked
// against the animals.
const std::set<std::string> kInventoryTypes = {"resource", "tool", "prey"};
const std::vector<std::string> kHerdWords = {"hugeHerd", "largeHerd", "midHerd", "smallHerd"};

// Effect and improvement values: the rules sum and multiply them with counts in 64 bits, and
// stories use a few dozen at most.
constexpr int kMostRuleValue = 100000;
// Ids name store keys and files; every saved game repeats them.
constexpr size_t kMostIdLength = 64;

// Accepts a text only if strtol uses it up: "12" passes, while "12x" stops at the x and fails. An
// absent or empty value fails too.
bool isInteger(const char* text) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    std::strtol(text, &end, 0);  // base 0: the loader also takes hexadecimal with 0x
    return errno == 0 && *end == '\0';
}

// The whole text must be used up, as in isInteger: "0.5" passes and "0.5m" does not.
bool isNumber(const char* text) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    std::strtof(text, &end);
    return *end == '\0';
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The ids at which a depth-first walk over `edges` (id -> the ids it depends on) closes a
// cycle, each once, in the order the walk meets them. An explicit stack, so that no chain of
// any length can exhaust the tool's own stack.
std::vector<std::string> cycleEntries(
    const std::map<std::string, std::vector<std::string>>& edges) {
    std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
    std::set<std::string> reported;
    std::vector<std::string> entries;
    // A node on the path and the index of the dependency to look at next, so that the walk can
    // resume there after finishing a deeper node. `id` points at a key inside `edges`, which stays
    // put because the map is not changed during the walk.
    struct Step {
        const std::string* id;
        size_t next;
    };
    for (const auto& root : edges) {
        // Reached from an earlier root, so its dependencies have been walked already.
        if (state[root.first] != 0) {
            continue;
        }
        std::vector<Step> path{{&root.first, 0}};
        state[root.first] = 1;
        while (!path.empty()) {
            // `top` refers into `path`, and the push_back below may move the vector's storage. It
            // is therefore not used after that push; `after` and `before` refer into `edges` and
            // stay valid.
            Step& top = path.back();
            const std::vector<std::string>& after = edges.at(*top.id);
            // No dependencies left. Marking the node done takes it off the path, so a later edge
            // to it is not mistaken for a cycle.
            if (top.next == after.size()) {
                state[*top.id] = 2;
                path.pop_back();
                continue;
            }
            const std::string& before = after[top.next++];
            // A dependency that is still on the path closes a cycle. With a -> b and b -> a, the
            // walk starts at a, steps to b, meets a in state 1 and reports a alone. An id that
            // depends directly on itself is caught the same way.
            if (state[before] == 1 && reported.insert(before).second) {
                entries.push_back(before);
            } else if (state[before] == 0 && edges.count(before) > 0) {
                state[before] = 1;
                path.push_back({&edges.find(before)->first, 0});
            }
        }
    }
    return entries;
}

}  // namespace

// Nothing is read here; a missing or broken file shows up only when run() is called.
StoryChecker::StoryChecker(std::string assetsDir, std::string storyId, const LanguageFiles& texts,
                           const ArtIndex& art, Diagnostics& report)
    : assetsDir_(std::move(assetsDir)),
      storyId_(std::move(storyId)),
      texts_(texts),
      art_(art),
      report_(report) {}

StoryChecker::~StoryChecker() = default;

// The names go straight into the messages. The switch has no default, which lets a compiler warn
// when a new Kind is left out; the return after it covers values outside the enum.
const char* StoryChecker::kindName(Kind kind) {
    switch (kind) {
        case Kind::Resource:
            return "resource";
        case Kind::Tool:
            return "tool";
        case Kind::Animal:
            return "animal";
        case Kind::Camp:
            return "camp";
        case Kind::Area:
            return "area";
        case Kind::Block:
            return "block";
        case Kind::Innovation:
            return "innovation";
        case Kind::Goal:
            return "goal";
        case Kind::Event:
            return "event";
    }
    return "id";
}

// Gives up early only when the story cannot be parsed or has the wrong root. Other faults are
// added to the report and reading goes on, so one run shows as many of them as it can.
void StoryChecker::run() {
    const std::string name = "stories/" + storyId_ + ".xml";
    // Kept in a member because references, needed texts and needed art hold pointers to the
    // XmlFile, and huntedAnimals_ holds nodes of its document, until the last check.
    story_ = std::make_unique<XmlFile>(assetsDir_ + "/" + name, name);
    if (!story_->ok()) {
        report_.add(name, story_->errorLine(), "story file " + story_->error());
        return;
    }
    const pugi::xml_node root = story_->root();
    // With a foreign root no section would be found, and the readers would add a string of
    // misleading "story has no ..." faults.
    if (std::string(root.name()) != "story") {
        fault(*story_, root,
              "root element must be <story>, found <" + std::string(root.name()) + ">");
        return;
    }
    const std::string id = root.attribute("id").as_string();
    if (id.size() > kMostIdLength) {
        fault(*story_, root,
              "story id longer than " + std::to_string(kMostIdLength) +
                  " characters (every saved key repeats it)");
    }
    if (id != storyId_) {
        fault(*story_, root,
              "story id " + quoted(id) + " differs from its file name " + quoted(storyId_) +
                  " (saves and texts use the id)");
    }
    // Looks only at element and attribute names. Whether the values make sense is left to the
    // readers below.
    checkShape(*story_, root, "story");
    species_ = root.attribute("species").as_string();
    if (species_.empty()) {
        fault(*story_, root, "story has no species");
    }
    // Catalogue first, so that the camps, goals and events can be checked against it.
    readAnimals(root.child("animals"));
    readTools(root.child("tools"));
    readAreas(root.child("areas"));
    readBlocks(root.child("blocks"));
    readCamps(root.child("camps"));
    // Needs the animals, for the hunting figures, and the camps, to tell whether the starting camp
    // is blocked.
    readInit(root.child("init"));
    readCharacters(root.child("characters"));
    readInnovations(root.child("innovations"));
    readGoals(root.child("goals"));
    // Needs the area yields and the starting inventory. If it ran before readInit, inventory
    // effects on a named item other than food would be reported as not listed in <init>.
    readEvents(root.child("events"));
    readScores(root.child("scores"));

    // Runs after the readers, so a goal may name an event from the other file and a tool may cost
    // a resource that a later area yields.
    checkReferences();
    checkEvents();
    checkInnovationCycles();
    checkEventCycles();
    checkDeclarations();
    checkCharacters();
    // Also depends on the events having been read, because a block placed by an event needs its
    // texts just as one placed by a camp does.
    collectTexts();
    checkTexts();
    // Without an index of the art there is nothing to compare with, so the picture checks are left
    // out altogether.
    if (art_.available()) {
        collectArt();
        checkArt();
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

void StoryChecker::fault(const XmlFile& file, const pugi::xml_node& node,
                         const std::string& message) {
    report_.add(file.name(), file.line(node), message);
}

// Adds one fault per unknown attribute, placed on the line of the element that carries it.
void StoryChecker::allowAttributes(const XmlFile& file, const pugi::xml_node& node,
                                   const std::set<std::string>& allowed) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (allowed.count(attribute.name()) == 0) {
            fault(file, node,
                  "unknown attribute " + quoted(attribute.name()) + " on <" + node.name() + ">");
        }
    }
}

void StoryChecker::allowChildren(const XmlFile& file, const pugi::xml_node& node,
                                 const std::set<std::string>& allowed) {
    for (const pugi::xml_node& child : node.children()) {
        // Comments and plain text are nodes too; the type test keeps them from being reported as
        // unknown elements.
        if (child.type() == pugi::node_element && allowed.count(child.name()) == 0) {
            fault(file, child,
                  "unknown element <" + std::string(child.name()) + "> in <" + node.name() + ">");
        }
    }
}

// Walks the document alongside the format table, with `path` naming the place in it, such as
// "story" and then "story/camps". It descends only into children the table knows, so an unknown
// element is reported once without a fault for everything inside it, and the depth of the
// recursion is bounded by the table rather than by the file.
void StoryChecker::checkShape(const XmlFile& file, const pugi::xml_node& node,
                              const std::string& path) {
    const StoryFormat::Element* element = StoryFormat::findElement(path);
    if (element == nullptr) {
        return;
    }
    // A typed element takes the attributes of its variant; an unknown type is reported where
    // the element's meaning is checked.
    std::set<std::string> attributes;
    // Becomes false only for a typed element whose type has no variant. Its attributes are then
    // not judged, as there is no list to hold them against, but its children still are.
    bool knownAttributes = true;
    if (element->family != StoryFormat::Family::None) {
        const StoryFormat::Variant* variant =
            StoryFormat::findVariant(element->family, node.attribute("type").as_string());
        knownAttributes = variant != nullptr;
        if (variant != nullptr) {
            // The attribute that selects the variant has to be allowed as well.
            attributes.insert("type");
            for (const StoryFormat::Attribute& attribute : variant->attributes) {
                attributes.insert(attribute.name);
            }
        }
    } else {
        for (const StoryFormat::Attribute& attribute : element->attributes) {
            attributes.insert(attribute.name);
        }
    }
    if (knownAttributes) {
        allowAttributes(file, node, attributes);
    }
    // The table is flat, so the permitted children are found by picking the elements whose parent
    // is this path.
    std::set<std::string> children;
    for (const StoryFormat::Element& candidate : StoryFormat::elements()) {
        if (candidate.parent() == path) {
            children.insert(candidate.name());
        }
    }
    allowChildren(file, node, children);
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element && children.count(child.name()) > 0) {
            checkShape(file, child, path + "/" + child.name());
        }
    }
}

// `fallback` stands for an absent attribute only, and no fault is added for one. A malformed value
// such as "12x" is reported and comes back as 0, whatever the fallback is.
int StoryChecker::integer(const XmlFile& file, const pugi::xml_node& node, const char* attribute,
                          int fallback) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) {
        return fallback;
    }
    if (!isInteger(value.value())) {
        fault(file, node,
              "attribute " + quoted(attribute) + " is not an integer: " + quoted(value.value()) +
                  " (read as 0)");
        return 0;
    }
    return value.as_int();
}

// Both limits are allowed: 100000 passes and 100001 is reported. A value out of range is still
// returned unchanged, and an absent one reads as 0 and passes.
int StoryChecker::ruleValue(const XmlFile& file, const pugi::xml_node& node) {
    const int value = integer(file, node, "value", 0);
    // The rules add values to counts and multiply them by hunters: a story's own values stay
    // far inside the int range so that no sum of them can leave it.
    if (value < -kMostRuleValue || value > kMostRuleValue) {
        fault(file, node,
              "attribute \"value\" " + std::to_string(value) + " is outside -" +
                  std::to_string(kMostRuleValue) + " to " + std::to_string(kMostRuleValue));
    }
    return value;
}

// Like ruleValue but without negatives. An absent attribute reads as 0 and passes here, so a
// caller that needs at least 1, as readRequirement does, has to test the result itself.
int StoryChecker::count(const XmlFile& file, const pugi::xml_node& node, const char* attribute) {
    const int value = integer(file, node, attribute, 0);
    // Costs, yields, herds and food the group must pay: a story whose count lies beyond what
    // play can ever gather can never be finished, and sums of them must stay inside int.
    if (value < 0 || value > kMostRuleValue) {
        fault(file, node,
              "attribute " + quoted(attribute) + " " + std::to_string(value) + " is outside 0 to " +
                  std::to_string(kMostRuleValue));
    }
    return value;
}

// Follows integer(): the fallback is for an absent attribute, and a malformed one is reported and
// read as 0. A caller that requires a positive number then adds a second fault, as readInit does
// for a malformed "distHunting".
float StoryChecker::number(const XmlFile& file, const pugi::xml_node& node, const char* attribute,
                           float fallback) {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) {
        return fallback;
    }
    if (!isNumber(value.value())) {
        fault(file, node,
              "attribute " + quoted(attribute) + " is not a number: " + quoted(value.value()));
        return 0.0f;
    }
    return value.as_float();
}

// Records the id and its line for isDefined() and for later messages. Ids are unique within a
// kind, so a tool and an area may share a name. An empty id is reported and not recorded.
void StoryChecker::define(Kind kind, const std::string& id, const XmlFile& file,
                          const pugi::xml_node& node) {
    if (id.empty()) {
        fault(file, node, std::string(kindName(kind)) + " without id");
        return;
    }
    // No return here: the id is still recorded, so that the places using it are not reported as
    // naming something undefined as well.
    if (id.size() > kMostIdLength) {
        fault(file, node,
              std::string(kindName(kind)) + " id longer than " + std::to_string(kMostIdLength) +
                  " characters (every saved game repeats it)");
    }
    std::map<std::string, int>& ids = defined_[kind];
    const auto found = ids.find(id);
    if (found != ids.end()) {
        fault(file, node,
              std::string("duplicate ") + kindName(kind) + " id " + quoted(id) +
                  " (first on line " + std::to_string(found->second) + ")");
        return;
    }
    ids[id] = file.line(node);
}

// Only notes the reference; checkReferences() decides later whether the id exists, which lets
// files name things before defining them. `what` becomes the start of the message, so it should
// read well before "uses undefined" and "names no". The file is kept by address and must outlive
// the checks.
void StoryChecker::use(Kind kind, const std::string& id, const XmlFile& file,
                       const pugi::xml_node& node, const std::string& what) {
    checkNameLength(id, file, node, what);
    references_.push_back({kind, id, &file, file.line(node), what});
}

void StoryChecker::checkNameLength(const std::string& name, const XmlFile& file,
                                   const pugi::xml_node& node, const std::string& what) {
    // A name becomes store keys, text keys and sprite names wherever the game meets it: one of
    // megabytes costs the game gigabytes.
    if (name.size() > kMostIdLength) {
        fault(file, node,
              what + " names an id longer than " + std::to_string(kMostIdLength) + " characters");
    }
}

// Resources have no defining section: one exists if something provides it, and food is built in.
// The answer for a resource is therefore complete only once the animals, areas and <init> have
// been read; before that it may be a false no.
bool StoryChecker::isDefined(Kind kind, const std::string& id) const {
    if (kind == Kind::Resource) {
        return id == "food" || gainedResources_.count(id) > 0;
    }
    const auto found = defined_.find(kind);
    return found != defined_.end() && found->second.count(id) > 0;
}

// Collects without looking anything up. The same key may be asked for several times; checkTexts()
// sorts that out.
void StoryChecker::needText(const std::string& dictionary, const std::string& key,
                            const XmlFile& file, int line) {
    neededTexts_.push_back({dictionary, key, &file, line});
}

// The flag tells the two sorts of art apart: false is a frame inside an atlas, true in needImage()
// below is a picture file of its own.
void StoryChecker::needFrame(const std::string& frame, const XmlFile& file, int line) {
    neededArt_.push_back({frame, false, &file, line});
}

void StoryChecker::needImage(const std::string& path, const XmlFile& file, int line) {
    neededArt_.push_back({path, true, &file, line});
}

// Reads a list of named amounts, checks each value and notes each name as a reference of `kind`.
// An absent parent gives an empty map and no fault, so callers can pass optional sections without
// testing them. Names with a value of 0 are in the result too, which matters to readInit: it takes
// the keys as the entries the group starts with.
std::map<std::string, int> StoryChecker::readCountList(const XmlFile& file,
                                                       const pugi::xml_node& parent,
                                                       const char* element, Kind kind,
                                                       const std::string& what) {
    std::map<std::string, int> counts;
    if (!parent) {
        return counts;
    }
    for (const pugi::xml_node& item : parent.children(element)) {
        const std::string name = item.attribute("name").as_string();
        if (name.empty()) {
            fault(file, item, "<" + std::string(element) + "> in " + what + " without name");
            continue;
        }
        // Reported but not skipped: the assignment below lets the later count win, as the message
        // says.
        if (counts.count(name) > 0) {
            fault(file, item,
                  "duplicate " + quoted(name) + " in " + what +
                      " (the later count replaces the earlier)");
        }
        counts[name] = count(file, item, "value");
        // Food as a resource is built in and needs no reference. A tool or animal called "food"
        // would still have to be defined.
        if (kind != Kind::Resource || name != "food") {
            use(kind, name, file, item, what);
        }
    }
    return counts;
}

// ---------------------------------------------------------------------------------------------
// Catalogue

void StoryChecker::checkHuntFigures(float effectHunter) {
    // The hunting ground's own rule decides: a factor of 1 leaves the animal's speed as it is
    // however many hunters reach it, so it can never be taken.
    for (const HuntedAnimal& animal : huntedAnimals_) {
        HuntGround::Setup setup;
        setup.resistance = animal.resistance;
        setup.effectHunter = effectHunter;
        const float factor = HuntGround(setup, 0, 0).slowFactor();
        if (factor >= 1.0f) {
            fault(*story_, animal.node,
                  "animal " + quoted(animal.name) +
                      " can never be slowed on the hunting ground (resistance " +
                      std::to_string(animal.resistance).substr(0, 4) +
                      "); a resistance below 1 lets hunters take it");
        }
    }
}

// A story needs animals, so a missing section is a fault here, whereas readTools, readAreas and
// readBlocks pass over theirs in silence.
void StoryChecker::readAnimals(const pugi::xml_node& section) {
    if (!section) {
        fault(*story_, story_->root(), "story has no <animals>");
        return;
    }
    for (const pugi::xml_node& animal : section.children("animal")) {
        const std::string name = animal.attribute("name").as_string();
        define(Kind::Animal, name, *story_, animal);
        // Read only to report malformed numbers; the results are dropped, so the fallback has no
        // effect.
        for (const char* attribute : {"maxVelocity", "acceleration", "anchorY"}) {
            number(*story_, animal, attribute, 1.0f);
        }
        // An absent resistance counts as 1, and checkHuntFigures judges it as such.
        const float resistance = number(*story_, animal, "resistance", 1.0f);
        if (resistance < 0.0f) {
            fault(*story_, animal, "animal " + quoted(name) + " has a negative resistance");
        }
        // The node is kept so that a fault found later, while reading <init>, can still point to
        // the animal's line.
        huntedAnimals_.push_back({name, resistance, animal});
        const pugi::xml_node resources = animal.child("resources");
        // A resource gained by butchering counts as obtainable. Its amount is not considered here,
        // unlike for the starting resources.
        for (const pugi::xml_node& resource : resources.children("resource")) {
            gainedResources_.insert(resource.attribute("name").as_string());
        }
        readCountList(*story_, resources, "resource", Kind::Resource,
                      "butchering yield of " + name);
        const pugi::xml_node hunt = animal.child("hunt");
        readCountList(*story_, hunt, "tool", Kind::Tool, "hunting tools of " + name);
        // Food stands in an element without a name, so readCountList does not cover it; count() is
        // called for its range check alone.
        for (const pugi::xml_node& food : hunt.children("food")) {
            count(*story_, food, "value");
        }
        const pugi::xml_node butcher = animal.child("butcher");
        readCountList(*story_, butcher, "tool", Kind::Tool, "butchering tools of " + name);
    }
}

// Works on a missing section too, because an empty pugi node has no children to go through.
void StoryChecker::readTools(const pugi::xml_node& section) {
    for (const pugi::xml_node& tool : section.children("tool")) {
        const std::string name = tool.attribute("name").as_string();
        define(Kind::Tool, name, *story_, tool);
        readCountList(*story_, tool.child("resources"), "resource", Kind::Resource,
                      "cost of tool " + name);
    }
}

void StoryChecker::readAreas(const pugi::xml_node& section) {
    for (const pugi::xml_node& area : section.children("area")) {
        const std::string name = area.attribute("name").as_string();
        define(Kind::Area, name, *story_, area);
        const pugi::xml_node reqs = area.child("reqs");
        for (const pugi::xml_node& food : reqs.children("food")) {
            count(*story_, food, "value");
        }
        readCountList(*story_, reqs, "tool", Kind::Tool, "tools of area " + name);
        const pugi::xml_node resources = area.child("resources");
        // What an area yields makes the resource obtainable for the whole story, whichever camp
        // the area belongs to.
        for (const pugi::xml_node& resource : resources.children("resource")) {
            gainedResources_.insert(resource.attribute("name").as_string());
        }
        // Kept so that readEffect can tell whether an "area" effect touches something the area
        // really yields.
        areaYields_[name] =
            readCountList(*story_, resources, "resource", Kind::Resource, "yield of area " + name);
    }
}

// Preys demanded by a block are spelled "prey" but refer to animals, hence Kind::Animal.
void StoryChecker::readBlocks(const pugi::xml_node& section) {
    for (const pugi::xml_node& block : section.children("block")) {
        const std::string name = block.attribute("name").as_string();
        define(Kind::Block, name, *story_, block);
        for (const pugi::xml_node& food : block.children("food")) {
            count(*story_, food, "value");
        }
        readCountList(*story_, block, "tool", Kind::Tool, "tools of block " + name);
        readCountList(*story_, block, "prey", Kind::Animal, "preys of block " + name);
    }
}

// Besides checking each camp, this fills the tables that later steps rely on: blocked camps,
// blocks in use, activities offered and herds by camp.
void StoryChecker::readCamps(const pugi::xml_node& section) {
    if (!section || !section.child("camp")) {
        fault(*story_, section ? section : story_->root(), "story has no camps");
        return;
    }
    for (const pugi::xml_node& camp : section.children("camp")) {
        const std::string name = camp.attribute("name").as_string();
        define(Kind::Camp, name, *story_, camp);
        number(*story_, camp, "x", 0.0f);
        number(*story_, camp, "y", 0.0f);
        count(*story_, camp, "foodReq");
        if (std::string(camp.attribute("background").as_string()).empty()) {
            fault(*story_, camp, "camp " + quoted(name) + " has no background");
        }
        const std::string block = camp.attribute("block").as_string();
        // A camp without a block is open from the start. For a blocked one, campBlocks_ serves the
        // checks on the starting camp and on "unblock" requirements, and blocksUsed_ decides which
        // blocks need texts and a picture.
        if (!block.empty()) {
            campBlocks_[name] = block;
            blocksUsed_.insert(block);
            use(Kind::Block, block, *story_, camp, "block of camp " + name);
        }
        const pugi::xml_node activities = camp.child("activities");
        std::set<std::string> spots;
        for (const pugi::xml_node& activity : activities.children("activity")) {
            const std::string spot = activity.attribute("name").as_string();
            if (kCampActivities.count(spot) == 0) {
                fault(*story_, activity,
                      "unknown activity " + quoted(spot) + " in camp " + quoted(name));
                continue;
            }
            // A duplicate is reported but goes on to the position check, so a wrong place on it is
            // reported too.
            if (!spots.insert(spot).second) {
                fault(*story_, activity,
                      "duplicate activity " + quoted(spot) + " in camp " + quoted(name));
            }
            campActivities_.insert(spot);
            const float x = number(*story_, activity, "x", 0.0f);
            const float y = number(*story_, activity, "y", 0.0f);
            // Positions are fractions of the picture, borders included: x = 1 passes and x = 1.2
            // does not. An absent coordinate reads as 0 and passes.
            if (x < 0.0f || x > 1.0f || y < 0.0f || y > 1.0f) {
                fault(*story_, activity,
                      "activity " + quoted(spot) +
                          " lies outside the camp picture (x and y from 0 to 1)");
            }
        }
        if (spots.count("move") == 0) {
            fault(*story_, camp,
                  "camp " + quoted(name) +
                      " has no \"move\" spot: the group could "
                      "never leave it");
        }
        const pugi::xml_node herds = camp.child("herds");
        // The subscript makes an entry even for a camp without herds. checkReferences() looks here
        // to see whether a herd that an event moves away was there to begin with.
        std::set<std::string>& herdNames = campHerds_[name];
        for (const pugi::xml_node& herd : herds.children("herd")) {
            const std::string animal = herd.attribute("name").as_string();
            if (!herdNames.insert(animal).second) {
                fault(*story_, herd,
                      "duplicate herd " + quoted(animal) + " in camp " + quoted(name));
            }
            count(*story_, herd, "number");
            use(Kind::Animal, animal, *story_, herd, "herd of camp " + name);
        }
        const pugi::xml_node areas = camp.child("areas");
        // The name is passed on even when it is empty; checkReferences() then reports that the
        // camp's area names no area.
        for (const pugi::xml_node& area : areas.children("area")) {
            use(Kind::Area, area.attribute("name").as_string(), *story_, area,
                "area of camp " + name);
        }
    }
}

// Checks the group's starting state and records which items it has entries for. The camps must be
// read before this, and the events after it.
void StoryChecker::readInit(const pugi::xml_node& init) {
    if (!init) {
        fault(*story_, story_->root(),
              "story has no <init>: the group would start without food "
              "or camp");
        return;
    }
    const int maxFood = integer(*story_, init, "maxFood", 0);
    const int food = integer(*story_, init, "food", 0);
    // The food bar has twenty slots.
    if (maxFood < 1 || maxFood > 20) {
        fault(*story_, init, "maxFood must be from 1 to 20, is " + std::to_string(maxFood));
    }
    // Compared with maxFood as read, so a story that leaves maxFood out gets two faults: maxFood
    // is 0, and a food of 5 is then above it.
    if (food < 1 || food > maxFood) {
        fault(*story_, init, "food must be from 1 to maxFood, is " + std::to_string(food));
    }
    for (const char* attribute : {"distHunting", "effectHunter"}) {
        if (number(*story_, init, attribute, 0.0f) <= 0.0f) {
            fault(
                *story_, init,
                std::string("attribute \"") + attribute + "\" must be above 0 (absent reads as 0)");
        }
    }
    // Read directly instead of through number(), because the loop above has already reported a
    // malformed value and would otherwise do so twice.
    checkHuntFigures(init.attribute("effectHunter").as_float(0.0f));
    initCamp_ = init.attribute("camp").as_string();
    use(Kind::Camp, initCamp_, *story_, init, "starting camp");
    // Only blocks written on the camp itself count here; those placed by events come later in play
    // and are not read yet.
    if (campBlocks_.count(initCamp_) > 0) {
        fault(*story_, init, "starting camp " + quoted(initCamp_) + " is blocked");
    }
    const pugi::xml_node resources = init.child("resources");
    for (const pugi::xml_node& resource : resources.children("resource")) {
        const std::string name = resource.attribute("name").as_string();
        initResources_.insert(name);
        // Being listed and being obtainable are different things. A resource listed with value 0
        // has an entry that event effects can change, but it still needs an area or an animal to
        // provide it, or checkReferences() reports it as undefined.
        if (resource.attribute("value").as_int() > 0) {
            gainedResources_.insert(name);
        }
    }
    readCountList(*story_, resources, "resource", Kind::Resource, "starting resources");
    for (const auto& entry :
         readCountList(*story_, init.child("tools"), "tool", Kind::Tool, "starting tools")) {
        // The amounts do not matter here: a tool listed with 0 has an entry too. The same goes for
        // the preys below.
        initTools_.insert(entry.first);
    }
    for (const auto& entry :
         readCountList(*story_, init.child("preys"), "prey", Kind::Animal, "starting preys")) {
        initPreys_.insert(entry.first);
    }
    // Migrating always adds bone (Group::migrate).
    gainedResources_.insert("bone");
}

// Records who speaks for which activity. Whether the activities the camps offer have a speaker is
// decided later, in checkCharacters().
void StoryChecker::readCharacters(const pugi::xml_node& section) {
    for (const pugi::xml_node& character : section.children("character")) {
        const std::string activity = character.attribute("activity").as_string();
        if (kCharacterActivities.count(activity) == 0) {
            fault(*story_, character, "character for unknown activity " + quoted(activity));
            continue;
        }
        if (characterActivities_.count(activity) > 0) {
            fault(*story_, character,
                  "duplicate character for activity " + quoted(activity) + " (first on line " +
                      std::to_string(characterActivities_[activity]) + ")");
        }
        // On a duplicate the later line replaces the earlier one, so missing texts of this
        // character are then reported at the later element.
        characterActivities_[activity] = story_->line(character);
        for (const char* attribute : {"name", "voice", "portrait"}) {
            if (std::string(character.attribute(attribute).as_string()).empty()) {
                fault(*story_, character,
                      "character of " + quoted(activity) + " has no " + attribute);
            }
        }
    }
}

// Serves goals and innovations alike. Requirements fall into two groups: those that count
// something, which need a value, and those that name something that must have happened, which do
// not. Adding a type means adding it to one of the two maps, or it is reported as unknown.
void StoryChecker::readRequirement(const XmlFile& file, const pugi::xml_node& req,
                                   bool forInnovation) {
    const std::string type = req.attribute("type").as_string();
    const std::string option = req.attribute("option").as_string();
    static const std::map<std::string, Kind> counted = {
        {"resource", Kind::Resource}, {"tool", Kind::Tool}, {"prey", Kind::Animal}};
    static const std::map<std::string, Kind> named = {{"innovation", Kind::Innovation},
                                                      {"move", Kind::Camp},
                                                      {"unblock", Kind::Camp},
                                                      {"event", Kind::Event}};
    const auto countedKind = counted.find(type);
    if (countedKind != counted.end()) {
        const int value = count(file, req, "value");
        // An absent value arrives as 0 and is caught here. A negative one such as -3 gives two
        // faults, one from count() and this one.
        if (value < 1) {
            fault(file, req,
                  "requirement " + quoted(type) + " on " + quoted(option) +
                      " has no value above 0: it always holds");
        }
        if (type != "resource" || option != "food") {
            use(countedKind->second, option, file, req, type + " requirement");
        }
    } else if (named.count(type) > 0) {
        use(named.at(type), option, file, req, type + " requirement");
        // An empty option has already been noted as a reference and will be reported as naming no
        // camp, so it is not followed further.
        if (type == "unblock" && !option.empty()) {
            // Checked once the events are read: the camp must be blocked somewhere.
            unblockRequirements_.push_back({Kind::Camp, option, &file, file.line(req), ""});
        }
    } else {
        fault(file, req, "unknown requirement type " + quoted(type) + " (the loader skips it)");
        return;
    }
    if (forInnovation) {
        // Innovation options need a label and an icon, which collectTexts() and collectArt() ask
        // for. Goal requirements are not collected, and unknown types have returned before this.
        innovationOptions_.insert(option);
    }
}

// Records each innovation with its branch and prerequisites. The branches lead to the frames
// collectArt() asks for, and the prerequisites form the graph that checkInnovationCycles() walks.
void StoryChecker::readInnovations(const pugi::xml_node& section) {
    for (const pugi::xml_node& innovation : section.children("innovation")) {
        const std::string id = innovation.attribute("id").as_string();
        define(Kind::Innovation, id, *story_, innovation);
        const std::string branch = innovation.attribute("branch").as_string();
        if (branch.empty()) {
            fault(*story_, innovation, "innovation " + quoted(id) + " has no branch");
        } else {
            innovationBranches_.insert(branch);
        }
        const pugi::xml_node improvs = innovation.child("improvs");
        // Asking for the first <improv> covers both cases, a missing <improvs> and an empty one,
        // since an empty node has no children.
        if (!improvs.child("improv")) {
            fault(*story_, innovation, "innovation " + quoted(id) + " improves nothing");
        }
        for (const pugi::xml_node& improv : improvs.children("improv")) {
            readImprovement(improv);
        }
        const pugi::xml_node reqs = innovation.child("reqs");
        for (const pugi::xml_node& req : reqs.children("req")) {
            readRequirement(*story_, req, true);
        }
        const pugi::xml_node prereqs = innovation.child("prereqs");
        // A reference into the map, so the loop below adds straight to the stored list. Undefined
        // prerequisites go in too: they are reported as references, and the cycle walk passes over
        // them.
        std::vector<std::string>& before = innovationPrereqs_[id];
        for (const pugi::xml_node& pre : prereqs.children("pre")) {
            const std::string preId = pre.attribute("id").as_string();
            use(Kind::Innovation, preId, *story_, pre, "prerequisite of innovation " + id);
            before.push_back(preId);
        }
    }
}

// Decides whether the combination of type, activity and category has an effect, and what kinds its
// option and item must be. For example, a "cost" on "make" with category "resource", option
// "spear" and item "flint" requires a tool "spear" and a resource "flint". The other types take
// just a value, and "huntResistance" a herd as well.
void StoryChecker::readImprovement(const pugi::xml_node& improv) {
    const std::string type = improv.attribute("type").as_string();
    if (type == "cost" || type == "outcome") {
        const std::string activity = improv.attribute("activity").as_string();
        const std::string option = improv.attribute("option").as_string("all");
        const std::string category = improv.attribute("category").as_string("all");
        const std::string item = improv.attribute("item").as_string();
        ruleValue(*story_, improv);
        // What each activity and category changes (Improvement rules); anything else does nothing.
        Kind optionKind = Kind::Animal;
        Kind itemKind = Kind::Tool;
        bool effective = false;
        bool needsItem = false;
        if (type == "cost") {
            if (activity == "hunt" && (category == "tool" || category == "food")) {
                effective = true;
                needsItem = category == "tool";
            } else if (activity == "make" && (category == "resource" || category == "food")) {
                effective = true;
                optionKind = Kind::Tool;
                itemKind = Kind::Resource;
                needsItem = category == "resource";
            } else if (activity == "butcher" && category == "tool") {
                effective = true;
                needsItem = true;
            } else if (activity == "move") {
                effective = true;
                optionKind = Kind::Camp;
            } else if (activity == "innovate" && !category.empty() && category != "all") {
                effective = true;
                optionKind = Kind::Innovation;
                if (category != "food") {
                    needsItem = true;
                    static const std::map<std::string, Kind> byType = {
                        {"resource", Kind::Resource}, {"tool", Kind::Tool}, {"prey", Kind::Animal}};
                    const auto kind = byType.find(category);
                    // An unknown category takes back the `effective` set above, so it ends in the
                    // common "changes nothing" fault. needsItem may stay true, because that fault
                    // returns before it is used.
                    if (kind == byType.end()) {
                        effective = false;
                    } else {
                        itemKind = kind->second;
                    }
                }
            }
        } else {
            // Outcomes are food or resources, so the item is a resource for both activities. The
            // option is the animal that is butchered or the area that is gathered.
            if (activity == "butcher" && (category == "food" || category == "resource")) {
                effective = true;
                itemKind = Kind::Resource;
                needsItem = category == "resource";
            } else if (activity == "gather" && (category == "food" || category == "resource")) {
                effective = true;
                optionKind = Kind::Area;
                itemKind = Kind::Resource;
                needsItem = category == "resource";
            }
        }
        if (!effective) {
            fault(*story_, improv,
                  "improvement " + quoted(type) + " for activity " + quoted(activity) +
                      " and category " + quoted(category) + " changes nothing");
            return;
        }
        if (option != "all" && activity != "move") {
            use(optionKind, option, *story_, improv, type + " improvement option");
        }
        // Food needs no item. Where one is needed but absent, the empty name is noted all the same
        // and is later reported as, for instance, "cost improvement item names no tool".
        if (needsItem) {
            use(itemKind, item, *story_, improv, type + " improvement item");
        }
    } else if (type == "huntResistance") {
        const std::string herd = improv.attribute("herd").as_string();
        // There is no default here, unlike for the options above: an absent herd is an empty name,
        // which is reported as naming no animal. To mean all herds the file has to say "all".
        if (herd != "all") {
            use(Kind::Animal, herd, *story_, improv, "hunt resistance improvement");
        }
        number(*story_, improv, "value", 0.0f);
    } else if (type == "huntDistance" || type == "huntEfficiency") {
        number(*story_, improv, "value", 0.0f);
    } else if (type == "maxFood") {
        ruleValue(*story_, improv);
    } else {
        fault(*story_, improv,
              "unknown improvement type " + quoted(type) + " (the loader skips it)");
    }
}

void StoryChecker::readGoals(const pugi::xml_node& section) {
    if (!section || !section.child("goal")) {
        fault(*story_, section ? section : story_->root(), "story has no goals: it can never end");
        return;
    }
    // Counted before the main loop because the valid orders depend on the total. The local name
    // hides the member count() within this method. With three goals, orders 0 to 2 are accepted
    // and 3 is reported.
    int count = 0;
    for (const pugi::xml_node& goal : section.children("goal")) {
        (void)goal;
        ++count;
    }
    for (const pugi::xml_node& goal : section.children("goal")) {
        const std::string id = goal.attribute("id").as_string();
        define(Kind::Goal, id, *story_, goal);
        const int order = integer(*story_, goal, "order", 0);
        if (order < 0 || order >= count) {
            fault(*story_, goal,
                  "goal " + quoted(id) + " has order " + std::to_string(order) + ", outside 0 to " +
                      std::to_string(count - 1) + ": the loader drops it");
        }
        const pugi::xml_node reqs = goal.child("reqs");
        // A goal with an empty <reqs> is treated like one without it.
        if (!reqs.child("req")) {
            fault(*story_, goal,
                  "goal " + quoted(id) + " has no requirement: it is reached at once");
        }
        for (const pugi::xml_node& req : reqs.children("req")) {
            readRequirement(*story_, req, false);
        }
    }
}

// A story may do without events. events_ then stays empty, and the later checks test it before
// they use the event file.
void StoryChecker::readEvents(const pugi::xml_node& section) {
    if (!section) {
        return;
    }
    const int frequency = integer(*story_, section, "frequency", 0);
    if (frequency < 0 || frequency > 100) {
        fault(*story_, section, "event frequency is a chance in percent, 0 to 100");
    }
    const std::string fileId = section.attribute("file").as_string();
    const std::string name = "events/" + fileId + ".xml";
    events_ = std::make_unique<XmlFile>(assetsDir_ + "/" + name, name);
    if (!events_->ok()) {
        fault(*story_, section, "event file " + quoted(name) + " " + events_->error());
        // A broken file gets a second fault at the place where parsing failed. A missing one has
        // no such place and is reported only where the story names it.
        if (events_->exists()) {
            report_.add(name, events_->errorLine(), "event file " + events_->error());
        }
        // From here on the story is treated as having no events. Events that its goals require are
        // still reported as undefined.
        events_.reset();
        return;
    }
    const pugi::xml_node root = events_->root();
    // events_ stays set in this case, so checkEvents() also reports the file as having no events.
    if (std::string(root.name()) != "events") {
        fault(*events_, root, "root element must be <events>");
        return;
    }
    checkShape(*events_, root, "events");
    for (const pugi::xml_node& event : root.children("event")) {
        const std::string id = event.attribute("id").as_string();
        define(Kind::Event, id, *events_, event);
        const int cost = integer(*events_, event, "cost", 0);
        if (cost < -2 || cost > 2) {
            fault(*events_, event,
                  "event " + quoted(id) + " has cost " + std::to_string(cost) +
                      ": only -2 to 2 are drawn, it is never offered");
        }
        // Kept for checkEvents(), which can look for partners only when the whole file is read. An
        // absent canPair counts as true.
        eventInfos_.push_back(
            {id, cost, event.attribute("canPair").as_bool(true), events_->line(event)});
        if (!event.child("effect")) {
            fault(*events_, event, "event " + quoted(id) + " has no effect");
        }
        for (const pugi::xml_node& effect : event.children("effect")) {
            readEffect(effect, id);
        }
        for (const pugi::xml_node& prereq : event.children("prereq")) {
            const std::string type = prereq.attribute("type").as_string();
            const std::string preName = prereq.attribute("name").as_string();
            if (type == "goal") {
                use(Kind::Goal, preName, *events_, prereq, "goal prerequisite of event " + id);
            } else if (type == "event") {
                use(Kind::Event, preName, *events_, prereq, "event prerequisite of event " + id);
                // Reported here and left out of the graph, so that checkEventCycles() does not
                // report the same event again. Innovations have no such test: one that requires
                // itself is found by the cycle walk.
                if (preName == id) {
                    fault(*events_, prereq, "event " + quoted(id) + " requires itself");
                } else {
                    eventPrereqs_[id].push_back(preName);
                }
            } else {
                fault(*events_, prereq,
                      "unknown prerequisite type " + quoted(type) + " (the loader ignores it)");
            }
        }
    }
}

// Needs events_ to be loaded. Where an attribute is absent, the defaults differ in meaning: "all"
// widens the effect, while names such as "noCamp" or "noHerd" are passed on so that the missing
// attribute turns up as an undefined reference.
void StoryChecker::readEffect(const pugi::xml_node& effect, const std::string& eventId) {
    const XmlFile& file = *events_;
    const std::string type = effect.attribute("type").as_string();
    const std::string what = type + " effect of event " + eventId;
    if (type == "inventory") {
        const std::string itemType = effect.attribute("itemType").as_string();
        const std::string name = effect.attribute("name").as_string("all");
        ruleValue(file, effect);
        if (kInventoryTypes.count(itemType) == 0) {
            fault(file, effect, "inventory effect with unknown itemType " + quoted(itemType));
            return;
        }
        // "all" names nothing to look up, and food as a resource is built in. A tool called "food"
        // still goes through the checks below.
        if (name == "all" || (itemType == "resource" && name == "food")) {
            return;
        }
        const Kind kind = itemType == "resource" ? Kind::Resource
                          : itemType == "tool"   ? Kind::Tool
                                                 : Kind::Animal;
        use(kind, name, file, effect, what);
        // The effect never creates an entry: one the group does not start with may do nothing.
        const std::set<std::string>& start = itemType == "resource" ? initResources_
                                             : itemType == "tool"   ? initTools_
                                                                    : initPreys_;
        if (start.count(name) == 0) {
            fault(file, effect,
                  "inventory effect on " + quoted(name) +
                      ", which <init> does not list: it does nothing until the "
                      "group holds one");
        }
    } else if (type == "herd") {
        const std::string name = effect.attribute("name").as_string("all");
        ruleValue(file, effect);
        if (name != "all") {
            use(Kind::Animal, name, file, effect, what);
        }
    } else if (type == "area") {
        const std::string area = effect.attribute("area").as_string();
        const std::string resource = effect.attribute("resource").as_string();
        ruleValue(file, effect);
        use(Kind::Area, area, file, effect, what);
        // An area that is not in the table has been noted as a reference just above and is
        // reported there, so nothing is said about its yields.
        const auto yields = areaYields_.find(area);
        if (yields != areaYields_.end() && yields->second.count(resource) == 0) {
            fault(file, effect,
                  "area " + quoted(area) + " does not yield " + quoted(resource) +
                      ": the effect changes nothing");
        }
    } else if (type == "block") {
        const std::string camp = effect.attribute("camp").as_string("noCamp");
        const std::string block = effect.attribute("block").as_string("noBlock");
        use(Kind::Camp, camp, file, effect, what);
        use(Kind::Block, block, file, effect, what);
        // From here the block counts as used and needs texts and a picture, and the camp counts as
        // one that can be blocked, which satisfies "unblock" requirements on it.
        blocksUsed_.insert(block);
        eventBlockedCamps_.insert(camp);
    } else if (type == "herdMove") {
        const std::string herd = effect.attribute("herd").as_string("noHerd");
        const std::string from = effect.attribute("from").as_string("noFromCamp");
        const std::string to = effect.attribute("to").as_string("noToCamp");
        use(Kind::Animal, herd, file, effect, what);
        use(Kind::Camp, from, file, effect, what);
        use(Kind::Camp, to, file, effect, what);
        // Sources and targets share the form "camp/animal", for example "camp2/horse", so that
        // they can be compared directly. The comparison waits for checkReferences(), because a
        // later event may be the one that brings the herd to this camp.
        herdMoveSources_.push_back({from + "/" + herd, file.line(effect)});
        herdMoveTargets_.insert(to + "/" + herd);
    } else if (type == "moveCost") {
        const std::string camp = effect.attribute("camp").as_string("all");
        ruleValue(file, effect);
        if (camp != "all") {
            use(Kind::Camp, camp, file, effect, what);
        }
    } else if (type == "maxFood") {
        ruleValue(file, effect);
    } else {
        fault(file, effect, "unknown effect type " + quoted(type) + " (the loader skips it)");
    }
}

void StoryChecker::readScores(const pugi::xml_node& scores) {
    if (!scores) {
        fault(*story_, story_->root(), "story has no <scores>: every finished game earns D");
        return;
    }
    const int a = integer(*story_, scores, "A", 0);
    const int b = integer(*story_, scores, "B", 0);
    const int c = integer(*story_, scores, "C", 0);
    // Fewer migrations than A earn an A, so the thresholds must rise.
    if (a < 1 || b < a || c < b) {
        fault(*story_, scores,
              "score thresholds must satisfy 1 <= A <= B <= C (A " + std::to_string(a) + ", B " +
                  std::to_string(b) + ", C " + std::to_string(c) + ")");
    }
}

// ---------------------------------------------------------------------------------------------
// Cross checks

void StoryChecker::checkReferences() {
    for (const Reference& reference : references_) {
        // An empty name gets its own message, since "uses undefined" followed by empty quotes
        // would not tell that the attribute is missing.
        if (reference.id.empty()) {
            report_.add(reference.file->name(), reference.line,
                        reference.what + " names no " + kindName(reference.kind));
            continue;
        }
        if (!isDefined(reference.kind, reference.id)) {
            const std::string detail =
                reference.kind == Kind::Resource ? " (no area, animal or <init> provides it)" : "";
            report_.add(reference.file->name(), reference.line,
                        reference.what + " uses undefined " + kindName(reference.kind) + " " +
                            quoted(reference.id) + detail);
        }
    }
    // A camp named by an "unblock" requirement must be blocked by the file or by an event.
    for (const Reference& requirement : unblockRequirements_) {
        const std::string& camp = requirement.id;
        if (campBlocks_.count(camp) == 0 && eventBlockedCamps_.count(camp) == 0 &&
            isDefined(Kind::Camp, camp)) {
            report_.add(requirement.file->name(), requirement.line,
                        "unblock requirement on camp " + quoted(camp) +
                            ", which nothing ever blocks: it holds at once");
        }
    }
    for (const auto& source : herdMoveSources_) {
        // Undoes the joining done in readEffect by cutting at the first slash: "camp2/horse" gives
        // the camp "camp2" and the animal "horse".
        const size_t split = source.first.find('/');
        const std::string camp = source.first.substr(0, split);
        const std::string animal = source.first.substr(split + 1);
        const auto herds = campHerds_.find(camp);
        const bool inFile = herds != campHerds_.end() && herds->second.count(animal) > 0;
        // The herd may stand in the file or be brought by another event, and either is enough.
        // Sources are noted only while event effects are read, so events_ is set whenever this
        // loop has something to do.
        if (!inFile && herdMoveTargets_.count(source.first) == 0 && isDefined(Kind::Camp, camp)) {
            report_.add(events_->name(), source.second,
                        "herdMove from camp " + quoted(camp) + ", which has no herd of " +
                            quoted(animal) + ": it can never happen");
        }
    }
}

void StoryChecker::checkEvents() {
    if (!events_) {
        return;
    }
    // A pairable event is offered only with a partner of the same cost.
    for (const EventInfo& event : eventInfos_) {
        if (!event.canPair) {
            continue;
        }
        bool partner = false;
        for (const EventInfo& other : eventInfos_) {
            // Compared by id as well as cost, so that an event does not count as its own partner,
            // and neither does a duplicate of it. If one pairable event costs 2 and the others
            // cost 1, the one costing 2 is reported.
            partner =
                partner || (other.canPair && other.cost == event.cost && other.id != event.id);
        }
        if (!partner) {
            report_.add(events_->name(), event.line,
                        "event " + quoted(event.id) +
                            " can pair but no other pairable event has "
                            "cost " +
                            std::to_string(event.cost) + ": it is never offered");
        }
    }
    if (eventInfos_.empty()) {
        report_.add(events_->name(), events_->line(events_->root()), "event file has no events");
    }
}

void StoryChecker::checkInnovationCycles() {
    // A cycle makes its innovations unreachable.
    for (const std::string& id : cycleEntries(innovationPrereqs_)) {
        // The walk reports ids that were on its path, and those are keys of the prerequisite map,
        // filled by readInnovations right after define(). The subscript therefore finds a recorded
        // line.
        report_.add(story_->name(), defined_[Kind::Innovation][id],
                    "innovation " + quoted(id) + " depends on itself through its prerequisites");
    }
}

void StoryChecker::checkEventCycles() {
    // An event waits for its event prerequisites to have happened: around a cycle none can.
    if (!events_) {
        return;
    }
    // Cycles of two or more events arrive here: if e1 waits for e2 and e2 for e1, one fault is
    // added, on the event where the walk closes the circle.
    for (const std::string& id : cycleEntries(eventPrereqs_)) {
        report_.add(events_->name(), defined_[Kind::Event][id],
                    "event " + quoted(id) +
                        " depends on itself through its prerequisites: it can never happen");
    }
}

void StoryChecker::checkDeclarations() {
    // The game's reader skips a document type, so what it declares would mean one thing here
    // and nothing there; entity declarations are also how a small file expands into a huge one.
    for (const XmlFile* file : {story_.get(), events_.get()}) {
        if (file != nullptr && file->declarationLine() > 0) {
            report_.add(file->name(), file->declarationLine(),
                        "document type or entity declaration: story files declare none");
        }
    }
}

// Asks for a speaker for the activities that camps really offer, plus the two that do not depend
// on a camp. A character for an activity no camp offers is not a fault.
void StoryChecker::checkCharacters() {
    std::set<std::string> wanted = campActivities_;
    wanted.insert("mentor");
    wanted.insert("veyrupedia");
    for (const std::string& activity : wanted) {
        if (characterActivities_.count(activity) == 0) {
            fault(*story_,
                  story_->root().child("characters") ? story_->root().child("characters")
                                                     : story_->root(),
                  "no character speaks for " + quoted(activity));
        }
    }
    if (campActivities_.count("innovate") > 0 &&
        !story_->root().child("innovations").child("innovation")) {
        fault(*story_, story_->root(), "camps offer \"innovate\" but the story has no innovations");
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

void StoryChecker::collectTexts() {
    const XmlFile& file = *story_;
    const pugi::xml_node root = file.root();
    const int rootLine = file.line(root);
    // Titles, dates, narration, loading screen.
    needText("stories", storyId_, file, rootLine);
    needText("stories", storyId_ + "_date", file, rootLine);
    needText("stories", storyId_ + "_1", file, rootLine);
    needText("stories", storyId_ + "_finish_1", file, rootLine);
    needText("base", species_ + "_long", file, rootLine);
    if (storyId_ == "antecessor1") {
        // The prologue journey opens this story.
        needText("stories", "prologue1_1", file, rootLine);
        needText("stories", "prologue2_1", file, rootLine);
    }
    for (const auto& character : characterActivities_) {
        // The mentor has no line of this form, so its key is not asked for.
        if (character.first != "mentor") {
            needText("stories", character.first + "_1", file, character.second);
        }
    }
    for (const pugi::xml_node& camp : root.child("camps").children("camp")) {
        const std::string name = camp.attribute("name").as_string();
        const int line = file.line(camp);
        needText("stories", name, file, line);
        // The key for "camp2" carries the species: with species "antecessor" it is
        // "camp_camp2_antecessor", while a camp "camp5" has simply "camp_camp5".
        needText("stories", name == "camp2" ? "camp_camp2_" + species_ : "camp_" + name, file,
                 line);
        for (const pugi::xml_node& activity : camp.child("activities").children("activity")) {
            needText("base", activity.attribute("name").as_string(), file, file.line(activity));
        }
    }
    for (const std::string& block : blocksUsed_) {
        const auto found = defined_[Kind::Block].find(block);
        // A block that is used but not defined has no line of its own, so the root's is taken.
        // find() is used because a subscript would add the block to the defined ones.
        const int line = found == defined_[Kind::Block].end() ? rootLine : found->second;
        needText("stories", block, file, line);
        needText("stories", "block_" + block, file, line);
    }
    // Inventory names and encyclopedia descriptions.
    needText("base", "food", file, rootLine);
    // An animal "horse" needs "horse", "horse_descr" and "horse_plural"; a tool needs the first
    // two.
    for (Kind kind : {Kind::Tool, Kind::Animal}) {
        for (const auto& entry : defined_[kind]) {
            needText("base", entry.first, file, entry.second);
            needText("base", entry.first + "_descr", file, entry.second);
            if (kind == Kind::Animal) {
                needText("base", entry.first + "_plural", file, entry.second);
            }
        }
    }
    for (const std::string& resource : gainedResources_) {
        if (resource == "food") {
            continue;  // food is the food bar, not an inventory entry
        }
        needText("base", resource, file, rootLine);
        needText("base", resource + "_descr", file, rootLine);
    }
    // These are often tools or resources whose names were asked for above. The repeats do no harm,
    // since checkTexts() reports a missing key once per file.
    for (const std::string& option : innovationOptions_) {
        needText("base", option, file, rootLine);
    }
    for (const std::string& word : kHerdWords) {
        needText("base", word, file, rootLine);
    }
    if (storyId_ == "neanderthal2") {
        needText("base", "mightySerkos", file, rootLine);
    }
    for (const auto& innovation : defined_[Kind::Innovation]) {
        needText("innovations", innovation.first + "_name", file, innovation.second);
        needText("innovations", innovation.first + "_descr", file, innovation.second);
    }
    for (const auto& goal : defined_[Kind::Goal]) {
        needText("goals", goal.first, file, goal.second);
    }
    if (events_) {
        // Event texts are tied to the event file, where their lines belong, and not to the story
        // file used for the rest.
        for (const auto& event : defined_[Kind::Event]) {
            for (const char* suffix : {"_name", "_descr", "_effect"}) {
                needText("events", event.first + suffix, *events_, event.second);
            }
        }
    }
}

// Looks up each key in each language, so a key absent from two languages gives two faults.
void StoryChecker::checkTexts() {
    std::set<std::string> seen;
    for (const NeededText& text : neededTexts_) {
        for (const std::string& language : LanguageFiles::languages()) {
            const std::string file = LanguageFiles::fileName(text.dictionary, language);
            // The order of the two tests matters: a key is entered in `seen` only when it is
            // missing, and the first place that asked for it is the one reported. The file name is
            // part of the entry so that each language is counted separately.
            if (texts_.has(text.dictionary, language, text.key) ||
                !seen.insert(file + "\n" + text.key).second) {
                continue;
            }
            report_.add(text.file->name(), text.line,
                        "text key " + quoted(text.key) + " is missing in " + file);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Art

void StoryChecker::collectArt() {
    const XmlFile& file = *story_;
    const pugi::xml_node root = file.root();
    const int rootLine = file.line(root);
    const bool antecessor = species_ == "antecessor";
    for (const char* frame : {"skull_", "hunter1_", "map_"}) {
        needFrame(frame + species_ + ".png", file, rootLine);
    }
    needFrame("skull_" + species_ + "_background.png", file, rootLine);
    needImage("gui/sprites/huntingBackground_" + species_ + ".jpg", file, rootLine);
    needImage("gui/sprites/ending_" + storyId_ + ".jpg", file, rootLine);
    // Character pictures of the activity scenes.
    const std::map<std::string, std::string> characterFrames = {
        {"gather", "gather"},
        {"make", antecessor ? "make" : "make_zoom"},
        {"hunt", "hunt"},
        {"butcher", antecessor ? "butcher" : "butcher_zoom"},
        {"innovate", "innovate_zoom"}};
    for (const std::string& activity : campActivities_) {
        const auto character = characterFrames.find(activity);
        if (character != characterFrames.end()) {
            needFrame(character->second + "_" + species_ + ".png", file, rootLine);
        }
    }
    for (const pugi::xml_node& character : root.child("characters").children("character")) {
        const std::string portrait = character.attribute("portrait").as_string();
        // A missing portrait has been reported by readCharacters; without this test, a frame
        // called just ".png" would be asked for as well.
        if (!portrait.empty()) {
            needFrame(portrait + ".png", file, file.line(character));
        }
    }
    for (const pugi::xml_node& camp : root.child("camps").children("camp")) {
        const int line = file.line(camp);
        // One background name serves several species: the species is added to the file name here,
        // so the attribute must not contain it.
        needImage("gui/sprites/" + std::string(camp.attribute("background").as_string()) + "_" +
                      species_ + ".png",
                  file, line);
        for (const pugi::xml_node& activity : camp.child("activities").children("activity")) {
            const std::string spot = activity.attribute("name").as_string();
            needFrame(spot + "_" + species_ + ".png", file, file.line(activity));
            needFrame(spot + "_" + species_ + "_shadow.png", file, file.line(activity));
        }
    }
    for (const std::string& block : blocksUsed_) {
        // The three enemy blocks share the picture "block_enemy.png"; other blocks have one under
        // their own name.
        const bool enemy = block == "enemy1" || block == "enemy2" || block == "enemy3";
        needImage("gui/sprites/block_" + (enemy ? std::string("enemy") : block) + ".png", file,
                  rootLine);
    }
    needFrame("icon_food.png", file, rootLine);
    // Food may be in this set too, if an area or an animal lists it as a resource. Its icon is
    // then asked for twice, and checkArt() drops the repeat.
    for (const std::string& resource : gainedResources_) {
        needFrame("icon_" + resource + ".png", file, rootLine);
    }
    for (const std::string& option : innovationOptions_) {
        needFrame("icon_" + option + ".png", file, rootLine);
    }
    for (const auto& tool : defined_[Kind::Tool]) {
        // A tool needs two frames, an icon and one under its bare name. An animal below needs an
        // icon too, but its other picture is a separate file.
        needFrame("icon_" + tool.first + ".png", file, tool.second);
        needFrame(tool.first + ".png", file, tool.second);
    }
    for (const auto& animal : defined_[Kind::Animal]) {
        needFrame("icon_" + animal.first + ".png", file, animal.second);
        needImage("gui/sprites/" + animal.first + ".png", file, animal.second);
    }
    for (const auto& area : defined_[Kind::Area]) {
        needFrame(area.first + ".png", file, area.second);
    }
    for (const std::string& branch : innovationBranches_) {
        needFrame("innovation_" + branch + ".png", file, rootLine);
    }
}

void StoryChecker::checkArt() {
    std::set<std::string> seen;
    for (const NeededArt& art : neededArt_) {
        // Unlike in checkTexts(), the name is entered whether or not the art exists, so each name
        // is looked up once and the first place that asked for it gets the fault.
        if (!seen.insert(art.name).second) {
            continue;
        }
        if (art.image && !art_.hasImage(art.name)) {
            report_.add(art.file->name(), art.line, "image " + quoted(art.name) + " is missing");
        } else if (!art.image && !art_.hasFrame(art.name)) {
            report_.add(art.file->name(), art.line,
                        "sprite frame " + quoted(art.name) + " is in no atlas gui/*.plist");
        }
    }
}

}  // namespace Veyrun::lint
