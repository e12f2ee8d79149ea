// A way of playing: which of the actions the rules allow now the group takes, and which offered
// event. Every policy picks among the choices GreedyPolicy::legalChoices lists, so it acts only
// through the game's own rules; the simulator performs the choice on the model, the autoplayer
// through the real scenes.
//
//   std::unique_ptr<PlayPolicy> policy = PlayPolicy::create("weak:0.3");
//   policy->newGame();
//   std::vector<PlayChoice> choices = GreedyPolicy::legalChoices(group, world);
//   if (!choices.empty()) {
//       const PlayChoice& next = policy->choose(choices, group, world, random);
//   }
//
// Ownership: a policy keeps only what it learns during one game; it reads the group and the
// world it is given and keeps no reference to them.
#pragma once

#include <memory>  // Required for: std::unique_ptr
#include <random>  // Required for: std::mt19937
#include <string>  // Required for: names
#include <vector>  // Required for: the choices

#include "Classes/model/PlayChoice.h"

namespace Veyrun {

class Event;
class Group;
class World;

class PlayPolicy {
public:
    virtual ~PlayPolicy() = default;

    // A new game begins: forget what the last one taught.
    virtual void newGame() {}
    // The action taken; `choices` is not empty and comes from GreedyPolicy::legalChoices (the
    // autoplayer may leave out what the camp does not offer). The result is one of them.
    virtual const PlayChoice& choose(const std::vector<PlayChoice>& choices, const Group& group,
                                     const World& world, std::mt19937& random) = 0;
    // The index of the offered event taken (one or two are offered): the first.
    virtual int chooseEvent(const std::vector<Event*>& offered, std::mt19937& random);

    // "greedy", "careful", "weak:P" (P from 0 to 1), "random", "hoard", "rush", "innovate" or
    // "hunt"; nullptr for any other name.
    static std::unique_ptr<PlayPolicy> create(const std::string& name);
    // The policies an author's balance report compares, in its order.
    static const std::vector<std::string>& reportNames();

    // The change of food the choice brings when it is taken now, as far as it can be known
    // before: what it costs, and what it yields for sure (a hunt yields preys, not food).
    static int foodChangeOf(const PlayChoice& choice, const Group& group, const World& world);
};

}  // namespace Veyrun
