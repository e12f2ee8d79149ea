#include "web/WebStoryAssets.h"

#include <emscripten/emscripten.h>  // Required for: emscripten_run_script

#include <algorithm>  // Required for: std::all_of
#include <cctype>     // Required for: std::isalnum
#include <utility>    // Required for: std::move

#include "engine/core/Log.h"

namespace web {

Veyrun::StoryAssets::Progress WebStoryAssets::progress_;
Veyrun::StoryAssets::Done WebStoryAssets::done_;

void WebStoryAssets::fetch(const std::string& storyId, Progress progress, Done done) {
    if (done_) {
        // The menu asks once and waits; a second ask would orphan the first answer.
        engine::log("WebStoryAssets::fetch - error, story %s asked while another is coming",
                    storyId.c_str());
        done(false);
        return;
    }
    // The id goes into a line of script: only a plain name may.
    const bool plain = !storyId.empty() && std::all_of(storyId.begin(), storyId.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!plain) {
        engine::log("WebStoryAssets::fetch - error, no package can be named by story \"%s\"",
                    storyId.c_str());
        done(false);
        return;
    }
    progress_ = std::move(progress);
    done_ = std::move(done);
    emscripten_run_script(("Module.veyrunFetchStory('" + storyId + "')").c_str());
}

void WebStoryAssets::progressed(float fraction) {
    if (progress_) {
        progress_(fraction);
    }
}

void WebStoryAssets::arrived(bool ready) {
    Done done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    if (done) {
        done(ready);
    }
}

}  // namespace web
