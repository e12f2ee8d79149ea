// What the art provides: the sprite frames of every atlas "gui/NAME.plist" (the keys of its
// "frames" dict) and the loose images under "gui/". Only meaningful when the asset root has a
// "gui/" folder; before the art exists the sprite check is skipped.
//
//   ArtIndex art(assetsDir, report);
//   if (art.available() && !art.hasFrame("icon_bison.png")) { ... }
//   if (art.available() && !art.hasImage("gui/sprites/bison.png")) { ... }
#pragma once

#include <set>     // Required for: std::set
#include <string>  // Required for: std::string

#include "tools/veyrun-lint/Diagnostics.h"

namespace Veyrun::lint {

// Holds frame names only; the atlases are not kept.
class ArtIndex {
public:
    ArtIndex(const std::string& assetsDir, Diagnostics& report);

    bool available() const { return available_; }
    bool hasFrame(const std::string& frame) const { return frames_.count(frame) > 0; }
    // `path` is relative to the asset root, e.g. "gui/sprites/bison.png".
    bool hasImage(const std::string& path) const;

private:
    std::string assetsDir_;
    bool available_ = false;
    std::set<std::string> frames_;
};

}  // namespace Veyrun::lint
