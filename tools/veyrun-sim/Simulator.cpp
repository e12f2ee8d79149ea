#include "tools/veyrun-sim/Simulator.h"

#include <set>  // Required for: what the current goal wants

#include "Classes/model/Group.h"
#include "Classes/model/HuntGround.h"
#include "Classes/model/HuntTactic.h"
#include "Classes/model/RequirementMove.h"
#include "Classes/model/RequirementUnblock.h"
#include "Classes/model/TurnRule.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Random.h"

namespace Veyrun::Sim {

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
std::string campTheGoalWants() {
    const Goal* goal = Group::getInstance().getCurrentGoal();
    if (goal == nullptr) {
        return "";
    }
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
std::set<std::string> thingsTheGoalWants() {
    std::set<std::string> wanted;
    const Group& group = Group::getInstance();
    const World& world = World::getInstance();
    const Goal* goal = group.getCurrentGoal();
    if (goal == nullptr) {
        return wanted;
    }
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
                if (id == item || animal.resources.count(item) > 0) {
                    for (const auto& tool : animal.huntTools) {
                        if (group.getInventoryItem("tool", tool.first) < 2LL * tool.second) {
                            addTool(tool.first);
                        }
                    }
                }
            }
        } else if (type == "move" || type == "unblock") {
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

double wantedBonus(const std::set<std::string>& wanted, const Counts& yields) {
    for (const auto& entry : yields) {
        if (entry.first != "food" && entry.second > 0 && wanted.count(entry.first) > 0) {
            return 20.0;
        }
    }
    return 0.0;
}

bool hereGives(const Camp& here, const std::set<std::string>& wanted) {
    const auto& areas = World::getInstance().getAreas();
    for (const auto& area : here.getAreas()) {
        auto found = areas.find(area);
        if (found != areas.end() && wantedBonus(wanted, found->second.resources) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool Simulator::playStory(const std::string& story, StoryReport& report, std::string& error) {
    World& world = World::getInstance();
    // The picker's seed comes from the replay's own generator instead of the OS random device.
    world.setPickerSeedSource([this] { return static_cast<uint32_t>(pickerRandom_()); });
    world.load(story);
    if (Group::getInstance().getCurrentCamp() == nullptr) {
        error = "story " + story + " has no current camp (missing, broken or without \"init\")";
        world.setPickerSeedSource({});
        return false;
    }
    for (int game = 0; game < options_.games; ++game) {
        report.add(playGame(story, options_.seed + static_cast<uint32_t>(game) * 7919u));
    }
    world.setPickerSeedSource({});
    return true;
}

GameResult Simulator::playGame(const std::string& story, uint32_t gameSeed) {
    // The shared generator also shuffles the event picker's candidates.
    engine::Random::seed(gameSeed);
    policyRandom_.seed(gameSeed ^ 0x5eedu);
    pickerRandom_.seed(gameSeed ^ 0x9e3779b9u);
    World::getInstance().load(story);
    UserData::getInstance().newMigration();

    GameResult result;
    TurnRule rule(World::getInstance(), Group::getInstance(),
                  UserData::getInstance().getStatistics());
    auto takeEvent = [this](const std::vector<Event*>& offered) { return chooseEvent(offered); };
    // A new game opens on the goal check, and the first camp scene may roll for an event.
    bool finished = rule.playTurn(takeEvent, TurnRule::Entry::Opening).storyFinished;
    while (!finished && result.actions < options_.maxActions) {
        std::vector<Choice> choices = legalChoices();
        if (choices.empty()) {
            result.outcome = Outcome::Stuck;
            break;
        }
        perform(choose(choices));
        ++result.actions;
        finished = rule.playTurn(takeEvent).storyFinished;
    }
    if (finished) {
        result.outcome = Outcome::Finished;
    }
    // Counted and graded by the game's own rules: one statistics record per camp stay, and the
    // grade a finished story stores.
    const UserData& data = UserData::getInstance();
    result.migrations = data.getNumMigrations();
    result.grade = result.outcome == Outcome::Finished ? data.getCurrentScore(true) : 0;
    return result;
}

std::vector<Simulator::Choice> Simulator::legalChoices() const {
    using Kind = Choice::Kind;
    const Group& group = Group::getInstance();
    const World& world = World::getInstance();
    const Camp& here = *group.getCurrentCamp();
    const std::string wanted = campTheGoalWants();
    const std::set<std::string> needs = thingsTheGoalWants();
    std::vector<Choice> choices;
    for (const auto& area : here.getAreas()) {
        auto found = world.getAreas().find(area);
        if (found != world.getAreas().end() && group.canGather(area)) {
            double score = static_cast<double>(foodOf(found->second.resources)) -
                           found->second.foodReq +
                           0.5 * static_cast<double>(countOf(found->second.resources)) +
                           wantedBonus(needs, found->second.resources);
            choices.push_back({Kind::Gather, area, 0, false, score});
        }
    }
    for (const auto& [id, tool] : world.getTools()) {
        if (group.canMake(id)) {
            double score = 1.0 - static_cast<double>(foodOf(tool.resources)) +
                           (needs.count(id) > 0 ? 30.0 : 0.0);
            choices.push_back({Kind::Make, id, 0, false, score});
        }
    }
    for (const auto& [id, animal] : world.getAnimals()) {
        for (int hunters = 2; hunters <= 4; ++hunters) {
            if (group.canHunt(id, hunters)) {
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
                choices.push_back(
                    {Kind::Butcher, id, 0, withTools, bonus + (withTools ? meat : meat / 3.0)});
            }
        }
    }
    for (const auto& camp : group.getCamps()) {
        if (camp.get() == &here) {
            continue;
        }
        double bonus = camp->getName() == wanted ? 100.0 : -2.0;
        // A camp whose areas give what the goal needs is worth the walk.
        for (const auto& area : camp->getAreas()) {
            auto found = world.getAreas().find(area);
            if (found != world.getAreas().end() &&
                wantedBonus(needs, found->second.resources) > 0 && !hereGives(here, needs)) {
                bonus += 15.0;
                break;
            }
        }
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

const Simulator::Choice& Simulator::choose(const std::vector<Choice>& choices) {
    if (options_.policy == Policy::Random) {
        std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
        return choices[pick(policyRandom_)];
    }
    // Greedy: the best score, ties broken at random so that games still differ.
    std::uniform_real_distribution<double> jitter(0.0, 0.5);
    size_t best = 0;
    double bestScore = choices[0].score + jitter(policyRandom_);
    for (size_t i = 1; i < choices.size(); ++i) {
        double score = choices[i].score + jitter(policyRandom_);
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return choices[best];
}

void Simulator::perform(const Choice& choice) {
    using Kind = Choice::Kind;
    Group& group = Group::getInstance();
    switch (choice.kind) {
        case Kind::Gather:
            group.gather(choice.id);
            break;
        case Kind::Make:
            group.make(choice.id);
            break;
        case Kind::Hunt: {
            // The hunt is played on the game's own hunting ground, the way a sensible player
            // places the party.
            group.prepareHunt(choice.id, choice.hunters);
            const int herd = group.getCurrentCamp()->getNumAnimals(choice.id);
            const HuntGround::Setup setup =
                HuntGround::forAnimal(World::getInstance().getAnimals().at(choice.id), group);
            group.hunt(herd > 0 ? HuntTactic::play(setup, herd, choice.hunters) : 0, choice.id);
            break;
        }
        case Kind::Butcher:
            group.butcher(choice.id, choice.withTools);
            break;
        case Kind::Move:
            group.move(choice.id);
            break;
        case Kind::Unblock:
            group.unblock(choice.id);
            break;
        case Kind::Innovate:
            group.innovate(choice.id);
            break;
    }
}

int Simulator::chooseEvent(const std::vector<Event*>& offered) {
    if (options_.policy != Policy::Random) {
        return 0;
    }
    std::uniform_int_distribution<int> pick(0, static_cast<int>(offered.size()) - 1);
    return pick(policyRandom_);
}

}  // namespace Veyrun::Sim
