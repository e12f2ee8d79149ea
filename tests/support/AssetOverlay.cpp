/*
 * Builds a temporary asset root out of the built tree, entry by entry: a link, a real folder of
 * links where fixtures join in, or a copy of the texts. The constructor does all of that, and text
 * removal later rewrites only copies. Deleting the root with the object removes the links, not
 * their targets.
 */
#include "tests/support/AssetOverlay.h"

#include <fstream>    // Required for: rewriting a text table
#include <regex>      // Required for: taking keys out
#include <sstream>    // Required for: reading a text table
#include <stdexcept>  // Required for: std::logic_error

namespace test {

namespace fs = std::filesystem;

AssetOverlay::AssetOverlay(const std::string& fixtures, Texts texts) : texts_(texts) {
    const fs::path built(VEYRUN_BUILT_ASSETS);
    for (const auto& entry : fs::directory_iterator(built)) {
        const std::string name = entry.path().filename().string();
        if (name == "lang" && texts_ == Texts::copied) {
            fs::copy(entry.path(), root() / name, fs::copy_options::recursive);
            continue;
        }
        // These two must be real folders: through a linked one, the fixture links would land in
        // the built tree.
        if (name != "stories" && name != "events") {
            fs::create_symlink(entry.path(), root() / name);
            continue;
        }
        // Shipped and fixture files side by side, one link each.
        fs::create_directories(root() / name);
        for (const fs::path& folder : {entry.path(), fs::path(fixtures) / name}) {
            for (const auto& file : fs::directory_iterator(folder)) {
                // Throws when a fixture has a shipped file's name, since the link already exists.
                fs::create_symlink(file.path(), root() / name / file.path().filename());
            }
        }
    }
}

void AssetOverlay::removeStoryTexts(const std::string& prefix) const {
    if (texts_ != Texts::copied) {
        throw std::logic_error("AssetOverlay: the texts are the built tree's own, not copies");
    }
    for (const char* language : {"en", "es"}) {
        const fs::path file = root() / "lang" / (std::string("stories_") + language + ".plist");
        std::stringstream text;
        // The whole table is in memory before the truncating open below empties the file.
        text << std::ifstream(file).rdbuf();
        const std::regex entry("\\s*<key>" + prefix + "[^<]*</key>\\s*<string>[^<]*</string>");
        std::ofstream(file, std::ios::trunc) << std::regex_replace(text.str(), entry, "");
    }
}

}  // namespace test
