/*
 * Turns a policy name into a policy object and works out what a choice would do to the group's
 * food. create matches the name and builds the class behind it, while foodChangeOf looks the
 * choice's id up in the catalogue that fits its kind. The estimate only reads the group and the
 * world, so a policy may ask it about choices it never takes.
 */
#include "Classes/model/PlayPolicy.h"

#include <cmath>    // Required for: std::isfinite
#include <cstdlib>  // Required for: std::strtod

#include "Classes/model/Camp.h"
#include "Classes/model/CarefulPolicy.h"
#include "Classes/model/GreedyPolicy.h"
#include "Classes/model/Group.h"
#include "Classes/model/Innovation.h"
#include "Classes/model/RandomPolicy.h"
#include "Classes/model/StrategyPolicy.h"
#include "Classes/model/WeakPolicy.h"
#include "Classes/model/World.h"

namespace Veyrun {

namespace {

// A list without a "food" entry counts as 0, so callers need no test of their own.
int foodIn(const Counts& counts) {
    auto found = counts.find("food");
    return found == counts.end() ? 0 : found->second;
}

// "0.3" as a probability; false for anything else, also for trailing text.
bool parseProbability(const std::string& text, double& value) {
    // strtod reads nothing from an empty text and leaves end at its start, which is also its end,
    // so without this test "" would pass as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // end must reach the end of the text: "0.3" does, "0.3x" stops at the x and fails. strtod also
    // reads "inf" and "nan", which isfinite refuses.
    return end == text.c_str() + text.size() && std::isfinite(value) && value >= 0.0 &&
           value <= 1.0;
}

}  // namespace

// Draws nothing from the generator, so a policy that keeps this default leaves the random sequence
// as it was.
int PlayPolicy::chooseEvent(const std::vector<Event*>& /*offered*/, std::mt19937& /*random*/) {
    return 0;
}

std::unique_ptr<PlayPolicy> PlayPolicy::create(const std::string& name) {
    const std::string weak = "weak:";
    // rfind from position 0 can match only at the start, so this is a prefix test. "weak:0.3"
    // leaves "0.3" to parse, and a bare "weak:" leaves an empty text and ends in nullptr.
    if (name.rfind(weak, 0) == 0) {
        double mistakes = 0;
        if (!parseProbability(name.substr(weak.size()), mistakes)) {
            return nullptr;
        }
        return std::make_unique<WeakPolicy>(mistakes);
    }
    if (name == "greedy") {
        return std::make_unique<GreedyPolicy>();
    }
    if (name == "careful") {
        return std::make_unique<CarefulPolicy>();
    }
    if (name == "random") {
        return std::make_unique<RandomPolicy>();
    }
    if (name == "hoard") {
        return std::make_unique<StrategyPolicy>(StrategyPolicy::Focus::Hoard);
    }
    if (name == "rush") {
        return std::make_unique<StrategyPolicy>(StrategyPolicy::Focus::Rush);
    }
    if (name == "innovate") {
        return std::make_unique<StrategyPolicy>(StrategyPolicy::Focus::Innovate);
    }
    if (name == "hunt") {
        return std::make_unique<StrategyPolicy>(StrategyPolicy::Focus::Hunt);
    }
    return nullptr;
}

const std::vector<std::string>& PlayPolicy::reportNames() {
    // Built on the first call and kept, so the returned reference stays valid. Each entry must be
    // a name create accepts, or the caller gets nullptr for it.
    static const std::vector<std::string> names = {"greedy", "careful", "weak:0.3", "random",
                                                   "hoard",  "rush",    "innovate", "hunt"};
    return names;
}

// An id missing from its catalogue gives 0, the same as a choice that leaves the food alone.
int PlayPolicy::foodChangeOf(const PlayChoice& choice, const Group& group, const World& world) {
    using Kind = PlayChoice::Kind;
    int change = 0;
    switch (choice.kind) {
        case Kind::Gather: {
            auto area = world.getAreas().find(choice.id);
            if (area != world.getAreas().end()) {
                // An area that yields 5 food and requires 2 changes the food by 3; one without
                // food in its yield only costs.
                change = foodIn(area->second.resources) - area->second.foodReq;
            }
            break;
        }
        case Kind::Make: {
            auto tool = world.getTools().find(choice.id);
            change = tool == world.getTools().end() ? 0 : -foodIn(tool->second.resources);
            break;
        }
        case Kind::Hunt: {
            auto animal = world.getAnimals().find(choice.id);
            // Each hunter costs the animal's food value: 3 hunters at 2 food make -6.
            change = animal == world.getAnimals().end() ? 0 : -choice.hunters * animal->second.food;
            break;
        }
        case Kind::Butcher: {
            auto animal = world.getAnimals().find(choice.id);
            // Without tools 5 meat gives 2 (1.67 + 0.5, cut to 2) and 4 meat gives 1 (1.33 + 0.5,
            // cut to 1).
            const int meat =
                animal == world.getAnimals().end() ? 0 : foodIn(animal->second.resources);
            // Without the tools a third of the meat, rounded half up, as the butcher rule has it.
            change = choice.withTools ? meat : static_cast<int>(meat / 3.0 + 0.5);
            break;
        }
        case Kind::Move: {
            const Camp* camp = group.findCamp(choice.id);
            change = camp == nullptr ? 0 : -camp->getFoodReq();
            break;
        }
        case Kind::Unblock: {
            const Camp* camp = group.findCamp(choice.id);
            // An unknown camp is turned into end(), so it shares the next test with a camp whose
            // block is not in the catalogue.
            auto block = camp == nullptr ? world.getBlocks().end()
                                         : world.getBlocks().find(camp->getBlock());
            change = block == world.getBlocks().end() ? 0 : -block->second.food;
            break;
        }
        case Kind::Innovate:
            // Several food requirements add up: 3 and 2 make -5. Other resources, tools and preys
            // do not count here.
            for (const auto& innovation : group.getInnovations()) {
                if (innovation->getId() != choice.id) {
                    continue;
                }
                for (const auto& requirement : innovation->getRequirements()) {
                    if (requirement->getType() == "resource" &&
                        requirement->getOption() == "food") {
                        change -= requirement->getValue();
                    }
                }
            }
            break;
    }
    return change;
}

}  // namespace Veyrun
