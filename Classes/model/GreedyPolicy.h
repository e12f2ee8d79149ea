// How a sensible player picks the group's next action: every action the rules allow now, each
// scored by what it yields against what it costs and by what the current goal still asks for,
// and the best taken (ties broken at random, so that games still differ). The simulator plays
// with it, and so does the autoplayer, which then performs the choice through the real scenes.
//
//   std::vector<PlayChoice> choices = GreedyPolicy::legalChoices(group, world);
//   if (!choices.empty()) {
//       const PlayChoice& best = GreedyPolicy::choose(choices, random);
//   }
//
// Ownership: reads the group and the world it is given; keeps nothing.
#pragma once

#include <random>  // Required for: std::mt19937
#include <string>  // Required for: ids
#include <vector>  // Required for: the choices

namespace Veyrun {

class Event;
class Group;
class World;

struct PlayChoice {
    enum class Kind { Gather, Make, Hunt, Butcher, Move, Unblock, Innovate };
    Kind kind = Kind::Gather;
    // The area, tool, animal, prey, camp or innovation acted on.
    std::string id;
    // Hunts only: the party's size.
    int hunters = 0;
    // Butchering only: with the tools, or the emergency way.
    bool withTools = false;
    double score = 0;
};

class GreedyPolicy {
public:
    // Every action the group can take now, scored; empty when it can do nothing.
    static std::vector<PlayChoice> legalChoices(const Group& group, const World& world);
    // The best score, each score jittered by up to 0.5 from `random`; `choices` is not empty.
    static const PlayChoice& choose(const std::vector<PlayChoice>& choices, std::mt19937& random);
    // The offered event taken: the first.
    static int chooseEvent(const std::vector<Event*>& offered);
    // The camp spot (and activity scene) where a choice is made: "gather", "make", "hunt",
    // "butcher", "move" (moves and unblocks) or "innovate".
    static const char* activityOf(PlayChoice::Kind kind);
};

}  // namespace Veyrun
