// Reads a skeleton atlas back (the text format of engine/extras/SKELETON_FORMAT.md, as
// skeletonAtlasText in Atlas.h writes it), for the contact sheet, through the engine's reader
// (engine/extras/SkeletonAtlas) plus the packer's own rules: one page, whole pixels.
//
// Ownership: returns plain values; keeps nothing.
//
//   atlas::PageInfo info = atlas::readSkeletonAtlas("gui/anims/lothia.atlas");  // throws Error
//   for (const atlas::Frame& region : info.frames) { ... }    // untrimmed, never rotated
#pragma once

#include <string>  // Required for: std::string

#include "tools/atlas-packer/PlistReader.h"  // Required for: PageInfo

namespace atlas {

// Only one page per file: the packer writes one per skeleton. Throws Error naming the line that
// is malformed, a second page, a region before the page, one outside it, a repeated region or a
// size that is not a whole number of pixels.
PageInfo parseSkeletonAtlas(const std::string& text);
PageInfo readSkeletonAtlas(const std::string& path);

}  // namespace atlas
