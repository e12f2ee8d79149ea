// A player who mostly plays well: the greedy choice, except that with probability `mistakes`
// the action is any the rules allow, as a hurried or unsure player would take it.
//
//   WeakPolicy weak(0.3);
//
// Ownership: keeps what the greedy policy keeps for one game.
#pragma once

#include "Classes/model/GreedyPolicy.h"

namespace Veyrun {

class WeakPolicy : public PlayPolicy {
public:
    // `mistakes` is held within 0 and 1.
    explicit WeakPolicy(double mistakes);

    void newGame() override { greedy_.newGame(); }
    const PlayChoice& choose(const std::vector<PlayChoice>& choices, const Group& group,
                             const World& world, std::mt19937& random) override;

private:
    double mistakes_;
    GreedyPolicy greedy_;
};

}  // namespace Veyrun
