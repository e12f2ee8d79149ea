// A random event of the story: a weight class, pairing rules, prerequisites and effects. The
// world owns its events; an event owns its effects.
#pragma once

#include <memory>  // Required for: std::unique_ptr
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/model/Effect.h"

namespace Veyrun {

class Event {
public:
    Event(const std::string& id, const std::string& category, int cost, bool canPair, bool unique);
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Every goal prerequisite achieved, every event prerequisite happened and every effect
    // applicable, checked in that order.
    virtual bool checkPrerequisites() const;

    const std::string& getId() const { return id_; }
    const std::string& getCategory() const { return category_; }
    const int& getCost() const { return cost_; }
    bool canPair() const { return canPair_; }
    bool unique() const { return unique_; }
    // The translated texts of id + "_name", "_descr" and "_effect" in the "events" dictionary.
    std::string getName() const;
    std::string getDescr() const;
    std::string getEffect() const;
    const std::vector<std::unique_ptr<Effect>>& getEffects() const { return effects_; }
    const std::vector<std::string>& getEventPrereqs() const { return eventPrereqs_; }
    const std::vector<std::string>& getGoalPrereqs() const { return goalPrereqs_; }

    void addEffect(std::unique_ptr<Effect> effect);
    void addEventPrereq(const std::string& id) { eventPrereqs_.push_back(id); }
    void addGoalPrereq(const std::string& id) { goalPrereqs_.push_back(id); }

    // Applies every effect in order.
    void runEffects();

private:
    std::string id_;
    std::string category_;
    int cost_;
    bool canPair_;
    bool unique_;
    std::vector<std::unique_ptr<Effect>> effects_;
    std::vector<std::string> eventPrereqs_;
    std::vector<std::string> goalPrereqs_;
};

}  // namespace Veyrun
