/*
 * Plays a story repeatedly on the shared World, Group and UserData objects and adds one GameResult
 * per game to a report. playStory checks the policy and the story, then playGame reseeds the
 * generators, reloads the world and alternates one policy choice with one turn of the game's rules
 * until an outcome is reached or the action limit ends the loop. Since the game state is shared,
 * games must run one after another.
 */
#include "tools/veyrun-sim/Simulator.h"

#include "Classes/model/GoalReachability.h"
#include "Classes/model/GreedyPolicy.h"
#include "Classes/model/Group.h"
#include "Classes/model/HuntGround.h"
#include "Classes/model/HuntTactic.h"
#include "Classes/model/TurnRule.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Random.h"

namespace Veyrun::Sim {

// An unknown policy name leaves policy_ null; playStory tests for that before playing.
Simulator::Simulator(const SimOptions& options)
    : options_(options), policy_(PlayPolicy::create(options.policy)) {}

// The named policy replaces the current one for good, so later calls without a name use it too. An
// unknown name leaves policy_ null, and those calls then fail until a known name is given.
bool Simulator::playStory(const std::string& story, const std::string& policy, StoryReport& report,
                          std::string& error) {
    policy_ = PlayPolicy::create(policy);
    if (!policy_) {
        error = "no policy " + policy;
        return false;
    }
    return playStory(story, report, error);
}

bool Simulator::playStory(const std::string& story, StoryReport& report, std::string& error) {
    if (!policy_) {
        error = "no policy " + options_.policy;
        return false;
    }
    // The World outlives this call and the seed source captures this, so each way out below puts
    // an empty source back.
    World& world = World::getInstance();
    // The picker's seed comes from the replay's own generator instead of the OS random device.
    world.setPickerSeedSource([this] { return static_cast<uint32_t>(pickerRandom_()); });
    // This load only shows whether the story can be played; playGame loads it again for each game.
    world.load(story);
    if (Group::getInstance().getCurrentCamp() == nullptr) {
        error = "story " + story + " has no current camp (missing, broken or without \"init\")";
        world.setPickerSeedSource({});
        return false;
    }
    for (int game = 0; game < options_.games; ++game) {
        // With seed 1 the games get 1, 7920, 15839 and so on. The unsigned sum wraps around
        // instead of overflowing.
        report.add(playGame(story, options_.seed + static_cast<uint32_t>(game) * 7919u));
    }
    world.setPickerSeedSource({});
    return true;
}

GameResult Simulator::playGame(const std::string& story, uint32_t gameSeed) {
    // The shared generator also shuffles the event picker's candidates.
    engine::Random::seed(gameSeed);
    // The policy and the event picker draw from separate generators, so a policy that draws more
    // numbers does not shift the picker's seeds. Both start from the game's seed before the world
    // is loaded.
    policyRandom_.seed(gameSeed ^ 0x5eedu);
    pickerRandom_.seed(gameSeed ^ 0x9e3779b9u);
    World::getInstance().load(story);
    UserData::getInstance().newMigration();
    policy_->newGame();

    GameResult result;
    TurnRule rule(World::getInstance(), Group::getInstance(),
                  UserData::getInstance().getStatistics());
    auto takeEvent = [this](const std::vector<Event*>& offered) {
        return policy_->chooseEvent(offered, policyRandom_);
    };
    // Keeps the first time each thing happens; a negative value means not yet. The action counter
    // is raised before the turn is played, so a goal met in the turn after the third action is
    // recorded as 3, and one met in the opening turn as 0.
    auto note = [&result](const TurnReport& turn) {
        if (result.firstGoal < 0 && !turn.goalsAchieved.empty()) {
            result.firstGoal = result.actions;
        }
        if (result.firstMigration < 0 && turn.migrations > 0) {
            result.firstMigration = result.actions;
        }
        return turn.storyFinished;
    };
    // A new game opens on the goal check, and the first camp scene may roll for an event.
    bool finished = note(rule.playTurn(takeEvent, TurnRule::Entry::Opening));
    // When the action limit ends the loop no outcome is assigned, so the result keeps the one
    // GameResult starts with.
    while (!finished && result.actions < options_.maxActions) {
        // Tested before the choices are listed, so a game with a dead goal and no legal action
        // counts as unwinnable, not stuck.
        if (GoalReachability::firstDeadGoal(Group::getInstance(), World::getInstance())) {
            result.outcome = Outcome::Unwinnable;
            break;
        }
        std::vector<PlayChoice> choices =
            GreedyPolicy::legalChoices(Group::getInstance(), World::getInstance());
        if (choices.empty()) {
            result.outcome = Outcome::Stuck;
            break;
        }
        const PlayChoice& choice =
            policy_->choose(choices, Group::getInstance(), World::getInstance(), policyRandom_);
        if (choice.kind == PlayChoice::Kind::Hunt && result.firstHunt < 0) {
            // The counter is raised only after perform, hence the extra one: a hunt chosen as the
            // third action finds 2 and is recorded as 3.
            result.firstHunt = result.actions + 1;
        }
        perform(choice);
        ++result.actions;
        finished = note(rule.playTurn(takeEvent));
    }
    // The flag decides, not the counter, so a story finished by the last permitted action still
    // counts as finished.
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
            // With no animals left the hunting ground is not played and 0 is passed, but
            // group.hunt is still called to complete the prepared hunt.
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

}  // namespace Veyrun::Sim
