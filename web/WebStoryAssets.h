// A story's files in a browser page: the page fetches the story's packages when the menu asks
// (Module.veyrunFetchStory in web/index.html) and answers through veyrun_story_progress and
// veyrun_story_arrived (web/WebBridge.cpp). One story is fetched at a time: the menu's input is
// off while it waits.
#pragma once

#include <string>  // Required for: story ids

#include "Classes/shell/StoryAssets.h"

namespace web {

class WebStoryAssets : public Veyrun::StoryAssets {
public:
    void fetch(const std::string& storyId, Progress progress, Done done) override;

    // The page's answers, handed to the one waiting fetch (none waiting: ignored).
    static void progressed(float fraction);
    static void arrived(bool ready);

private:
    static Progress progress_;
    static Done done_;
};

}  // namespace web
