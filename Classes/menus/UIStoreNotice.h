// What the player is told about the store: a cream slip across the top of whatever scene is
// running ("storeNotice"), saying that saves fail, that a damaged store was replaced, or that
// another window of the game holds the data folder. It fades in, stays a few seconds, fades
// out and removes itself; it takes no touch, so play goes on under it.
//
// Ownership: the running scene owns the slip; the watcher is a timer of the director's
// scheduler for the rest of the process.
//
//   UIStoreNotice::watch();   // at launch: every 0.5 s, the next notice of UserData is shown
#pragma once

#include <string>  // Required for: the text

#include "engine/core/Node.h"

namespace Veyrun {

class UIStoreNotice : public engine::Node {
public:
    static constexpr float kShownSeconds = 6.0f;
    static constexpr float kFadeSeconds = 0.4f;

    // A slip with `text`, sized to a scene `width` wide; not yet added anywhere.
    static UIStoreNotice* create(const std::string& text, float width);
    const char* getKind() const override { return "UIStoreNotice"; }

    // Starts the watcher on the director's scheduler; a later call keeps the one timer.
    static void watch();
    // Shows the next notice on the running scene unless a slip is already shown or a
    // transition runs; true when one was shown.
    static bool showNext();

private:
    bool init(const std::string& text, float width);
};

}  // namespace Veyrun
