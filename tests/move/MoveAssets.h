// The built asset tree seen through a temporary folder, with the move map's fixture story
// beside the shipped ones; the texts can be copied instead of linked, so that a test can take
// keys out of them.
#pragma once

#include <filesystem>  // Required for: the links
#include <fstream>     // Required for: rewriting a text table
#include <regex>       // Required for: taking keys out
#include <sstream>     // Required for: reading a text table
#include <string>      // Required for: std::string

#include "tests/support/TempDir.h"

namespace test {

class MoveAssets {
public:
    MoveAssets() {
        namespace fs = std::filesystem;
        const fs::path built(VEYRUN_BUILT_ASSETS);
        const fs::path data(VEYRUN_MOVE_DATA);
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
            if (name == "lang") {
                fs::copy(entry.path(), root() / name, fs::copy_options::recursive);
                continue;
            }
            if (name != "stories" && name != "events") {
                fs::create_symlink(entry.path(), root() / name);
                continue;
            }
            fs::create_directories(root() / name);
            for (const fs::path& folder : {entry.path(), data / name}) {
                for (const auto& file : fs::directory_iterator(folder)) {
                    fs::create_symlink(file.path(), root() / name / file.path().filename());
                }
            }
        }
    }
    std::filesystem::path root() const { return std::filesystem::path(dir_.path()); }

    // Takes every key starting with `prefix` (and its text) out of the story texts.
    void removeStoryTexts(const std::string& prefix) const {
        for (const char* language : {"en", "es"}) {
            const std::filesystem::path file =
                root() / "lang" / (std::string("stories_") + language + ".plist");
            std::stringstream text;
            text << std::ifstream(file).rdbuf();
            const std::regex entry("\\s*<key>" + prefix + "[^<]*</key>\\s*<string>[^<]*</string>");
            const std::string kept = std::regex_replace(text.str(), entry, "");
            std::ofstream(file, std::ios::trunc) << kept;
        }
    }

private:
    TempDir dir_;
};

}  // namespace test
