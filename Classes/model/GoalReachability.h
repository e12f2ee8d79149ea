// Whether the story can still end. A pending goal is a dead end when no sequence of actions and
// events can meet it any more; the answer errs on the side of hope: it names a dead end only
// when the rules prove it, never one that a lucky event could still open.
//
// What proves it: a prey the goal (or an innovation it needs) asks for, where every animal that
// could still become such a prey is counted: the preys held, the herds around every camp, and
// no bound at all when a herd of it can still grow (a living herd of a species that grows) or
// an event still in the pool can raise its herds or preys. An event the goal asks for that
// neither happened nor can still happen proves it too.
//
//   if (const Goal* dead = GoalReachability::firstDeadGoal(group, world)) { ... }
//
// Ownership: reads the group and the world it is given; keeps nothing.
#pragma once

#include <string>  // Required for: ids

namespace Veyrun {

class Goal;
class Group;
class Requirement;
class World;

class GoalReachability {
public:
    // The first pending goal that can no longer be met, or nullptr when every one still can.
    static const Goal* firstDeadGoal(const Group& group, const World& world);
    // True when the requirement can never hold again, whatever the group and the events do.
    static bool canNeverHold(const Requirement& requirement, const Group& group,
                             const World& world);
    // The most preys of the animal the group could ever hold from now on, or -1 when nothing
    // bounds it.
    static long long mostPreysObtainable(const std::string& animal, const Group& group,
                                         const World& world);
};

}  // namespace Veyrun
