// One change an event makes to the story. Events own their effects.
#pragma once

#include <string>  // Required for: std::string

namespace Veyrun {

class Effect {
public:
    virtual ~Effect() = default;
    virtual void apply() = 0;
    // Whether the effect would change something that is there to change.
    virtual bool canBeApplied() const = 0;

    // The kind word; the saved game replays the lasting kinds ("area", "maxFood", "moveCost").
    const std::string& getType() const { return type_; }

protected:
    explicit Effect(const std::string& type) : type_(type) {}

private:
    std::string type_;
};

}  // namespace Veyrun
