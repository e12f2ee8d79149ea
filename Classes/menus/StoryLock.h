// What a locked story shows on the stories screen: a padlock over its figure and, under it, the
// story that opens it ("Finish THE FIRST SHORE to open it"), so a dark figure never reads as
// broken. The menu adds one to every story its progress does not reach yet.
//
//   if (!data.isStoryAvailable(order)) {
//       figure->addChild(StoryLock::create(previousStoryTitle, figure->getContentSize()), 3,
//                        StoryLock::kName);
//   }
//
// Ownership: a plain node; whoever adds it owns it. Children: "padlock" (drawn), "unlockHint".
#pragma once

#include <string>  // Required for: the title

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace Veyrun {

class StoryLock : public engine::Node {
public:
    static constexpr const char* kName = "lock";

    // A lock for a figure of `figureSize`, naming the story `unlockedBy` (its shown title;
    // empty: the hint only says the story is locked).
    static StoryLock* create(const std::string& unlockedBy, engine::Size figureSize);
    // The hint's text for a story opened by finishing `unlockedBy`.
    static std::string hintText(const std::string& unlockedBy);

private:
    bool initLock(const std::string& unlockedBy, engine::Size figureSize);
};

}  // namespace Veyrun
