/*
 * Holds the group's state during a game (camps, food, counted goods, innovations and goals) and
 * applies the rules of its actions to it. The can... methods test an action against the World
 * catalogue; the action itself does not test again but takes what it can, because counts and food
 * stop at 0, so callers ask first. An action usually pays its costs, collects its gains, reports
 * through progressMade and ends with its callback. A hunt is split in two: prepareHunt pays for
 * the party, and hunt later records the catch.
 */
#include "Classes/model/Group.h"

#include <algorithm>  // Required for: std::max

#include "Classes/model/Saturating.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

// Reading through find leaves no entry behind. That matters for preys, where GoalReachability
// takes an entry, even at 0, as a sign that an event can still raise the count.
int heldIn(const Counts& counts, const std::string& id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// The count rule: no change can overflow before the floor at 0.
void applyCountRule(Counts& counts, const std::string& id, int change) {
    // An unknown id gets an entry starting at 0, and the entry stays when the count falls back to
    // 0. With 2 held, a change of -5 leaves 0.
    int& count = counts[id];
    count = std::max(0, saturatingAdd(count, change));
}

void increaseStat(const std::string& key, int amount) {
    UserData::getInstance().increaseStat(key, amount);
}

}  // namespace

Group& Group::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new Group();
    return *instance;
}

Group::Group() = default;

// The camp stays owned by camps_, so the pointer must not be kept beyond clear(). With equal names
// the first camp added wins.
Camp* Group::findCamp(const std::string& name) const {
    for (const auto& camp : camps_) {
        if (camp->getName() == name) {
            return camp.get();
        }
    }
    return nullptr;
}

bool Group::isInnovationDeveloped(const std::string& id) const {
    for (const auto& innovation : developedInnovations_) {
        if (innovation->getId() == id) {
            return true;
        }
    }
    return false;
}

// The limit is applied before the floor, so that even a negative limit leaves 0 food. With 18 food
// and a limit of 20, a gain of 5 gives 20 and the surplus is lost.
void Group::updateFood(int change) {
    const int sum = saturatingAdd(food_, change);
    const int limited = sum < maxFood_ ? sum : maxFood_;
    food_ = limited < 1 ? 0 : limited;
}

// Food already held is not trimmed here: a lower limit takes hold at the next updateFood.
void Group::updateMaxFood(int change) {
    const int sum = saturatingAdd(maxFood_, change);
    maxFood_ = sum < 1 ? 0 : sum;
}

void Group::updateResource(const std::string& id, int change) {
    applyCountRule(resources_, id, change);
}

void Group::updateTool(const std::string& id, int change) {
    applyCountRule(tools_, id, change);
}

void Group::updatePrey(const std::string& id, int change) {
    applyCountRule(preys_, id, change);
}

int Group::getInventoryItem(const std::string& category, const std::string& id) const {
    if (category == "resource") {
        // Food is asked for as a resource but kept in its own field, where the limit applies to
        // it.
        return id == "food" ? food_ : heldIn(resources_, id);
    }
    if (category == "prey") {
        return heldIn(preys_, id);
    }
    if (category == "tool") {
        return heldIn(tools_, id);
    }
    engine::log("Group::getInventoryItem - error asking for unknown inventory item %s of type %s",
                id.c_str(), category.c_str());
    return 0;
}

// `times` is the party size for a hunt and 1 elsewhere: 2 spears per hunter for three hunters
// needs 6. An empty list of needs is met at once.
bool Group::holdsTools(const Counts& needed, int times) const {
    for (const auto& [tool, count] : needed) {
        // Compared exactly: a need beyond the largest count is never met.
        if (static_cast<long long>(heldIn(tools_, tool)) < static_cast<long long>(count) * times) {
            return false;
        }
    }
    return true;
}

// A shortage is not reported: the count simply stops at 0. Callers rely on holdsTools having been
// asked with the same `times`.
void Group::spendTools(const Counts& spent, int times) {
    for (const auto& [tool, count] : spent) {
        updateTool(tool, saturatingMultiply(-count, times));
    }
}

void Group::gain(const Counts& gains) {
    for (const auto& [id, count] : gains) {
        // Food has to go through updateFood, or gathering and butchering could carry the group
        // past its limit.
        if (id == "food") {
            updateFood(count);
        } else {
            updateResource(id, count);
        }
    }
}

void Group::countAction() {
    acted_ = true;
    increaseStat("actionsTaken", 1);
}

void Group::call(const Callback& callback) {
    if (callback) {
        callback();
    }
}

// The area's food cost is not checked, because gather takes only what is there: a group with 1
// food can enter an area costing 3 and is left with 0. Whether the area belongs to the current
// camp is for the caller to see to.
bool Group::canGather(const std::string& area) const {
    const auto& areas = World::getInstance().getAreas();
    auto found = areas.find(area);
    return found != areas.end() && holdsTools(found->second.tools, 1);
}

bool Group::canMake(const std::string& tool) const {
    const auto& tools = World::getInstance().getTools();
    auto found = tools.find(tool);
    if (found == tools.end()) {
        return false;
    }
    for (const auto& [resource, count] : found->second.resources) {
        // Food is passed over here and taken down to 0 at most by make, so a hungry group can
        // still make tools.
        if (resource != "food" && heldIn(resources_, resource) < count) {
            return false;
        }
    }
    return true;
}

bool Group::canHunt(const std::string& animal, int hunters) const {
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(animal);
    // Hunting needs a living herd around the current camp, so a group without a camp cannot hunt.
    if (found == animals.end() || currentCamp_ == nullptr ||
        currentCamp_->getNumAnimals(animal) < 1) {
        return false;
    }
    if (!holdsTools(found->second.huntTools, hunters)) {
        return false;
    }
    // The smallest party of two can always set out; a larger one must carry its food.
    return hunters == 2 ||
           static_cast<long long>(food_) >= static_cast<long long>(hunters) * found->second.food;
}

bool Group::canButcher(const std::string& animal, bool withTools) const {
    // Either way there must be a carcass to cut up.
    if (animal.empty() || heldIn(preys_, animal) < 1) {
        return false;
    }
    // Bare hands ask for nothing beyond the carcass; they pay through the smaller yield in
    // butcheringYield.
    if (!withTools) {
        return true;
    }
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(animal);
    return found == animals.end() || holdsTools(found->second.butcherTools, 1);
}

bool Group::canMove(const std::string& /*camp*/) const {
    return true;
}

bool Group::canUnblock(const std::string& camp) const {
    const Camp* found = findCamp(camp);
    if (found == nullptr) {
        return false;
    }
    if (!found->isBlocked()) {
        engine::log("Group::canUnblock - error, checking unblock for camp %s without block",
                    camp.c_str());
        return false;
    }
    const auto& blocks = World::getInstance().getBlocks();
    auto block = blocks.find(found->getBlock());
    // unblock() can do nothing with a block the catalogue lacks, so it is not offered.
    return block != blocks.end() && holdsTools(block->second.tools, 1);
}

bool Group::canInnovate(const std::string& id) const {
    for (const auto& innovation : innovations_) {
        if (innovation->getId() == id) {
            return innovation->checkPrerequisites() && innovation->checkRequirements();
        }
    }
    return true;
}

void Group::gather(const std::string& area) {
    countAction();
    const auto& areas = World::getInstance().getAreas();
    auto found = areas.find(area);
    if (found == areas.end()) {
        return;
    }
    // Copied: a callback or an event may change the catalogue area while we use it.
    Area copy = found->second;
    // Costs come off before the gains because of the limit and the floor. With 19 food of 20, a
    // cost of 3 and a yield of 5, this order ends at 20; gaining first would cap at 20 and then
    // drop to 17.
    updateFood(-copy.foodReq);
    spendTools(copy.tools, 1);
    gain(copy.resources);
    progressMade();
    call(gatherDone_);
}

void Group::make(const std::string& tool) {
    countAction();
    const auto& tools = World::getInstance().getTools();
    auto found = tools.find(tool);
    if (found == tools.end()) {
        return;
    }
    updateTool(tool, 1);
    increaseStat("toolsMade", 1);
    for (const auto& [id, count] : found->second.resources) {
        if (id == "food") {
            updateFood(-count);
        } else {
            updateResource(id, -count);
        }
    }
    progressMade();
    call(makeDone_);
}

// First half of a hunt: tools and food are spent here whatever the catch turns out to be. The
// action is counted, and progress reported, only in hunt, so the two calls belong together.
void Group::prepareHunt(const std::string& animal, int hunters) {
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(animal);
    if (found == animals.end()) {
        return;
    }
    spendTools(found->second.huntTools, hunters);
    // The product is formed in 64 bits and then brought back into int range, so a huge story value
    // cannot wrap round and turn the cost into a gain.
    updateFood(saturated(-static_cast<long long>(hunters) * found->second.food));
}

void Group::hunt(int taken, const std::string& animal) {
    // Unlike the other actions, a hunt of an animal the story lacks is not even counted.
    if (World::getInstance().getAnimals().count(animal) == 0) {
        return;
    }
    countAction();
    increaseStat("animalsHunted", taken);
    lastHunted_ = taken;
    // Even a catch of 0 creates the prey entry, which is enough for GoalReachability to hold that
    // an event can still raise it.
    updatePrey(animal, taken);
    if (currentCamp_ != nullptr) {
        // The same number leaves the herd as joined the preys, so a hunt creates no animals.
        currentCamp_->updateHerd(animal, -taken);
    }
    progressMade();
}

void Group::butcher(const std::string& animal, bool withTools) {
    countAction();
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(animal);
    if (found == animals.end()) {
        return;
    }
    // This refers into the catalogue instead of copying, so it must not be read after progressMade
    // or the callback, which may change the catalogue.
    const Animal& prey = found->second;
    if (withTools) {
        spendTools(prey.butcherTools, 1);
    }
    gain(butcheringYield(prey, withTools));
    // One carcass is used up per call, with or without tools.
    updatePrey(animal, -1);
    progressMade();
    call(butcherDone_);
}

// With tools the full listed yield is given. Without them food is a third rounded to the nearest
// whole (10 gives 3, 11 gives 4, 1 gives 0) and each other resource gives exactly 1, whatever its
// listed count.
Counts Group::butcheringYield(const Animal& prey, bool withTools) {
    if (withTools) {
        return prey.resources;
    }
    Counts yield;
    for (const auto& [id, count] : prey.resources) {
        yield[id] = id == "food" ? static_cast<int>(static_cast<double>(count) / 3.0 + 0.5) : 1;
    }
    return yield;
}

void Group::move(const std::string& camp) {
    countAction();
    Camp* destination = nullptr;
    // Passed over means standing before the destination in camps_, wherever the group is now: a
    // move to the third camp grows the herds of the first two. The order in which camps were added
    // therefore matters.
    for (auto& candidate : camps_) {
        if (candidate->getName() == camp) {
            destination = candidate.get();
            break;
        }
        // The herds of the camps passed over on the way grow a little.
        candidate->increaseHerdsAfterMove();
    }
    if (destination == nullptr) {
        return;
    }
    currentCamp_ = destination;
    updateFood(-destination->getFoodReq());
    increaseStat("campsMoved", 1);
    progressMade();
    call(moveDone_);
}

void Group::unblock(const std::string& camp) {
    Camp* found = findCamp(camp);
    if (found == nullptr) {
        return;
    }
    const auto& blocks = World::getInstance().getBlocks();
    auto block = blocks.find(found->getBlock());
    if (block == blocks.end()) {
        return;
    }
    // Copied for the same reason as the area in gather. Food and preys are taken as far as they
    // go, since canUnblock asks only for the tools.
    Block copy = block->second;
    updateFood(-copy.food);
    spendTools(copy.tools, 1);
    for (const auto& [prey, count] : copy.preys) {
        updatePrey(prey, -count);
    }
    found->unblock();
    progressMade();
    call(unblockDone_);
}

void Group::innovate(const std::string& id) {
    countAction();
    Innovation* innovation = nullptr;
    for (auto& candidate : innovations_) {
        if (candidate->getId() == id) {
            innovation = candidate.get();
            break;
        }
    }
    if (innovation == nullptr) {
        return;
    }
    // The price is taken before the improvements apply, so it comes out of what the group held
    // beforehand.
    for (auto& requirement : innovation->getRequirements()) {
        requirement->consume();
    }
    increaseStat("innovationsDeveloped", 1);
    applyInnovation(*innovation);
    progressMade();
    call(innovateDone_);
}

// While the improvements apply, the innovation still counts as undeveloped. Moving the pointer
// changes only its owner, so the caller's reference stays valid.
void Group::applyInnovation(Innovation& innovation) {
    for (auto& improvement : innovation.getImprovements()) {
        improvement->apply();
    }
    for (auto it = innovations_.begin(); it != innovations_.end(); ++it) {
        if (it->get() == &innovation) {
            developedInnovations_.push_back(std::move(*it));
            innovations_.erase(it);
            // The erase ends the use of the iterator, so the loop must stop here.
            return;
        }
    }
}

// Food is set to three quarters of the limit, not added to: a limit of 25 leaves 18, whether the
// group had more or less before. The migration marks the group as having acted but is not counted
// among the actions taken.
void Group::migrate() {
    acted_ = true;
    updateResource("bone", 4);
    // The food rule holds here too: a limit below 1 (a story may set one) leaves no food.
    food_ = maxFood_ < 1 ? 0 : static_cast<int>(static_cast<double>(maxFood_) * 0.75);
    for (auto& camp : camps_) {
        camp->increaseHerdsAfterMigration();
    }
}

// The front of the pending goals is the current one. The pointer outlives the goal's achievement,
// because the goal is then moved to achievedGoals_ and not destroyed, but it ends with clear().
Goal* Group::getCurrentGoal() const {
    return pendingGoals_.empty() ? nullptr : pendingGoals_.front().get();
}

bool Group::checkGoal() {
    if (pendingGoals_.empty() || !pendingGoals_.front()->isCompleted()) {
        return false;
    }
    increaseStat("goalsAchieved", 1);
    markCurrentGoalAchieved();
    // Reported after the goal has moved, so whatever reacts already finds the next goal as the
    // current one.
    progressMade();
    return true;
}

bool Group::goalAchieved(const std::string& id) const {
    for (const auto& goal : achievedGoals_) {
        if (goal->getId() == id) {
            return true;
        }
    }
    return false;
}

// Does not test whether the goal is completed; checkGoal does that first.
void Group::markCurrentGoalAchieved() {
    if (pendingGoals_.empty()) {
        return;
    }
    // The move leaves an empty pointer at the front, so the erase must follow before anything
    // reads the pending goals.
    achievedGoals_.push_back(std::move(pendingGoals_.front()));
    pendingGoals_.erase(pendingGoals_.begin());
}

void Group::clear() {
    // This points into camps_, so it is reset before the camps are destroyed. Food, its limit and
    // the callbacks keep their values.
    currentCamp_ = nullptr;
    resources_.clear();
    preys_.clear();
    tools_.clear();
    innovations_.clear();
    developedInnovations_.clear();
    pendingGoals_.clear();
    achievedGoals_.clear();
    camps_.clear();
}

// The camp must not be null, since it is dereferenced at once. The reference stays valid while
// more camps are added, because the vector holds pointers and not the camps.
Camp& Group::addCamp(std::unique_ptr<Camp> camp) {
    camps_.push_back(std::move(camp));
    return *camps_.back();
}

void Group::addInnovation(std::unique_ptr<Innovation> innovation) {
    // A null is dropped because the loops over the innovations dereference each entry without a
    // test.
    if (innovation) {
        innovations_.push_back(std::move(innovation));
    }
}

void Group::addGoal(std::unique_ptr<Goal> goal) {
    if (goal) {
        // Goals are pursued in the order they are added.
        pendingGoals_.push_back(std::move(goal));
    }
}

}  // namespace Veyrun
