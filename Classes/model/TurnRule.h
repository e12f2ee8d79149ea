// What happens between two actions of the group, written once for the camp scene, the info
// panel, the simulator and the fuzz harness: the food check, the migration and the new stay's
// statistics record, the goal chain, the event roll and the event the player takes.
//
// Ownership: refers to the world, the group and the statistics for its own lifetime and owns
// nothing; it keeps no state of its own, so a scene may make one whenever it needs it. Whether
// this camp scene has already rolled for an event is the scene's to remember (one roll per
// camp scene), and so is when to call each step: a scene runs its animations in between.
//
// The order a camp scene follows after an action, each step reporting what it did:
//
//   TurnRule rule(World::getInstance(), Group::getInstance(),
//                 UserData::getInstance().getStatistics());
//   if (rule.mustMigrate()) {             // 0.5 s after the scene opens
//       rule.migrate();                   // darkening, then the migration scene; the camp
//       ...                               // scene after it labels the layer of the stay left,
//       rule.beginNewStay();              // then starts the new stay's record
//   }
//   TurnStep goal = rule.checkGoal();     // repeated while goal.goalAchieved (goal messages
//   if (goal.storyFinished) ...           // in between); the last goal ends the story
//   if (!eventRolled) {
//       TurnStep roll = rule.rollEvent(); // needs the group to have acted
//       eventRolled = roll.eventRolled;
//       if (!roll.eventsOffered.empty()) ...  // the info panel offers them
//   }
//   TurnStep taken = rule.runEvent(choice);   // then the food check again, from the top
//   rule.endTurn();                       // nothing offered: the landscape unblurs
//
// Tools that need no animation run all of it with playTurn.
#pragma once

#include <functional>  // Required for: the event chooser
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

namespace Veyrun {

class Event;
class Goal;
class Group;
class StayStatistics;
class World;

// What one step did, for a scene to animate; the fields a step does not touch keep their
// defaults.
struct TurnStep {
    // migrate: the group left its camp.
    bool migrated = false;
    // checkGoal: the current goal was reached; its id, and the goal now current (nullptr when
    // none is left).
    bool goalAchieved = false;
    std::string achievedGoal;
    const Goal* nextGoal = nullptr;
    // checkGoal: the goal just reached was the last one.
    bool storyFinished = false;
    // rollEvent: the group had acted, so a number was drawn (the scene's one roll is spent).
    bool eventRolled = false;
    // rollEvent: the one or two events to choose from; empty when none comes.
    std::vector<Event*> eventsOffered;
    // runEvent: the event that was run, nullptr for a choice outside the offered ones.
    const Event* eventRun = nullptr;
    // Food after the step minus food before.
    int foodChange = 0;
};

// What playTurn did, in order of the steps.
struct TurnReport {
    int migrations = 0;
    std::vector<std::string> goalsAchieved;
    bool storyFinished = false;
    // Ids of the events run.
    std::vector<std::string> eventsRun;
    int foodChange = 0;
};

class TurnRule {
public:
    // Picks the index of the event to take among the offered ones (one or two).
    using EventChooser = std::function<int(const std::vector<Event*>& offered)>;

    // How a turn begins: after an action the food is checked first; a new game (and the camp
    // scene right after a migration) goes straight to the goal check.
    enum class Entry { AfterAction, Opening };

    TurnRule(World& world, Group& group, StayStatistics& statistics);

    // True when the food has run out, so the group must migrate instead of checking its goals.
    bool mustMigrate() const;
    // The group migrates (food, bones, herds; it counts as having acted). The new stay's
    // record is not started here: the stay just ended is still shown and labelled first.
    TurnStep migrate();
    // Starts the statistics record of the stay that begins at the new camp.
    void beginNewStay();
    // One link of the goal chain: the current goal moves to the achieved ones when completed.
    // A story without goals never finishes.
    TurnStep checkGoal();
    // Draws 1 to 100 from the shared generator when the group has acted; at most the story's
    // event frequency, the world picks one or two events. Nothing is drawn when it has not.
    TurnStep rollEvent();
    // Runs the offered event at `choice` with its effects; a choice outside them does nothing.
    TurnStep runEvent(int choice);
    // The turn is over and the player may act again: the group has not acted since.
    void endTurn();

    // Everything above in the camp scene's order, until the player may act again or the story
    // is finished: `choose` picks among offered events. A story whose food limit is below 1
    // migrates again after every event; such a turn stops after a bounded number of camps.
    TurnReport playTurn(const EventChooser& choose, Entry entry = Entry::AfterAction);

private:
    World& world_;
    Group& group_;
    StayStatistics& statistics_;
};

}  // namespace Veyrun
