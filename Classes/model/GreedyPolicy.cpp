/*
 * Turns the group's situation into one next action in two steps. legalChoices asks the group which
 * actions it may take and scores them from what the catalogue says they cost and yield, with large
 * bonuses for what the current goal still needs. choose then adds the preference hook, a random
 * jitter and a penalty for going in circles, and returns the winner. The only memory between calls
 * is takenFromState_, which choose updates at each pick and newGame empties between games.
 */
#include "Classes/model/GreedyPolicy.h"

#include <set>  // Required for: what the current goal wants

#include "Classes/model/Group.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

int foodOf(const Counts& counts) {
    auto found = counts.find("food");
    return found == counts.end() ? 0 : found->second;
}

// Summed in 64 bits: the counts are story numbers, any int each.
long long countOf(const Counts& counts) {
    long long total = 0;
    for (const auto& entry : counts) {
        total += entry.first == "food" ? 0 : entry.second;
    }
    return total;
}

// The camp the current goal asks the group to reach or open, if any.
std::string campTheGoalWants(const Group& group) {
    const Goal* goal = group.getCurrentGoal();
    if (goal == nullptr) {
        return "";
    }
    // Requirements are read in the goal's own order, so with two camps still to reach only the
    // first one steers the group.
    for (const auto& requirement : goal->getRequirements()) {
        if ((requirement->getType() == "move" || requirement->getType() == "unblock") &&
            !requirement->isCompleted()) {
            return requirement->getOption();
        }
    }
    return "";
}

// What the current goal still asks for, one level deep: the counted things it names, what the
// tools among them cost, and what opening the camp it wants takes.
std::set<std::string> thingsTheGoalWants(const Group& group, const World& world) {
    std::set<std::string> wanted;
    const Goal* goal = group.getCurrentGoal();
    if (goal == nullptr) {
        return wanted;
    }
    // The tool itself goes in even when the group holds some; its costs go in only while short.
    // For a tool costing 3 wood and 1 stone, a group with 3 wood and no stone wants the tool and
    // the stone. Food may enter the set too, but wantedBonus skips it.
    auto addTool = [&](const std::string& tool) {
        wanted.insert(tool);
        auto found = world.getTools().find(tool);
        if (found != world.getTools().end()) {
            for (const auto& [resource, cost] : found->second.resources) {
                // Only what is still short: enough wood should not keep the party in the woods.
                if (group.getInventoryItem("resource", resource) < cost) {
                    wanted.insert(resource);
                }
            }
        }
    };
    for (const auto& requirement : goal->getRequirements()) {
        if (requirement->isCompleted()) {
            continue;
        }
        const std::string& type = requirement->getType();
        if (type == "tool") {
            addTool(requirement->getOption());
        } else if (type == "resource" || type == "prey") {
            const std::string& item = requirement->getOption();
            wanted.insert(item);
            // Animals that give it need their hunting tools first.
            for (const auto& [id, animal] : world.getAnimals()) {
                // The id matches when the goal asks for the animal as a prey, the resource list
                // when it asks for something the animal gives.
                if (id == item || animal.resources.count(item) > 0) {
                    for (const auto& tool : animal.huntTools) {
                        // Two is the smallest hunting party, so a tool needed once per hunter is
                        // wanted until two are held. The product is taken in 64 bits because a
                        // story count may be any int.
                        if (group.getInventoryItem("tool", tool.first) < 2LL * tool.second) {
                            addTool(tool.first);
                        }
                    }
                }
            }
        } else if (type == "move" || type == "unblock") {
            // An unknown camp gives the end iterator, so the single test below covers both a
            // missing camp and a block the catalogue lacks.
            const Camp* camp = group.findCamp(requirement->getOption());
            auto block = camp == nullptr ? world.getBlocks().end()
                                         : world.getBlocks().find(camp->getBlock());
            if (block != world.getBlocks().end()) {
                for (const auto& tool : block->second.tools) {
                    addTool(tool.first);
                }
            }
        }
    }
    return wanted;
}

// A flat bonus, not a sum: an area giving three wanted things earns 20, the same as one giving a
// single wanted thing. An entry with a count of 0 or less earns nothing.
double wantedBonus(const std::set<std::string>& wanted, const Counts& yields) {
    for (const auto& entry : yields) {
        if (entry.first != "food" && entry.second > 0 && wanted.count(entry.first) > 0) {
            return 20.0;
        }
    }
    return 0.0;
}

// Looks only at what the areas yield, not at whether the group holds the tools to gather there.
bool hereGives(const Camp& here, const std::set<std::string>& wanted, const World& world) {
    const auto& areas = world.getAreas();
    for (const auto& area : here.getAreas()) {
        auto found = areas.find(area);
        if (found != areas.end() && wantedBonus(wanted, found->second.resources) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The group's own checks read World::getInstance() while the scores read `world`, so both must be
// the same world for the list to be right. Without a current camp nothing is offered.
std::vector<PlayChoice> GreedyPolicy::legalChoices(const Group& group, const World& world) {
    using Kind = PlayChoice::Kind;
    std::vector<PlayChoice> choices;
    if (group.getCurrentCamp() == nullptr) {
        return choices;
    }
    const Camp& here = *group.getCurrentCamp();
    const std::string wanted = campTheGoalWants(group);
    const std::set<std::string> needs = thingsTheGoalWants(group, world);
    for (const auto& area : here.getAreas()) {
        auto found = world.getAreas().find(area);
        if (found != world.getAreas().end() && group.canGather(area)) {
            // An area giving 6 food, 4 wood and 2 stone for 2 food scores 6 - 2 + 0.5 * 6 = 7, or
            // 27 when the goal wants the wood.
            double score = static_cast<double>(foodOf(found->second.resources)) -
                           found->second.foodReq +
                           0.5 * static_cast<double>(countOf(found->second.resources)) +
                           wantedBonus(needs, found->second.resources);
            choices.push_back({Kind::Gather, area, 0, false, score});
        }
    }
    for (const auto& [id, tool] : world.getTools()) {
        if (group.canMake(id)) {
            // A tool costing 2 food scores -1 when nobody asked for it and 29 when the goal does,
            // so spare tools are made only when little else pays.
            double score = 1.0 - static_cast<double>(foodOf(tool.resources)) +
                           (needs.count(id) > 0 ? 30.0 : 0.0);
            choices.push_back({Kind::Make, id, 0, false, score});
        }
    }
    for (const auto& [id, animal] : world.getAnimals()) {
        for (int hunters = 2; hunters <= 4; ++hunters) {
            if (group.canHunt(id, hunters)) {
                // The yield does not grow with the party but the food cost does: with 30 food on
                // the animal and 2 food per hunter, two hunters score 9 - 4 = 5 and three score 3.
                // An animal that is itself wanted and also gives a wanted resource collects both
                // bonuses, 40 in all.
                double score =
                    0.3 * foodOf(animal.resources) - static_cast<double>(hunters) * animal.food +
                    wantedBonus(needs, animal.resources) + (needs.count(id) > 0 ? 20.0 : 0.0);
                choices.push_back({Kind::Hunt, id, hunters, false, score});
            }
        }
    }
    for (const auto& [id, count] : group.getPreys()) {
        if (count < 1) {
            continue;
        }
        auto found = world.getAnimals().find(id);
        int meat = found == world.getAnimals().end() ? 0 : foodOf(found->second.resources);
        double bonus =
            found == world.getAnimals().end() ? 0.0 : wantedBonus(needs, found->second.resources);
        for (bool withTools : {false, true}) {
            if (group.canButcher(id, withTools)) {
                // Bare hands are scored at a third of the meat, close to what
                // Group::butcheringYield gives: 9 food counts as 9 with tools and 3 without. The
                // wanted bonus is the same either way.
                choices.push_back(
                    {Kind::Butcher, id, 0, withTools, bonus + (withTools ? meat : meat / 3.0)});
            }
        }
    }
    for (const auto& camp : group.getCamps()) {
        if (camp.get() == &here) {
            continue;
        }
        // The starting -2 keeps the group from wandering without a reason, while 100 outweighs the
        // other bonuses here when the goal names this camp.
        double bonus = camp->getName() == wanted ? 100.0 : -2.0;
        // A camp whose areas give what the goal needs is worth the walk.
        for (const auto& area : camp->getAreas()) {
            auto found = world.getAreas().find(area);
            // No bonus when the present camp already gives something wanted, or the group would
            // walk between two equally good camps. The break grants it once, however many areas
            // qualify.
            if (found != world.getAreas().end() &&
                wantedBonus(needs, found->second.resources) > 0 && !hereGives(here, needs, world)) {
                bonus += 15.0;
                break;
            }
        }
        // So is a camp with a herd of the animal the goal asks for, when none is left here.
        for (const auto& entry : world.getAnimals()) {
            const std::string& animal = entry.first;
            if (needs.count(animal) > 0 && here.getNumAnimals(animal) < 1 &&
                camp->getNumAnimals(animal) >= 1) {
                bonus += 15.0;
                break;
            }
        }
        // canMove accepts any camp, so this branch is what keeps blocked camps out of the moves.
        // It also has to come before canUnblock, which logs an error for a camp without a block.
        if (camp->isBlocked()) {
            if (group.canUnblock(camp->getName())) {
                choices.push_back({Kind::Unblock, camp->getName(), 0, false, bonus + 1});
            }
        } else if (group.canMove(camp->getName())) {
            choices.push_back({Kind::Move, camp->getName(), 0, false, bonus - camp->getFoodReq()});
        }
    }
    for (const auto& innovation : group.getInnovations()) {
        if (group.canInnovate(innovation->getId())) {
            choices.push_back({Kind::Innovate, innovation->getId(), 0, false, 5.0});
        }
    }
    return choices;
}

// Counts left from an earlier game would make its states look like circling from the first visits
// of the next one.
void GreedyPolicy::newGame() {
    takenFromState_.clear();
}

// `choices` must not be empty, since one element is returned whatever the scores. The result
// refers into the caller's vector and lasts only as long as that vector does.
const PlayChoice& GreedyPolicy::choose(const std::vector<PlayChoice>& choices, const Group& group,
                                       const World& world, std::mt19937& random) {
    // A new state gets an empty entry here. Each call adds one to a single action below, so the
    // sum of the counts is the number of earlier visits.
    std::map<std::string, int>& taken = takenFromState_[stateOf(group)];
    int visits = 0;
    for (const auto& entry : taken) {
        visits += entry.second;
    }
    // Back in the same state again and again: every action taken from it before loses appeal
    // by the times it was taken, so the group tries the others in turn.
    const bool circling = visits >= kPatience;
    std::uniform_real_distribution<double> jitter(0.0, 0.5);
    size_t best = 0;
    double bestScore = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        double score = choices[i].score + preference(choices[i], group, world) + jitter(random);
        if (circling) {
            auto before = taken.find(keyOf(choices[i]));
            // After six visits, an action taken four times loses 16 and one taken twice loses 8,
            // while an untried one keeps its full score.
            score -= kLoopPenalty * (before == taken.end() ? 0 : before->second);
        }
        // The first choice is taken unconditionally because scores can be negative, and none might
        // beat the starting 0.
        if (i == 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    ++taken[keyOf(choices[best])];
    return choices[best];
}

// The score is left out, so an action keeps its key when its score changes; party size and tools
// are kept, so a hunt by three and a hunt by four are counted apart.
std::string GreedyPolicy::keyOf(const PlayChoice& choice) {
    return std::to_string(static_cast<int>(choice.kind)) + " " + choice.id + " " +
           std::to_string(choice.hunters) + (choice.withTools ? " tools" : "");
}

std::string GreedyPolicy::stateOf(const Group& group) {
    // Resources are left out: they pile up without bound while the group circles.
    std::string state = std::to_string(group.getPendingGoals().size()) + "|" +
                        std::to_string(group.getFood()) + "|";
    const Camp* here = group.getCurrentCamp();
    if (here != nullptr) {
        state += here->getName();
        for (const auto& [animal, count] : here->getHerds()) {
            state += " " + animal + "=" + std::to_string(count);
        }
    }
    // The separator keeps the two lists apart, so a tool and a prey sharing an id do not give the
    // same state.
    for (const auto* counts : {&group.getTools(), &group.getPreys()}) {
        state += "|";
        for (const auto& [id, count] : *counts) {
            state += " " + id + "=" + std::to_string(count);
        }
    }
    return state;
}

const char* GreedyPolicy::activityOf(PlayChoice::Kind kind) {
    switch (kind) {
        case PlayChoice::Kind::Gather:
            return "gather";
        case PlayChoice::Kind::Make:
            return "make";
        case PlayChoice::Kind::Hunt:
            return "hunt";
        case PlayChoice::Kind::Butcher:
            return "butcher";
        case PlayChoice::Kind::Move:
        case PlayChoice::Kind::Unblock:
            return "move";
        case PlayChoice::Kind::Innovate:
            return "innovate";
    }
    return "";
}

}  // namespace Veyrun
