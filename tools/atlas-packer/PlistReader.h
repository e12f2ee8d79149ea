// Reads an atlas page's property list back (the format written by Atlas.h), for the contact
// sheet and for checks, through the engine's property-list reader (engine/core/PropertyList).
//
// Ownership: returns plain values; keeps nothing.
//
//   atlas::PageInfo info = atlas::readPagePlist("gui/base-0.plist");   // throws atlas::Error
//   for (const atlas::Frame& frame : info.frames) { ... }
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "tools/atlas-packer/Atlas.h"

namespace atlas {

struct PageInfo {
    std::string textureFileName;
    int width = 0, height = 0;
    int format = 0;
    std::vector<Frame> frames;  // in name order, as the packer writes them
};

// Parses the text of a page's property list; throws Error naming what is missing or malformed.
PageInfo parsePagePlist(const std::string& text);
PageInfo readPagePlist(const std::string& path);

}  // namespace atlas
