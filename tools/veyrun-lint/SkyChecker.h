// Checks the menu's sky file "stories/sky.xml": every menu option and every story as a
// constellation on the screen that shows it, large enough to touch and apart from its
// neighbours, links between existing stars, grade stars "A" to "D" on each story, one story
// element per story file with unique unlocking orders, and the option labels in each language.
//
//   SkyChecker sky(assetsDir, texts, report);
//   sky.run();
//   sky.storyIds();   // the stories the menu offers
#pragma once

#include <set>     // Required for: std::set
#include <string>  // Required for: std::string

#include "tools/veyrun-lint/Diagnostics.h"
#include "tools/veyrun-lint/LanguageFiles.h"

namespace Veyrun::lint {

// Borrows the texts and the report; both must outlive the checker.
class SkyChecker {
public:
    SkyChecker(std::string assetsDir, const LanguageFiles& texts, Diagnostics& report);
    void run();
    const std::set<std::string>& storyIds() const { return storyIds_; }

private:
    std::string assetsDir_;
    const LanguageFiles& texts_;
    Diagnostics& report_;
    std::set<std::string> storyIds_;
};

}  // namespace Veyrun::lint
