// The one table of the story format: every element of a story file and of its event file, with
// its attributes, what the loader reads when one is absent, and the typed variants of <effect>,
// <req> and <improv>. The story loader reads attributes through it, veyrun-lint checks files
// against it and the authors' page (tools/veyrun-lint/STORY_FORMAT.md) is written from it.
//
// Data only, header only: the lint reads it without linking any game code.
//
//   const StoryFormat::Element* camp = StoryFormat::findElement("story/camps/camp");
//   const StoryFormat::Attribute* snow = camp->find("canSnow");   // Boolean, fallback "true"
//   const StoryFormat::Variant* cost = StoryFormat::findVariant(StoryFormat::Family::Effect,
//                                                               "moveCost");
//
// A new effect type is one row in variants() plus its class and the line in the loader that
// builds it (the loader's tests fail for a row without one).
#pragma once

#include <cstring>  // Required for: std::strcmp
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace Veyrun::StoryFormat {

// How the loader reads an attribute's text.
enum class Kind { Text, Integer, Number, Boolean };

// The elements whose "type" attribute picks one of several sets of attributes.
enum class Family { None, Effect, Requirement, Improvement };

// One attribute as plain pointers to string literals: nothing is owned, and copying a row copies
// only the pointers, which stay valid for the whole run. The tables fill the fields by position,
// so a changed field order would silently swap texts such as fallback and meaning, which have the
// same type.
struct Attribute {
    // Compared character by character and case by case, so "cansnow" does not find "canSnow".
    // Within one list the first row with a name wins, which makes a second one unreachable through
    // find.
    const char* name;
    // Describes the conversion but does not enforce it: StoryAttributes converts by the getter
    // that is called. The getter and this kind must therefore be kept in step, or a Number such as
    // the "acceleration" of an animal would lose its fraction when read with integer.
    Kind kind;
    // Kept as text for every kind and converted at each read: "50" for "maxVelocity" becomes 50.0
    // through strtof, and "true" for "canSnow" becomes true through strcmp. It must not be null,
    // as those functions need a real string. A Boolean fallback has to be spelled exactly "true"
    // to count as true; "1" or "yes" would read as false.
    const char* fallback;  // what the loader reads when the attribute is absent
    // Prose for people. No lookup in this header compares it, so it can be reworded without
    // changing which row is found.
    const char* meaning;
};

// One element of the format. The table is flat: the tree exists only in the paths, and name and
// parent recover it from the text. Like Attribute, a row is filled by position and refers to
// string literals, but it owns its vector of attributes.
struct Element {
    // The full path is the key because a bare name is ambiguous: "tool" occurs below hunt,
    // butcher, blocks, tools and others, with its own description each time. The two files also
    // stay apart this way, since "story/events" is an element of the story file while "events" is
    // the root of the event file.
    const char* path;  // from the root of its file, e.g. "story/camps/camp"
    // For a value other than None the attribute list of the row is left empty. A reader then takes
    // the "type" text from the node, asks findVariant for the row of this family, and builds its
    // StoryAttributes from that variant instead of from the path.
    Family family;     // its attributes come from the variant its "type" names
    // StoryAttributes keeps a pointer to this vector rather than a copy, so it must neither move
    // nor change while a reader exists. The constant static table below gives that guarantee.
    std::vector<Attribute> attributes;
    const char* meaning;
    // Written as a raw string so that the XML quotes need no escaping; the text ends at the first
    // closing bracket followed by a quote, so an example cannot contain that pair. Examples may be
    // shortened with "..." or show just an opening tag, as for "story/animals/animal", so they are
    // not necessarily well-formed XML by themselves.
    const char* example;

    // The last part of the path: the element's own name.
    std::string name() const {
        const std::string all = path;
        // For "story/camps/camp" the last slash is at index 11, so the text from 12 on is "camp".
        // A root such as "story" has no slash: rfind returns npos, adding 1 wraps it to 0, and the
        // whole path is returned without a separate case.
        return all.substr(all.rfind('/') + 1);
    }
    // Gives the path of the enclosing element, in the same form findElement takes, so the two can
    // be combined to climb the tree one level at a time. A root has no enclosing element, which a
    // loop that climbs must use as its end.
    std::string parent() const {
        const std::string all = path;
        const size_t slash = all.rfind('/');
        // "story/camps/camp" is cut to its first 11 characters, "story/camps". The case without a
        // slash has to be caught first: substr(0, npos) would return the whole text, and "story"
        // would appear to be its own parent.
        return slash == std::string::npos ? "" : all.substr(0, slash);
    }
    // Looks the name up in this row only, by a linear search that suits such short lists. On a
    // typed element the list is empty and the answer is always nullptr; its attributes are found
    // through Variant::find. The pointer returned leads into this element's vector, so it is valid
    // only as long as the element is. The argument must be a non-null, terminated string.
    const Attribute* find(const char* attribute) const {
        for (const Attribute& candidate : attributes) {
            // strcmp is needed because both sides are char pointers; == would compare addresses,
            // and equal texts from different places could fail to match.
            if (std::strcmp(candidate.name, attribute) == 0) {
                return &candidate;
            }
        }
        // A null pointer keeps an unknown attribute distinct from a known one that merely has no
        // useful fallback.
        return nullptr;
    }
};

// The attributes one "type" value brings with it. The key is the pair of family and type, because
// a type alone is not unique: "maxFood" is both an effect and an improvement, in separate rows
// with separate meanings.
struct Variant {
    // No row of the table uses None, so a search for that family finds nothing whatever the type
    // is.
    Family family;
    // Has to equal the text in the file exactly, including case: "movecost" would not select
    // "moveCost".
    const char* type;                   // the value of the "type" attribute
    // Since "type" is left out here, StoryAttributes::row supplies a text row for it after
    // searching this list. A reader built on a variant can thus still ask for "type" without every
    // row having to repeat it.
    std::vector<Attribute> attributes;  // besides "type"
    const char* meaning;
    const char* example;

    // Works like Element::find on the attributes of one variant. Asking for "type" gives nullptr
    // although every typed element carries that attribute, so a caller that checks the names found
    // in a file must accept "type" separately. In "moveCost", for example, "camp" and "value" are
    // found and "herd" is not.
    const Attribute* find(const char* attribute) const {
        for (const Attribute& candidate : attributes) {
            // The first match ends the search, so the order of the attributes matters only if a
            // name were listed twice.
            if (std::strcmp(candidate.name, attribute) == 0) {
                return &candidate;
            }
        }
        // Reached when the whole list was searched, and at once for a variant with no attributes.
        return nullptr;
    }
};

// The elements of both files, each after its parent, in the order authors meet them.
inline const std::vector<Element>& elements() {
    using K = Kind;
    // Built on the first call, which C++ makes safe even when several threads arrive together, and
    // kept until the program ends. Because the function is inline, every source file that includes
    // this header shares the one table. Building it on demand also lets it be used while other
    // static objects are still being set up. A new element needs its full path, a row for its
    // parent, and either its own attributes or a family whose variants supply them.
    static const std::vector<Element> table = {
        // The story file, "stories/" + id + ".xml".
        {"story",
         Family::None,
         {{"id", K::Text, "",
           "the story's id; saves and text keys use it, so it must equal the "
           "file name"},
          {"species", K::Text, "",
           "the species of the group; camp pictures and activity spots "
           "are drawn per species"}},
         "The root of a story file.",
         R"(<story id="antecessor1" species="antecessor"> ... </story>)"},
        {"story/characters",
         Family::None,
         {},
         "The characters who speak for the activities.",
         R"(<characters><character activity="hunt" name="Cai" voice="arin" portrait="portrait_cai"/></characters>)"},
        {"story/characters/character",
         Family::None,
         {{"activity", K::Text, "", "the activity the character speaks for, or \"mentor\""},
          {"name", K::Text, "", "the character's name"},
          {"voice", K::Text, "", "the voice lines' name"},
          {"register", K::Text, "",
           "the voice's register, \"high\" (a woman's) or \"low\" (a man's), read by the sound "
           "generator; characters sharing a voice share it"},
          {"portrait", K::Text, "",
           "the portrait's sprite name; without one the character is "
           "not shown"}},
         "One character.",
         R"(<character activity="mentor" name="Ama" voice="tesna" portrait="portrait_ama"/>)"},
        {"story/events",
         Family::None,
         {{"frequency", K::Integer, "0",
           "the chance in percent that an event comes after the "
           "group acted"},
          {"file", K::Text, "", "the event file, \"events/\" + file + \".xml\""}},
         "Where the story's events are and how often they come.",
         R"(<events frequency="35" file="antecessor1"/>)"},
        {"story/innovations",
         Family::None,
         {},
         "The innovations the group can develop.",
         R"(<innovations><innovation id="fire" branch="hearth"> ... </innovation></innovations>)"},
        {"story/innovations/innovation",
         Family::None,
         {{"id", K::Text, "", "the innovation's id"},
          {"branch", K::Text, "", "the branch of the innovation tree it belongs to"}},
         "One innovation: what it improves, what it takes and what must come before it.",
         R"(<innovation id="torch" branch="hearth"><improvs>...</improvs><reqs>...</reqs><prereqs>...</prereqs></innovation>)"},
        {"story/innovations/innovation/improvs",
         Family::None,
         {},
         "The improvements the innovation applies, in order.",
         R"(<improvs><improv type="maxFood" value="2"/></improvs>)"},
        {"story/innovations/innovation/improvs/improv",
         Family::Improvement,
         {},
         "One improvement; its type picks its attributes (see the improvement types).",
         R"(<improv type="huntDistance" value="1.5"/>)"},
        {"story/innovations/innovation/reqs",
         Family::None,
         {},
         "What developing the innovation takes; it is consumed when developed.",
         R"(<reqs><req type="resource" option="wood" value="3"/></reqs>)"},
        {"story/innovations/innovation/reqs/req",
         Family::Requirement,
         {},
         "One requirement; its type picks its attributes (see the requirement types).",
         R"(<req type="resource" option="wood" value="3"/>)"},
        {"story/innovations/innovation/prereqs",
         Family::None,
         {},
         "The innovations that must be developed first.",
         R"(<prereqs><pre id="fire"/></prereqs>)"},
        {"story/innovations/innovation/prereqs/pre",
         Family::None,
         {{"id", K::Text, "", "an innovation id"}},
         "One innovation that must come first.",
         R"(<pre id="fire"/>)"},
        {"story/animals",
         Family::None,
         {},
         "The animals of the story.",
         R"(<animals><animal name="deer"> ... </animal></animals>)"},
        {"story/animals/animal",
         Family::None,
         {{"name", K::Text, "", "the animal's id"},
          {"maxVelocity", K::Number, "50", "its top speed on the hunting ground"},
          {"acceleration", K::Number, "1", "how fast it reaches that speed"},
          {"resistance", K::Number, "1", "how much hunting it takes to bring down"},
          {"anchorY", K::Number, "1", "the vertical anchor of its sprite"}},
         "One animal: what butchering it yields, what hunting and butchering it take.",
         R"(<animal name="deer" maxVelocity="60" acceleration="1.2" resistance="1" anchorY="0.85">)"},
        {"story/animals/animal/resources",
         Family::None,
         {},
         "What butchering one animal with tools yields.",
         R"(<resources><resource name="food" value="6"/><resource name="bone" value="2"/></resources>)"},
        {"story/animals/animal/resources/resource",
         Family::None,
         {{"name", K::Text, "", "a resource id, or \"food\""},
          {"value", K::Integer, "0", "how many"}},
         "One yield of butchering.",
         R"(<resource name="hide" value="2"/>)"},
        {"story/animals/animal/hunt",
         Family::None,
         {},
         "What each hunter takes along.",
         R"(<hunt><food value="1"/><tool name="spear" value="1"/></hunt>)"},
        {"story/animals/animal/hunt/food",
         Family::None,
         {{"value", K::Integer, "0", "food per hunter"}},
         "The food each hunter costs.",
         R"(<food value="1"/>)"},
        {"story/animals/animal/hunt/tool",
         Family::None,
         {{"name", K::Text, "", "a tool id"}, {"value", K::Integer, "0", "tools per hunter"}},
         "A tool each hunter spends.",
         R"(<tool name="spear" value="1"/>)"},
        {"story/animals/animal/butcher",
         Family::None,
         {},
         "The tools butchering with tools spends.",
         R"(<butcher><tool name="scraper" value="1"/></butcher>)"},
        {"story/animals/animal/butcher/tool",
         Family::None,
         {{"name", K::Text, "", "a tool id"}, {"value", K::Integer, "0", "how many"}},
         "One tool butchering spends.",
         R"(<tool name="scraper" value="1"/>)"},
        {"story/areas",
         Family::None,
         {},
         "The gathering areas.",
         R"(<areas><area name="field"> ... </area></areas>)"},
        {"story/areas/area",
         Family::None,
         {{"name", K::Text, "", "the area's id"}},
         "One gathering area: what gathering there costs and yields.",
         R"(<area name="field"><reqs><food value="1"/></reqs><resources><resource name="wood" value="2"/></resources></area>)"},
        {"story/areas/area/reqs",
         Family::None,
         {},
         "What gathering there costs.",
         R"(<reqs><food value="1"/><tool name="basket" value="1"/></reqs>)"},
        {"story/areas/area/reqs/food",
         Family::None,
         {{"value", K::Integer, "0", "the food it costs"}},
         "The food gathering costs.",
         R"(<food value="1"/>)"},
        {"story/areas/area/reqs/tool",
         Family::None,
         {{"name", K::Text, "", "a tool id"}, {"value", K::Integer, "0", "how many"}},
         "A tool gathering needs and spends.",
         R"(<tool name="basket" value="1"/>)"},
        {"story/areas/area/resources",
         Family::None,
         {},
         "What gathering there yields.",
         R"(<resources><resource name="wood" value="2"/></resources>)"},
        {"story/areas/area/resources/resource",
         Family::None,
         {{"name", K::Text, "", "a resource id, or \"food\""},
          {"value", K::Integer, "0", "how many"}},
         "One yield of gathering.",
         R"(<resource name="food" value="3"/>)"},
        {"story/blocks",
         Family::None,
         {},
         "The obstacles that can close the way to a camp.",
         R"(<blocks><block name="rocks"> ... </block></blocks>)"},
        {"story/blocks/block",
         Family::None,
         {{"name", K::Text, "", "the block's id"}},
         "One block: what clearing it costs.",
         R"(<block name="bear"><food value="2"/><tool name="spear" value="2"/><prey name="deer" value="1"/></block>)"},
        {"story/blocks/block/food",
         Family::None,
         {{"value", K::Integer, "0", "the food clearing costs"}},
         "The food clearing costs.",
         R"(<food value="2"/>)"},
        {"story/blocks/block/tool",
         Family::None,
         {{"name", K::Text, "", "a tool id"}, {"value", K::Integer, "0", "how many"}},
         "A tool clearing needs and spends.",
         R"(<tool name="spear" value="2"/>)"},
        {"story/blocks/block/prey",
         Family::None,
         {{"name", K::Text, "", "an animal id"}, {"value", K::Integer, "0", "how many"}},
         "Hunted animals clearing spends (they are not checked beforehand).",
         R"(<prey name="deer" value="1"/>)"},
        {"story/tools",
         Family::None,
         {},
         "The tools the group can make.",
         R"(<tools><tool name="spear"> ... </tool></tools>)"},
        {"story/tools/tool",
         Family::None,
         {{"name", K::Text, "", "the tool's id"}},
         "One tool: what making it costs.",
         R"(<tool name="spear"><resources><resource name="wood" value="2"/></resources></tool>)"},
        {"story/tools/tool/resources",
         Family::None,
         {},
         "What making one costs.",
         R"(<resources><resource name="wood" value="2"/><resource name="flint" value="1"/></resources>)"},
        {"story/tools/tool/resources/resource",
         Family::None,
         {{"name", K::Text, "", "a resource id, or \"food\""},
          {"value", K::Integer, "0", "how many"}},
         "One cost of making the tool.",
         R"(<resource name="flint" value="1"/>)"},
        {"story/camps",
         Family::None,
         {},
         "The camps, in the order of the move map.",
         R"(<camps><camp name="home" ...> ... </camp></camps>)"},
        {"story/camps/camp",
         Family::None,
         {{"name", K::Text, "", "the camp's id"},
          {"x", K::Number, "0", "its place on the move map, a fraction of the width"},
          {"y", K::Number, "0", "its place on the move map, a fraction of the height"},
          {"foodReq", K::Integer, "0", "the food moving there costs"},
          {"background", K::Text, "",
           "its landscape picture, \"gui/sprites/\" + background + "
           "\"_\" + species + \".png\""},
          {"canSnow", K::Boolean, "true", "whether it may snow there"},
          {"canRain", K::Boolean, "true", "whether it may rain there"},
          {"block", K::Text, "", "a block id that closes the way there at the start"}},
         "One camp: its spots, herds and gathering areas.",
         R"(<camp name="hill" x="0.6" y="0.25" foodReq="2" background="river" canSnow="false" block="rocks">)"},
        {"story/camps/camp/activities",
         Family::None,
         {},
         "The activity spots of the camp screen.",
         R"(<activities><activity name="gather" x="0.18" y="0.3" scale="0"/></activities>)"},
        {"story/camps/camp/activities/activity",
         Family::None,
         {{"name", K::Text, "", "gather, make, hunt, butcher, innovate or move"},
          {"x", K::Number, "0", "its place, a fraction of the screen width"},
          {"y", K::Number, "0", "its place, a fraction of the screen height"},
          {"scale", K::Number, "0", "its scale; 0 derives it from y (lower is nearer)"}},
         "One activity spot.",
         R"(<activity name="hunt" x="0.82" y="0.26" scale="0"/>)"},
        {"story/camps/camp/herds",
         Family::None,
         {},
         "The herds that live around the camp.",
         R"(<herds><herd name="deer" number="4"/></herds>)"},
        {"story/camps/camp/herds/herd",
         Family::None,
         {{"name", K::Text, "", "an animal id"}, {"number", K::Integer, "0", "the herd's size"}},
         "One herd.",
         R"(<herd name="horse" number="3"/>)"},
        {"story/camps/camp/areas",
         Family::None,
         {},
         "The gathering areas of the camp.",
         R"(<areas><area name="field"/></areas>)"},
        {"story/camps/camp/areas/area",
         Family::None,
         {{"name", K::Text, "", "an area id"}},
         "One gathering area of the camp.",
         R"(<area name="pineWood"/>)"},
        {"story/goals",
         Family::None,
         {},
         "The chain of goals; the last one ends the story.",
         R"(<goals><goal id="g_fire" order="0"> ... </goal></goals>)"},
        {"story/goals/goal",
         Family::None,
         {{"id", K::Text, "", "the goal's id"},
          {"order", K::Integer, "0",
           "its place in the chain, 0 first; an order below 0 or not "
           "below the number of goals drops the goal"}},
         "One goal: reached when all its requirements hold.",
         R"(<goal id="g_hill" order="1"><reqs><req type="move" option="hill"/></reqs></goal>)"},
        {"story/goals/goal/reqs",
         Family::None,
         {},
         "What reaching the goal takes; goals never consume it.",
         R"(<reqs><req type="tool" option="spear" value="3"/></reqs>)"},
        {"story/goals/goal/reqs/req",
         Family::Requirement,
         {},
         "One requirement; its type picks its attributes (see the requirement types).",
         R"(<req type="innovation" option="fire"/>)"},
        {"story/scores",
         Family::None,
         {{"A", K::Integer, "0", "fewer migrations than this earn A"},
          {"B", K::Integer, "0", "fewer migrations than this earn B"},
          {"C", K::Integer, "0", "fewer migrations than this earn C; any other finish earns D"}},
         "The grade thresholds.",
         R"(<scores A="3" B="5" C="7"/>)"},
        {"story/init",
         Family::None,
         {{"maxFood", K::Integer, "0", "the food limit"},
          {"food", K::Integer, "0", "the food at the start"},
          {"distHunting", K::Number, "0", "the hunting distance (0.05 in the shipped stories)"},
          {"effectHunter", K::Number, "0", "the hunters' effect (0.85 in the shipped stories)"},
          {"camp", K::Text, "", "the camp the story starts in"}},
         "The group at the start.",
         R"(<init maxFood="12" food="10" distHunting="0.05" effectHunter="0.85" camp="home">)"},
        {"story/init/resources",
         Family::None,
         {},
         "The resources held at the start.",
         R"(<resources><resource name="wood" value="2"/></resources>)"},
        {"story/init/resources/resource",
         Family::None,
         {{"name", K::Text, "", "a resource id"}, {"value", K::Integer, "0", "how many"}},
         "One resource held; an entry of 0 still makes the resource known to events.",
         R"(<resource name="bone" value="0"/>)"},
        {"story/init/tools",
         Family::None,
         {},
         "The tools held at the start.",
         R"(<tools><tool name="spear" value="1"/></tools>)"},
        {"story/init/tools/tool",
         Family::None,
         {{"name", K::Text, "", "a tool id"}, {"value", K::Integer, "0", "how many"}},
         "One tool held.",
         R"(<tool name="scraper" value="1"/>)"},
        {"story/init/preys",
         Family::None,
         {},
         "The hunted animals held at the start.",
         R"(<preys><prey name="deer" value="0"/></preys>)"},
        {"story/init/preys/prey",
         Family::None,
         {{"name", K::Text, "", "an animal id"}, {"value", K::Integer, "0", "how many"}},
         "One hunted animal held.",
         R"(<prey name="deer" value="0"/>)"},

        // The event file, "events/" + file + ".xml".
        {"events",
         Family::None,
         {},
         "The root of an event file.",
         R"(<events><event id="wolves" cost="-1"> ... </event></events>)"},
        {"events/event",
         Family::None,
         {{"id", K::Text, "", "the event's id; also the stem of its text keys"},
          {"category", K::Text, "", "a word kept with the event; no rule depends on it"},
          {"cost", K::Integer, "0", "its weight, -2 to 2; other costs are never drawn"},
          {"canPair", K::Boolean, "true",
           "whether it is offered together with another event of "
           "the same cost (without a partner it never comes)"},
          {"unique", K::Boolean, "false", "whether it leaves the pool once taken"}},
         "One event: what it changes and what must have happened first.",
         R"(<event id="herdLeaves" cost="-2" canPair="false" unique="true"> ... </event>)"},
        {"events/event/effect",
         Family::Effect,
         {},
         "One effect; its type picks its attributes (see the effect types).",
         R"(<effect type="herd" name="deer" value="-2"/>)"},
        {"events/event/prereq",
         Family::None,
         {{"type", K::Text, "", "\"goal\" (achieved) or \"event\" (happened)"},
          {"name", K::Text, "", "the goal or event id"}},
         "Something that must have happened before the event can come.",
         R"(<prereq type="goal" name="g_fire"/>)"},
    };
    // Returned by reference on purpose: findElement hands out addresses of these rows and
    // StoryAttributes keeps one of a row's attribute list. Callers that copy the vector get rows
    // with a shorter life than those addresses.
    return table;
}

// The typed variants, by family.
inline const std::vector<Variant>& variants() {
    using K = Kind;
    // Shares the lifetime rules of the element table. The grouping by family is only for readers,
    // as findVariant tests the family of each row. Fallbacks such as "all" or "noCamp" are
    // ordinary text to this table: an effect of type "herd" without a "name" simply reads "all",
    // and giving that word its meaning is left to whoever reads it. A pair of family and type must
    // occur once, since a later duplicate would never be found.
    static const std::vector<Variant> table = {
        // Effects of events.
        {Family::Effect,
         "inventory",
         {{"itemType", K::Text, "", "\"resource\", \"tool\" or \"prey\""},
          {"name", K::Text, "all", "an id of that category, \"all\", or \"food\" for resources"},
          {"value", K::Integer, "0", "the change of every matching entry the group holds"}},
         "Changes what the group holds; entries it does not hold are never created.",
         R"(<effect type="inventory" itemType="resource" name="food" value="-3"/>)"},
        {Family::Effect,
         "herd",
         {{"name", K::Text, "all", "an animal id, or \"all\""},
          {"value", K::Integer, "0", "the change of every matching herd of every camp"}},
         "Changes the herds.",
         R"(<effect type="herd" name="deer" value="-2"/>)"},
        {Family::Effect,
         "area",
         {{"area", K::Text, "", "an area id"},
          {"resource", K::Text, "", "a resource the area already yields"},
          {"value", K::Integer, "0", "the change of that yield"}},
         "Changes what gathering in an area yields.",
         R"(<effect type="area" area="field" resource="wood" value="1"/>)"},
        {Family::Effect,
         "block",
         {{"camp", K::Text, "noCamp", "a camp id (not the current camp)"},
          {"block", K::Text, "noBlock", "a block id"}},
         "Closes the way to a camp.",
         R"(<effect type="block" camp="hill" block="rocks"/>)"},
        {Family::Effect,
         "herdMove",
         {{"herd", K::Text, "noHerd", "an animal id"},
          {"from", K::Text, "noFromCamp", "the camp the herd leaves"},
          {"to", K::Text, "noToCamp", "the camp it goes to; without one the animals are lost"}},
         "Moves a herd from one camp to another.",
         R"(<effect type="herdMove" herd="deer" from="home" to="hill"/>)"},
        {Family::Effect,
         "moveCost",
         {{"camp", K::Text, "all", "a camp id, or \"all\""},
          {"value", K::Integer, "0", "the change of the food moving there costs"}},
         "Changes the food moving to a camp costs.",
         R"(<effect type="moveCost" camp="all" value="1"/>)"},
        {Family::Effect,
         "maxFood",
         {{"value", K::Integer, "0", "the change of the food limit; a cut must leave it above 6"}},
         "Changes the food limit.",
         R"(<effect type="maxFood" value="-2"/>)"},

        // Requirements of goals and innovations.
        {Family::Requirement,
         "resource",
         {{"option", K::Text, "", "a resource id, or \"food\""},
          {"value", K::Integer, "0", "how many (at least, unless exact)"},
          {"exact", K::Boolean, "false", "whether exactly that many are needed"}},
         "Holding resources (or food).",
         R"(<req type="resource" option="wood" value="3"/>)"},
        {Family::Requirement,
         "tool",
         {{"option", K::Text, "", "a tool id"},
          {"value", K::Integer, "0", "how many (at least, unless exact)"},
          {"exact", K::Boolean, "false", "whether exactly that many are needed"}},
         "Holding tools.",
         R"(<req type="tool" option="spear" value="3"/>)"},
        {Family::Requirement,
         "prey",
         {{"option", K::Text, "", "an animal id"},
          {"value", K::Integer, "0", "how many (at least, unless exact)"},
          {"exact", K::Boolean, "false", "whether exactly that many are needed"}},
         "Holding hunted animals.",
         R"(<req type="prey" option="mammoth" value="1"/>)"},
        {Family::Requirement,
         "innovation",
         {{"option", K::Text, "", "an innovation id"}},
         "Having developed an innovation.",
         R"(<req type="innovation" option="fire"/>)"},
        {Family::Requirement,
         "move",
         {{"option", K::Text, "", "a camp id"}},
         "Living at a camp.",
         R"(<req type="move" option="hill"/>)"},
        {Family::Requirement,
         "unblock",
         {{"option", K::Text, "", "a camp id"}},
         "The way to a camp being open.",
         R"(<req type="unblock" option="hill"/>)"},
        {Family::Requirement,
         "event",
         {{"option", K::Text, "", "an event id"}},
         "An event having happened.",
         R"(<req type="event" option="wolves"/>)"},

        // Improvements of innovations.
        {Family::Improvement,
         "cost",
         {{"activity", K::Text, "", "hunt, make, butcher, move or innovate"},
          {"option", K::Text, "all", "what is cheaper: an animal, tool, innovation id, or \"all\""},
          {"category", K::Text, "all", "which cost: \"food\", \"tool\", \"resource\" or \"prey\""},
          {"item", K::Text, "", "the tool or resource id, for those categories"},
          {"value", K::Integer, "0",
           "how much less it costs (never below 0, except for "
           "innovations)"}},
         "Lowers a cost of an activity.",
         R"(<improv type="cost" activity="hunt" option="all" category="tool" item="spear" value="1"/>)"},
        {Family::Improvement,
         "outcome",
         {{"activity", K::Text, "", "butcher or gather"},
          {"option", K::Text, "all", "an animal or area id, or \"all\""},
          {"category", K::Text, "all", "\"food\" or \"resource\""},
          {"item", K::Text, "", "the resource id, for \"resource\""},
          {"value", K::Integer, "0", "how much more it yields"}},
         "Raises a yield of an activity.",
         R"(<improv type="outcome" activity="butcher" option="all" category="food" value="2"/>)"},
        {Family::Improvement,
         "huntResistance",
         {{"herd", K::Text, "", "an animal id, or \"all\""},
          {"value", K::Number, "0", "the percentage by which its resistance drops"}},
         "Makes an animal easier to bring down.",
         R"(<improv type="huntResistance" herd="mammoth" value="25"/>)"},
        {Family::Improvement,
         "huntDistance",
         {{"value", K::Number, "0", "the hunting distance is multiplied by it"}},
         "Changes the hunting distance.",
         R"(<improv type="huntDistance" value="1.5"/>)"},
        {Family::Improvement,
         "huntEfficiency",
         {{"value", K::Number, "0", "the hunters' effect is divided by 1 + value"}},
         "Changes the hunters' effect on the hunting ground.",
         R"(<improv type="huntEfficiency" value="0.25"/>)"},
        {Family::Improvement,
         "maxFood",
         {{"value", K::Integer, "0", "the change of the food limit"}},
         "Changes the food limit.",
         R"(<improv type="maxFood" value="3"/>)"},
    };
    // The reference keeps the row addresses given out by findVariant valid for the rest of the
    // run.
    return table;
}

// nullptr for a path the format does not have.
inline const Element* findElement(const std::string& path) {
    // Searches from the top and compares complete paths, so the argument must start at the root of
    // its file and have no slash at either end: "story/camps/camp" is found, while "camp" and
    // "/story/camps/camp" are not. StoryAttributes runs this search once per reader built from a
    // path, not once per attribute.
    for (const Element& element : elements()) {
        // A std::string on the left makes this a comparison of contents, although the row holds a
        // char pointer.
        if (path == element.path) {
            // The loop variable is a reference, so this is the address of the row inside the
            // static table. Looping by value would return the address of a copy that is gone when
            // the function ends.
            return &element;
        }
    }
    // Callers must test for this before using the result; attributesOf, for one, asserts and then
    // falls back to an empty list.
    return nullptr;
}

// nullptr for a type the family does not have (the loader skips such an element).
inline const Variant* findVariant(Family family, const std::string& type) {
    // Both parts of the key must match in the same row. For Improvement and "maxFood" the search
    // passes the effect of that name, because its family differs, and stops at the improvement at
    // the end of the table. For Requirement and "maxFood" no row fits.
    for (const Variant& variant : variants()) {
        if (variant.family == family && type == variant.type) {
            return &variant;
        }
    }
    // The result has to be checked before it is dereferenced for the StoryAttributes constructor,
    // which takes a reference and cannot represent a missing variant.
    return nullptr;
}

// "effect", "requirement", "improvement".
inline const char* familyName(Family family) {
    // There is no default case, so compilers that warn about unhandled enumerators can point here
    // when a family is added. The results are string literals: the caller must not free them and
    // may keep them.
    switch (family) {
        case Family::Effect:
            return "effect";
        case Family::Requirement:
            return "requirement";
        case Family::Improvement:
            return "improvement";
        // None is listed although it has no word of its own, which keeps the switch complete; it
        // leaves through the common return below.
        case Family::None:
            break;
    }
    // Also catches a value cast to Family that matches no enumerator. Without a return here such a
    // call would run off the end of the function, which is undefined behaviour.
    return "";
}

}  // namespace Veyrun::StoryFormat
