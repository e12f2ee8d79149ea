/*
 * Scans the plists in gui/ once, at construction, and pours the frame names of all of them into
 * one set, so a lookup does not tell which atlas holds a frame. A faulty atlas is reported and
 * skipped while the others still count. Loose images are not indexed: hasImage() asks the disk at
 * each call.
 */
#include "tools/veyrun-lint/ArtIndex.h"

#include <filesystem>  // Required for: std::filesystem::directory_iterator

#include "tools/veyrun-lint/XmlFile.h"

namespace Veyrun::lint {

namespace fs = std::filesystem;

namespace {

// The value node that follows <key>name</key> in a plist dict, or a null node.
pugi::xml_node dictValue(const pugi::xml_node& dict, const std::string& name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.child_value()) {
            return key.next_sibling();
        }
    }
    return pugi::xml_node();
}

}  // namespace

ArtIndex::ArtIndex(const std::string& assetsDir, Diagnostics& report) : assetsDir_(assetsDir) {
    const fs::path gui = fs::path(assetsDir) / "gui";
    std::error_code error;
    if (!fs::is_directory(gui, error)) {
        return;
    }
    // Set before any atlas is read: an existing folder without usable atlases counts as available,
    // with no frames.
    available_ = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(gui, error)) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        const std::string name = "gui/" + entry.path().filename().string();
        const XmlFile atlas(entry.path().string(), name);
        if (!atlas.ok()) {
            report.add(name, atlas.errorLine(), "atlas " + atlas.error());
            continue;
        }
        const pugi::xml_node frames = dictValue(atlas.root().child("dict"), "frames");
        if (!frames || std::string(frames.name()) != "dict") {
            report.add(name, atlas.line(atlas.root()), "atlas has no \"frames\" dict");
            continue;
        }
        // Walks direct children only, so keys nested inside a frame's own dict are not taken for
        // frame names.
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            frames_.insert(key.child_value());
        }
    }
}

bool ArtIndex::hasImage(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(fs::path(assetsDir_) / path, error);
}

}  // namespace Veyrun::lint
