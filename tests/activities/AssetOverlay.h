// The built asset tree seen through a temporary folder, with the activities' fixture story and
// events beside the shipped ones, so the game and the tests load "actFixture" like any story.
#pragma once

#include <filesystem>  // Required for: the links
#include <string>      // Required for: std::string

#include "tests/support/TempDir.h"

namespace test {

class AssetOverlay {
public:
    AssetOverlay() {
        namespace fs = std::filesystem;
        const fs::path built(VEYRUN_BUILT_ASSETS);
        const fs::path data(VEYRUN_ACTIVITY_DATA);
        for (const auto& entry : fs::directory_iterator(built)) {
            const std::string name = entry.path().filename().string();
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

private:
    TempDir dir_;
};

}  // namespace test
