/*
 * Rates how well a choice fits the plan the policy was made with; the choosing itself is inherited
 * from GreedyPolicy. Hoard and Hunt weigh food and meat, Rush reads the score the choice already
 * carries, and Innovate compares the choice with what the innovations still lack. The rating
 * depends only on the focus and the arguments, and stores nothing.
 */
#include "Classes/model/StrategyPolicy.h"

#include <algorithm>  // Required for: std::min

#include "Classes/model/Group.h"
#include "Classes/model/Innovation.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

// Greedy scores a choice that gives what the current goal asks for by 15 or more.
constexpr double kGoalScore = 15.0;

int meatOf(const std::string& animal, const World& world) {
    auto found = world.getAnimals().find(animal);
    if (found == world.getAnimals().end()) {
        return 0;
    }
    auto food = found->second.resources.find("food");
    return food == found->second.resources.end() ? 0 : food->second;
}

// Whether the choice yields something an innovation not yet developed still lacks.
bool feedsAnInnovation(const PlayChoice& choice, const Group& group, const World& world) {
    // Stays null for an unknown id and for kinds other than gathering and butchering; making a
    // tool is matched by the choice's id instead.
    const Counts* yields = nullptr;
    if (choice.kind == PlayChoice::Kind::Gather) {
        auto area = world.getAreas().find(choice.id);
        yields = area == world.getAreas().end() ? nullptr : &area->second.resources;
    } else if (choice.kind == PlayChoice::Kind::Butcher) {
        auto animal = world.getAnimals().find(choice.id);
        yields = animal == world.getAnimals().end() ? nullptr : &animal->second.resources;
    }
    for (const auto& innovation : group.getInnovations()) {
        for (const auto& requirement : innovation->getRequirements()) {
            // Food is passed over, otherwise an area that yields nothing but food would count as
            // feeding an innovation.
            if (requirement->isCompleted() || requirement->getOption() == "food") {
                continue;
            }
            if (choice.kind == PlayChoice::Kind::Make && requirement->getType() == "tool" &&
                requirement->getOption() == choice.id) {
                return true;
            }
            // Only the presence of the resource counts, not whether the yield covers the missing
            // amount.
            if (yields != nullptr && requirement->getType() == "resource" &&
                yields->count(requirement->getOption()) > 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

double StrategyPolicy::preference(const PlayChoice& choice, const Group& group,
                                  const World& world) const {
    using Kind = PlayChoice::Kind;
    switch (focus_) {
        case Focus::Hoard: {
            // Food now, and the meat a hunt brings home later.
            const int change = foodChangeOf(choice, group, world);
            // The food a hunt costs is cut off by the max below: a hunt for 6 food with 10 meat
            // rates 0 + 5 = 5, while gathering 3 food rates 6.
            double meat = choice.kind == Kind::Hunt ? 0.5 * meatOf(choice.id, world) : 0.0;
            return 2.0 * std::max(0, change) + meat;
        }
        // The rating jumps at the threshold: a score of 14 gives -3, 15 gives 7.5 and 20 gives 10.
        case Focus::Rush:
            // What the goal asks for, whatever it costs in food.
            return choice.score >= kGoalScore ? 0.5 * choice.score : -3.0;
        case Focus::Innovate:
            // Developing at 40 outranks collecting for an innovation at 12, and everything else
            // rates 0.
            if (choice.kind == Kind::Innovate) {
                return 40.0;
            }
            return feedsAnInnovation(choice, group, world) ? 12.0 : 0.0;
        case Focus::Hunt:
            // The meat weighs most and each hunter adds 1, so larger parties win for the same
            // animal: 10 meat with 3 hunters rates 18.
            if (choice.kind == Kind::Hunt) {
                return 1.5 * meatOf(choice.id, world) + choice.hunters;
            }
            return choice.kind == Kind::Butcher && choice.withTools ? 5.0 : 0.0;
    }
    return 0.0;
}

}  // namespace Veyrun
