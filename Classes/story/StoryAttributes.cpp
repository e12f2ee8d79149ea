/*
 * Reads typed values from an XML node, taking fallbacks from a format row. The constructor picks
 * the attribute list, by element path or from a variant; each getter then finds its row by name
 * and converts the fallback text only to the type asked for. The caller chooses that type, as the
 * row's kind is not consulted.
 */
#include "Classes/story/StoryAttributes.h"

#include <algorithm>  // Required for: std::max
#include <cassert>    // Required for: assert, the loader naming an attribute the table lacks
#include <cstdlib>    // Required for: std::strtol, std::strtof
#include <cstring>    // Required for: std::strcmp

#include "Classes/model/Saturating.h"

namespace Veyrun {

namespace {

const std::vector<StoryFormat::Attribute> kNoAttributes;

const std::vector<StoryFormat::Attribute>* attributesOf(const std::string& path) {
    const StoryFormat::Element* element = StoryFormat::findElement(path);
    assert(element != nullptr && "the format table has no such element");
    // With asserts compiled out, an unknown path reads as an element without attributes, so
    // attributes_ is never null.
    return element == nullptr ? &kNoAttributes : &element->attributes;
}

const StoryFormat::Attribute kTypeAttribute = {"type", StoryFormat::Kind::Text, "", "the variant"};
const StoryFormat::Attribute kUnknownAttribute = {"", StoryFormat::Kind::Text, "", ""};

}  // namespace

StoryAttributes::StoryAttributes(pugi::xml_node node, const std::string& path)
    : node_(node), attributes_(attributesOf(path)) {}

StoryAttributes::StoryAttributes(pugi::xml_node node, const StoryFormat::Variant& variant)
    : node_(node), attributes_(&variant.attributes) {}

const StoryFormat::Attribute& StoryAttributes::row(const char* name) const {
    for (const StoryFormat::Attribute& attribute : *attributes_) {
        if (std::strcmp(attribute.name, name) == 0) {
            return attribute;
        }
    }
    // The list is searched first, so an element with its own "type" row, such as
    // "events/event/prereq", uses that row.
    if (std::strcmp(name, "type") == 0) {
        return kTypeAttribute;
    }
    assert(false && "the format table has no such attribute");
    return kUnknownAttribute;
}

std::string StoryAttributes::text(const char* name) const {
    return node_.attribute(name).as_string(row(name).fallback);
}

int StoryAttributes::integer(const char* name) const {
    const int fallback = static_cast<int>(std::strtol(row(name).fallback, nullptr, 10));
    // Only the low end is limited here; larger positive values pass unchanged.
    return std::max(node_.attribute(name).as_int(fallback), -kMostStoryNumber);
}

float StoryAttributes::number(const char* name) const {
    return node_.attribute(name).as_float(std::strtof(row(name).fallback, nullptr));
}

// Only the exact fallback text "true" counts as true.
bool StoryAttributes::boolean(const char* name) const {
    return node_.attribute(name).as_bool(std::strcmp(row(name).fallback, "true") == 0);
}

}  // namespace Veyrun
