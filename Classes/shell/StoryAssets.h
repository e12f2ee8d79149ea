// Where a story's pictures and sounds come from before its scenes open. On a desktop or a phone
// they ship with the game and are always here; a browser page fetches each story's files when
// the player first picks it, and the menu waits for them with a progress bar.
//
// Ownership: one source for the process, owned here; the default one answers "already here".
//
//   StoryAssets::install(std::make_unique<PageStoryAssets>());      // the web shell, at start
//   StoryAssets::current().fetch("antecessor1", showProgress, [](bool ready) { ... });
#pragma once

#include <functional>  // Required for: the callbacks
#include <memory>      // Required for: std::unique_ptr
#include <string>      // Required for: story ids

namespace Veyrun {

class StoryAssets {
public:
    // How much of the story's files has arrived, from 0 to 1, never falling.
    using Progress = std::function<void(float fraction)>;
    // Called once: true when every file of the story can be read, false when they cannot come.
    using Done = std::function<void(bool ready)>;

    virtual ~StoryAssets() = default;

    // Makes the files of the story `storyId` readable, then calls `done`; may call it before
    // returning. `progress` is called any number of times before `done`, never after it.
    virtual void fetch(const std::string& storyId, Progress progress, Done done) = 0;

    static StoryAssets& current();
    // Replaces the source; nullptr restores the default.
    static void install(std::unique_ptr<StoryAssets> source);
};

// The files are in the asset tree already: done at once, ready.
class StoryAssetsAlreadyHere : public StoryAssets {
public:
    void fetch(const std::string& storyId, Progress progress, Done done) override;
};

}  // namespace Veyrun
