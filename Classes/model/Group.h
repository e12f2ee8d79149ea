// The player's tribe: food, inventory, camps, innovations, goals and the rules of every action.
// A process-wide singleton that owns its camps, innovations and goals.
#pragma once

#include <functional>  // Required for: the action callbacks
#include <memory>      // Required for: std::unique_ptr
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "Classes/model/Animal.h"
#include "Classes/model/Camp.h"
#include "Classes/model/Counts.h"
#include "Classes/model/Goal.h"
#include "Classes/model/Innovation.h"

namespace Veyrun {

class Group {
public:
    using Callback = std::function<void()>;

    static Group& getInstance();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const int& getFood() const { return food_; }
    const int& getMaxFood() const { return maxFood_; }
    std::vector<std::unique_ptr<Camp>>& getCamps() { return camps_; }
    const std::vector<std::unique_ptr<Camp>>& getCamps() const { return camps_; }
    Camp* const& getCurrentCamp() const { return currentCamp_; }
    const Counts& getResources() const { return resources_; }
    const Counts& getTools() const { return tools_; }
    const Counts& getPreys() const { return preys_; }
    // Not yet developed, in story order.
    std::vector<std::unique_ptr<Innovation>>& getInnovations() { return innovations_; }
    const std::vector<std::unique_ptr<Innovation>>& getInnovations() const { return innovations_; }
    const std::vector<std::unique_ptr<Innovation>>& getDevelopedInnovations() const {
        return developedInnovations_;
    }
    const std::vector<std::unique_ptr<Goal>>& getPendingGoals() const { return pendingGoals_; }
    const std::vector<std::unique_ptr<Goal>>& getAchievedGoals() const { return achievedGoals_; }
    const float& getDistHunting() const { return distHunting_; }
    const float& getEffectHunter() const { return effectHunter_; }
    const int& getLastHunted() const { return lastHunted_; }
    const bool& hasActed() const { return acted_; }

    // The first camp with that name, or nullptr.
    Camp* findCamp(const std::string& name) const;
    bool isInnovationDeveloped(const std::string& id) const;

    // The food rule: food + change, no more than the limit, and anything below 1 becomes 0.
    void updateFood(int change);
    // The limit moves by `change`; below 1 it becomes 0. Food is not clamped here.
    void updateMaxFood(int change);
    // The count rule: the entry (created at 0) moves by `change`, never below 0.
    void updateResource(const std::string& id, int change);
    void updateTool(const std::string& id, int change);
    void updatePrey(const std::string& id, int change);
    void resetAct() { acted_ = false; }
    // The count held; "food" as a resource is the food. An unknown category logs and gives 0.
    int getInventoryItem(const std::string& category, const std::string& id) const;

    bool canGather(const std::string& area) const;
    bool canMake(const std::string& tool) const;
    bool canHunt(const std::string& animal, int hunters) const;
    bool canButcher(const std::string& animal, bool withTools) const;
    bool canMove(const std::string& camp) const;
    bool canUnblock(const std::string& camp) const;
    bool canInnovate(const std::string& id) const;

    void gather(const std::string& area);
    void make(const std::string& tool);
    void prepareHunt(const std::string& animal, int hunters);
    void hunt(int taken, const std::string& animal);
    void butcher(const std::string& animal, bool withTools);
    // What butchering `prey` yields: everything it holds with tools; with bare hands a third of
    // the meat (rounded half up) and one of everything else.
    static Counts butcheringYield(const Animal& prey, bool withTools);
    void move(const std::string& camp);
    void unblock(const std::string& camp);
    void innovate(const std::string& id);
    void applyInnovation(Innovation& innovation);
    void migrate();

    // The first pending goal, or nullptr.
    Goal* getCurrentGoal() const;
    // Moves the current goal to the achieved ones when it is completed.
    bool checkGoal();
    bool goalAchieved(const std::string& id) const;

    // Empties the camps, inventory, innovations and goals; food, limits and callbacks stay.
    void clear();

    // A registration replaces the previous one; an empty callback calls nothing.
    void setGatherDone(Callback callback) { gatherDone_ = std::move(callback); }
    void setMakeDone(Callback callback) { makeDone_ = std::move(callback); }
    void setButcherDone(Callback callback) { butcherDone_ = std::move(callback); }
    void setInnovateDone(Callback callback) { innovateDone_ = std::move(callback); }
    void setMoveDone(Callback callback) { moveDone_ = std::move(callback); }
    void setUnblockDone(Callback callback) { unblockDone_ = std::move(callback); }

    // Called after every completed action (gathering, tool making, a hunt, butchering, a move,
    // an unblock, an innovation) and every goal reached, before the scene's own callback; the
    // game saves there, so a kill loses at most the action under way. Empty: none.
    void setProgressMade(Callback callback) { progressMade_ = std::move(callback); }
    // Tells that listener of a change made outside the group's actions (an event taken).
    void progressMade() const { call(progressMade_); }

    // The story loader and the saved game set the state as stored, without the rules above.
    void setFood(int food) { food_ = food; }
    void setMaxFood(int maxFood) { maxFood_ = maxFood; }
    void setDistHunting(float distHunting) { distHunting_ = distHunting; }
    void setEffectHunter(float effectHunter) { effectHunter_ = effectHunter; }
    void setCurrentCamp(Camp* camp) { currentCamp_ = camp; }
    void setResource(const std::string& id, int count) { resources_[id] = count; }
    void setTool(const std::string& id, int count) { tools_[id] = count; }
    void setPrey(const std::string& id, int count) { preys_[id] = count; }
    Camp& addCamp(std::unique_ptr<Camp> camp);
    void addInnovation(std::unique_ptr<Innovation> innovation);
    void addGoal(std::unique_ptr<Goal> goal);
    // Moves the current goal to the achieved ones without checking or counting it.
    void markCurrentGoalAchieved();

private:
    Group();
    bool holdsTools(const Counts& needed, int times) const;
    void spendTools(const Counts& spent, int times);
    void gain(const Counts& gains);
    void countAction();
    static void call(const Callback& callback);

    int food_ = 0;
    int maxFood_ = 0;
    Camp* currentCamp_ = nullptr;
    std::vector<std::unique_ptr<Camp>> camps_;
    Counts resources_;
    Counts preys_;
    Counts tools_;
    std::vector<std::unique_ptr<Innovation>> innovations_;
    std::vector<std::unique_ptr<Innovation>> developedInnovations_;
    std::vector<std::unique_ptr<Goal>> pendingGoals_;
    std::vector<std::unique_ptr<Goal>> achievedGoals_;
    bool acted_ = true;
    float distHunting_ = 0.05f;
    float effectHunter_ = 0.85f;
    int lastHunted_ = 0;
    Callback gatherDone_;
    Callback makeDone_;
    Callback butcherDone_;
    Callback innovateDone_;
    Callback moveDone_;
    Callback unblockDone_;
    Callback progressMade_;
};

}  // namespace Veyrun
