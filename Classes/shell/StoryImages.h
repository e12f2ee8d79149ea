// The pictures a story's camp and activity scenes draw: the texture files the loading screen
// reads in the background, in its order, and the sprite-frame atlases it parses on the touch.
// One list, so the loading screen and the development entries that skip it agree.
#pragma once

#include <string>  // Required for: file names
#include <vector>  // Required for: the lists

namespace Veyrun {

class StoryImages {
public:
    // The texture files for `species` and the story `storyId`, in loading order.
    static std::vector<std::string> textures(const std::string& species,
                                             const std::string& storyId);
    // The sprite-frame atlases whose pages are among the textures.
    static const std::vector<std::string>& atlases();
    // Reads every texture and atlas now, on this thread (a missing file is logged and skipped by
    // the caches): for entries and tests that open a scene without the loading screen.
    static void loadNow(const std::string& species, const std::string& storyId);
};

}  // namespace Veyrun
