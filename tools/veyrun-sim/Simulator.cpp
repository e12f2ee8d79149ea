#include "tools/veyrun-sim/Simulator.h"

#include "Classes/model/GreedyPolicy.h"
#include "Classes/model/Group.h"
#include "Classes/model/HuntGround.h"
#include "Classes/model/HuntTactic.h"
#include "Classes/model/TurnRule.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Random.h"

namespace Veyrun::Sim {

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
        std::vector<PlayChoice> choices =
            GreedyPolicy::legalChoices(Group::getInstance(), World::getInstance());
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

const PlayChoice& Simulator::choose(const std::vector<PlayChoice>& choices) {
    if (options_.policy == Policy::Random) {
        std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
        return choices[pick(policyRandom_)];
    }
    return GreedyPolicy::choose(choices, policyRandom_);
}

void Simulator::perform(const PlayChoice& choice) {
    using Kind = PlayChoice::Kind;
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
        return GreedyPolicy::chooseEvent(offered);
    }
    std::uniform_int_distribution<int> pick(0, static_cast<int>(offered.size()) - 1);
    return pick(policyRandom_);
}

}  // namespace Veyrun::Sim
