// How a sensible player picks the group's next action: every action the rules allow now, each
// scored by what it yields against what it costs and by what the current goal still asks for,
// and the best taken (ties broken at random, so that games still differ). It notices when it
// goes round in circles: back in the same state again and again, the actions it already took
// from there lose their appeal, so that the group tries something else. The other ways of playing
// build on it through `preference`.
//
//   std::vector<PlayChoice> choices = GreedyPolicy::legalChoices(group, world);
//   GreedyPolicy greedy;
//   if (!choices.empty()) {
//       const PlayChoice& next = greedy.choose(choices, group, world, random);
//   }
//
// Ownership: reads the group and the world it is given; keeps, for one game, the states met and
// the actions taken from each.
#pragma once

#include <map>     // Required for: the states met
#include <random>  // Required for: std::mt19937
#include <string>  // Required for: ids
#include <vector>  // Required for: the choices

#include "Classes/model/PlayChoice.h"
#include "Classes/model/PlayPolicy.h"

namespace Veyrun {

class Group;
class World;

class GreedyPolicy : public PlayPolicy {
public:
    // How often the group may be back in the same state (the goal, food, camp and its herds,
    // tools and preys) before it counts as going round in circles; from then on every action
    // loses kLoopPenalty of its score for each time it was taken from that state.
    static constexpr int kPatience = 6;
    static constexpr double kLoopPenalty = 4.0;

    void newGame() override;
    // The best score after this policy's preference and the loop penalty, each jittered by up
    // to 0.5 from `random`.
    const PlayChoice& choose(const std::vector<PlayChoice>& choices, const Group& group,
                             const World& world, std::mt19937& random) override;

    // Every action the group can take now, scored; empty when it can do nothing.
    static std::vector<PlayChoice> legalChoices(const Group& group, const World& world);
    // The camp spot (and activity scene) where a choice is made: "gather", "make", "hunt",
    // "butcher", "move" (moves and unblocks) or "innovate".
    static const char* activityOf(PlayChoice::Kind kind);

protected:
    // What this way of playing adds to the listed score of a choice; greedy adds nothing.
    virtual double preference(const PlayChoice& /*choice*/, const Group& /*group*/,
                              const World& /*world*/) const {
        return 0.0;
    }

private:
    static std::string keyOf(const PlayChoice& choice);
    static std::string stateOf(const Group& group);

    // For each state met this game, how often each action was taken from it.
    std::map<std::string, std::map<std::string, int>> takenFromState_;
};

}  // namespace Veyrun
