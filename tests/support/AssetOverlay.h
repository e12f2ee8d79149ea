// The built asset tree seen through a temporary folder, with a test folder's fixture stories and
// events beside the shipped ones, so the game and the tests load a fixture like any story.
// Everything else is linked; with Texts::copied the text tables are copies a test may edit.
//
//   test::AssetOverlay assets(VEYRUN_ACTIVITY_DATA);
//   engine::FileUtils::getInstance().setAssetRoot(assets.root().string());
#pragma once

#include <filesystem>  // Required for: std::filesystem::path
#include <string>      // Required for: std::string

#include "tests/support/TempDir.h"

namespace test {

class AssetOverlay {
public:
    enum class Texts { linked, copied };

    // `fixtures` holds "stories" and "events" folders of its own.
    explicit AssetOverlay(const std::string& fixtures, Texts texts = Texts::linked);

    std::filesystem::path root() const { return std::filesystem::path(dir_.path()); }

    // Takes every key starting with `prefix` (and its text) out of the story texts; needs
    // Texts::copied, or it would edit the built tree through the link.
    void removeStoryTexts(const std::string& prefix) const;

private:
    TempDir dir_;
    Texts texts_;
};

}  // namespace test
