// The attributes of one element of a story or event file, read as the format table describes
// them: each name is looked up in the element's (or its variant's) row, and an absent attribute
// reads as that row's fallback. Refers to the node and the row; both must outlive it.
//
//   const StoryAttributes camp(node, "story/camps/camp");
//   bool snow = camp.boolean("canSnow");     // true when the file leaves it out
#pragma once

#include <string>  // Required for: std::string

#include <pugixml.hpp>  // Required for: pugi::xml_node

#include "Classes/story/StoryFormat.h"

namespace Veyrun {

class StoryAttributes {
public:
    // `path` must be a row of StoryFormat::elements().
    StoryAttributes(pugi::xml_node node, const std::string& path);
    // A typed element: the variant's attributes, and "type" itself as text.
    StoryAttributes(pugi::xml_node node, const StoryFormat::Variant& variant);

    std::string text(const char* name) const;
    // Within the story number range: the lowest int, which has no negation, reads as the
    // lowest story number.
    int integer(const char* name) const;
    float number(const char* name) const;
    bool boolean(const char* name) const;

private:
    // The row of `name`; a name the row lacks is the loader's own mistake.
    const StoryFormat::Attribute& row(const char* name) const;

    pugi::xml_node node_;
    const std::vector<StoryFormat::Attribute>* attributes_;
};

}  // namespace Veyrun
