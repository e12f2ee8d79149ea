// A large "+3" or "-2" with the item's picture, popped where an action happened, then flown into
// the counter it changes; the counter bumps when it lands. Gains are green, losses red, both
// cream-edged on a shaded plate so they read over any landscape.
//
//   ResultPop* pop = ResultPop::create(+3, "icon_stone.png");
//   pop->launch(scene, runButtonPosition, counterPosition, [counter] { bump(counter); });
//
// Timing: grows in kPopSeconds, stays kHoldSeconds, flies kFlightSeconds, then removes itself.
// Ownership: a plain node; `launch` adds it to `parent`, which owns it from then on.
#pragma once

#include <functional>  // Required for: the landing callback
#include <string>      // Required for: the frame

#include "engine/core/Node.h"

namespace Veyrun {

class ResultPop : public engine::Node {
public:
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kHoldSeconds = 0.6f;
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kTotalSeconds = kPopSeconds + kHoldSeconds + kFlightSeconds;
    // The figure shows at twice the number role: the change must not be missed.
    static constexpr float kEmphasis = 2.0f;

    // `amount` with its sign ("+3", "-2"); `frame` a picture beside it, none when empty or
    // missing from the atlases. nullptr for 0: nothing changed.
    static ResultPop* create(int amount, const std::string& frame);
    const char* getKind() const override { return "ResultPop"; }

    // Adds the pop to `parent` at `from` (parent's space), flies it to `to`, then calls `landed`.
    void launch(engine::Node* parent, engine::Vec2 from, engine::Vec2 to,
                std::function<void()> landed);

    int getAmount() const { return amount_; }
    // "+3", "-2".
    static std::string figure(int amount);
    // A quick swell of a counter that something landed in.
    static void bump(engine::Node* counter);

private:
    bool build(int amount, const std::string& frame);
    int amount_ = 0;
};

}  // namespace Veyrun
