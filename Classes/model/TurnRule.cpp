/*
 * Carries a turn from one action to the next, either step by step or in one go through playTurn.
 * Each step changes the group or the world and returns a fresh record of what happened. The
 * offered events stay in the world between rollEvent and runEvent, so a roll has to come before
 * the run that uses its index.
 */
#include "Classes/model/TurnRule.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/StayStatistics.h"
#include "engine/core/Random.h"

namespace Veyrun {

namespace {

// Every migration opens a fresh camp scene with a roll of its own; with a food limit below 1
// each event taken there ends in another migration. A player touches through each one, a tool
// must stop somewhere.
constexpr int kMostCampsInOneTurn = 16;

}  // namespace

TurnRule::TurnRule(World& world, Group& group, StayStatistics& statistics)
    : world_(world), group_(group), statistics_(statistics) {}

bool TurnRule::mustMigrate() const {
    return group_.getFood() <= 0;
}

TurnStep TurnRule::migrate() {
    TurnStep step;
    const int before = group_.getFood();
    group_.migrate();
    step.migrated = true;
    step.foodChange = group_.getFood() - before;
    return step;
}

void TurnRule::beginNewStay() {
    statistics_.newMigration();
}

TurnStep TurnRule::checkGoal() {
    TurnStep step;
    // Read before the check, because a successful check moves the group on to its next goal, which
    // is read afterwards.
    const Goal* current = group_.getCurrentGoal();
    if (current == nullptr || !group_.checkGoal()) {
        return step;
    }
    step.goalAchieved = true;
    step.achievedGoal = current->getId();
    step.nextGoal = group_.getCurrentGoal();
    step.storyFinished = step.nextGoal == nullptr;
    return step;
}

TurnStep TurnRule::rollEvent() {
    TurnStep step;
    if (!group_.hasActed()) {
        return step;
    }
    // Set even when no event comes of it, since the roll is spent either way.
    step.eventRolled = true;
    // A frequency of 30 lets 30 of the 100 numbers through. The world is asked to pick only after
    // the number has passed.
    if (engine::Random::uniformInt(1, 100) <= world_.getEventFrequency() && world_.pickEvents()) {
        step.eventsOffered = world_.getEvents();
    }
    return step;
}

TurnStep TurnRule::runEvent(int choice) {
    TurnStep step;
    const std::vector<Event*>& offered = world_.getEvents();
    if (choice < 0 || static_cast<size_t>(choice) >= offered.size()) {
        return step;
    }
    // Taken out before the run, because the world empties its offered list there. The event
    // outlives the run even when it is unique, as the world retires it instead of destroying it.
    const Event* event = offered[static_cast<size_t>(choice)];
    const int before = group_.getFood();
    world_.runEvent(choice);
    group_.progressMade();
    step.eventRun = event;
    step.foodChange = group_.getFood() - before;
    return step;
}

void TurnRule::endTurn() {
    group_.resetAct();
}

TurnReport TurnRule::playTurn(const EventChooser& choose, Entry entry) {
    TurnReport report;
    const int foodBefore = group_.getFood();
    // An opening skips only the first food check; later rounds of the loop make it.
    bool checkFood = entry == Entry::AfterAction;
    bool rolledHere = false;
    int camps = 1;
    while (true) {
        if (checkFood && mustMigrate()) {
            // camps starts at 1, so a turn holds at most 15 migrations and may end with the food
            // still at 0 or below.
            if (camps == kMostCampsInOneTurn) {
                break;
            }
            migrate();
            beginNewStay();
            ++report.migrations;
            ++camps;
            // The camp scene after a migration is a new one: it may roll again.
            rolledHere = false;
        }
        checkFood = true;
        // One action can complete several goals in a row, so the check repeats until one fails.
        // Finishing the story returns at once, without endTurn.
        for (TurnStep goal = checkGoal(); goal.goalAchieved; goal = checkGoal()) {
            report.goalsAchieved.push_back(goal.achievedGoal);
            if (goal.storyFinished) {
                report.storyFinished = true;
                report.foodChange = group_.getFood() - foodBefore;
                return report;
            }
        }
        // After an event the loop comes back for food and goals, but the same camp does not roll
        // twice.
        if (rolledHere) {
            break;
        }
        TurnStep roll = rollEvent();
        rolledHere = roll.eventRolled;
        if (roll.eventsOffered.empty()) {
            break;
        }
        const int choice = choose ? choose(roll.eventsOffered) : 0;
        TurnStep taken = runEvent(choice);
        // An index outside the offered events ran nothing and left the offer in place, so the
        // first event is taken and eventRun is set for the line below.
        if (taken.eventRun == nullptr) {
            taken = runEvent(0);
        }
        report.eventsRun.push_back(taken.eventRun->getId());
    }
    endTurn();
    report.foodChange = group_.getFood() - foodBefore;
    return report;
}

}  // namespace Veyrun
