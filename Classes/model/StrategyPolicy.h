// A player with a plan of their own, on top of greedy play: food first ("hoard"), the goals
// first ("rush"), innovations first ("innovate") or big game first ("hunt"). The balance report
// plays each, so that an author sees whether one way of playing beats all others.
//
//   StrategyPolicy hoard(StrategyPolicy::Focus::Hoard);
//
// Ownership: keeps what the greedy policy keeps for one game.
#pragma once

#include "Classes/model/GreedyPolicy.h"

namespace Veyrun {

class StrategyPolicy : public GreedyPolicy {
public:
    enum class Focus { Hoard, Rush, Innovate, Hunt };

    explicit StrategyPolicy(Focus focus) : focus_(focus) {}

protected:
    double preference(const PlayChoice& choice, const Group& group,
                      const World& world) const override;

private:
    Focus focus_;
};

}  // namespace Veyrun
