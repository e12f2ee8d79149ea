/*
 * Holds the story's catalogues and events and decides which events are offered. pickEvents draws
 * from the pool those whose prerequisites hold and keeps one or two as the current offer, which
 * runEvent then uses up. The pool owns its events and the offer only points at them, so a unique
 * event that has run is moved to the retired ones and lives until clear.
 */
#include "Classes/model/World.h"

#include <exception>  // Required for: a random device that cannot open
#include <random>     // Required for: std::mt19937, std::random_device

#include "Classes/model/Group.h"
#include "Classes/persistence/UserData.h"
#include "Classes/story/StoryLoader.h"
#include "engine/core/Random.h"

namespace Veyrun {

namespace {

constexpr int kPickAttempts = 20;
constexpr int kLeastCost = -2;
constexpr int kMostCost = 2;

// The classic random shuffle, drawing from the shared generator: a replay that seeds it (the
// simulator, the fuzz harness, a test) then replays the shuffles too, where the C library's own
// generator was a source nobody seeded.
void standardShuffle(std::vector<Event*>& events) {
    // j may equal i, which leaves the event in place; stopping at i - 1 would make some orders
    // impossible. Lists of none or one draw no number.
    for (size_t i = 1; i < events.size(); ++i) {
        size_t j = static_cast<size_t>(engine::Random::uniformInt(0, static_cast<int>(i)));
        std::swap(events[i], events[j]);
    }
}

}  // namespace

World& World::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new World();
    return *instance;
}

World::World() = default;

void World::load(const std::string& story) {
    // The old story goes first, so that its events and catalogues do not linger beside the new
    // ones.
    clear();
    StoryLoader::getInstance().load(story);
}

// Also resets the user's statistics and the group, which belong to the same play. The current
// offer has to be emptied along with the pool and the retired events, since its pointers lead into
// them.
void World::clear() {
    UserData::getInstance().resetStats();
    id_ = "storyCleared";
    namesByActivity_.clear();
    portraitsByActivity_.clear();
    animals_.clear();
    tools_.clear();
    areas_.clear();
    blocks_.clear();
    eventPool_.clear();
    retiredEvents_.clear();
    discardedEvents_.clear();
    currentEvents_.clear();
    eventHistory_.clear();
    Group::getInstance().clear();
}

std::string World::getNameForActivity(const std::string& activity) const {
    // Name and portrait count only as a pair; the test also keeps at() from throwing for an
    // unknown activity.
    if (!activityPortraitExists(activity)) {
        return "";
    }
    return namesByActivity_.at(activity);
}

std::string World::getPortraitForActivity(const std::string& activity) const {
    if (!activityPortraitExists(activity)) {
        return "";
    }
    return portraitsByActivity_.at(activity);
}

bool World::activityPortraitExists(const std::string& activity) const {
    return portraitsByActivity_.count(activity) > 0 && namesByActivity_.count(activity) > 0;
}

void World::setCharacter(const std::string& activity, const std::string& name,
                         const std::string& portrait) {
    namesByActivity_[activity] = name;
    portraitsByActivity_[activity] = portrait;
}

void World::addEvent(std::unique_ptr<Event> event) {
    // Null is dropped here, so the loops over the pool can use each entry without a test.
    if (event) {
        eventPool_.push_back(std::move(event));
    }
}

uint32_t World::pickerSeed() const {
    // A source that has been set takes precedence over the random device, which makes the cost
    // draws repeatable.
    if (pickerSeedSource_) {
        return pickerSeedSource_();
    }
    try {
        std::random_device device("/dev/urandom");
        return device();
    } catch (const std::exception&) {
        // A device that cannot open must not end the game: the shared generator stands in.
        return engine::Random::raw();
    }
}

bool World::pickEvents() {
    std::vector<Event*> candidates;
    for (const auto& event : eventPool_) {
        if (event->checkPrerequisites()) {
            candidates.push_back(event.get());
        }
    }
    if (candidates.empty()) {
        return false;
    }
    currentEvents_.clear();
    standardShuffle(candidates);
    // Only the costs come from this generator; the shuffles draw from the shared one. Repeating a
    // pick needs both to be seeded.
    std::mt19937 generator(pickerSeed());
    std::uniform_int_distribution<int> costs(kLeastCost, kMostCost);
    // An attempt is spent when no candidate has the drawn cost, or when the first event needs a
    // partner and finds none. After 20 of those the answer is false, even though candidates exist.
    for (int attempt = 0; attempt < kPickAttempts; ++attempt) {
        Event* first = findFirstEvent(costs(generator), candidates);
        if (first == nullptr) {
            continue;
        }
        // An event that cannot pair is offered alone; one that can is never offered without a
        // partner.
        if (!first->canPair()) {
            currentEvents_ = {first};
            return true;
        }
        Event* partner = findPairedEvent(*first, candidates);
        if (partner != nullptr) {
            currentEvents_ = {first, partner};
            return true;
        }
    }
    return false;
}

// The cost is drawn before the event, so a lone event of cost 2 comes up as often as four events
// of cost 0 together.
Event* World::findFirstEvent(int cost, const std::vector<Event*>& candidates) const {
    std::vector<Event*> sameCost;
    for (Event* event : candidates) {
        if (event->getCost() == cost) {
            sameCost.push_back(event);
        }
    }
    standardShuffle(sameCost);
    return sameCost.empty() ? nullptr : sameCost.front();
}

Event* World::findPairedEvent(const Event& event, const std::vector<Event*>& candidates) const {
    std::vector<Event*> partners;
    for (Event* candidate : candidates) {
        // Partners share the cost but not the id, so an event is not offered against itself. The
        // caller has already checked that the first event can pair.
        if (candidate->getId() != event.getId() && candidate->getCost() == event.getCost() &&
            candidate->canPair()) {
            partners.push_back(candidate);
        }
    }
    standardShuffle(partners);
    return partners.empty() ? nullptr : partners.front();
}

void World::runEvent(int index) {
    if (index < 0 || static_cast<size_t>(index) >= currentEvents_.size()) {
        return;
    }
    Event* event = currentEvents_[static_cast<size_t>(index)];
    event->runEffects();
    eventHistory_.push_back(event->getId());
    // Emptying the offer makes a second call with the same index do nothing until events are
    // picked again.
    currentEvents_.clear();
    if (event->unique()) {
        discardEvent(event->getId());
    }
}

// Notes the id even when the pool has no such event, and then returns nullptr. The event is kept
// rather than destroyed, because callers such as TurnRule::runEvent still hold a pointer to it.
Event* World::discardEvent(const std::string& id) {
    discardedEvents_.push_back(id);
    for (auto it = eventPool_.begin(); it != eventPool_.end(); ++it) {
        if ((*it)->getId() == id) {
            // The pointer is read before the move, which leaves the pool's entry null. Erasing
            // invalidates the iterator, so the loop must be left right after it.
            Event* event = it->get();
            retiredEvents_.push_back(std::move(*it));
            eventPool_.erase(it);
            return event;
        }
    }
    return nullptr;
}

// Looks at events that were run; discarding one without running it does not make it count as
// happened.
bool World::eventHappened(const std::string& id) const {
    for (const auto& happened : eventHistory_) {
        if (happened == id) {
            return true;
        }
    }
    return false;
}

}  // namespace Veyrun
