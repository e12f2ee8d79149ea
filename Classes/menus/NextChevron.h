// The mark in a dialogue box's corner that says the page is whole and a touch turns it: a drawn
// chevron ("›") that bobs while shown. The dialogue shows it whenever it waits for that touch.
//
//   auto* chevron = NextChevron::create(48, {58, 53, 52, 255});
//   box->addChild(chevron, 3, NextChevron::kName);
//   chevron->setReady(!typing);
//
// Ownership: a plain node; whoever adds it owns it.
#pragma once

#include "engine/core/Node.h"

namespace Veyrun {

class NextChevron : public engine::Node {
public:
    static constexpr const char* kName = "nextChevron";

    // A chevron `size` design pixels tall in `colour`, hidden until ready.
    static NextChevron* create(float size, engine::Color4B colour);
    // Shown and bobbing while the page waits for its touch; hidden at once otherwise.
    void setReady(bool ready);
    bool isReady() const { return ready_; }

private:
    bool initChevron(float size, engine::Color4B colour);

    bool ready_ = false;
};

}  // namespace Veyrun
