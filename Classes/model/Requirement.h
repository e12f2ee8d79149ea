// One condition on the state of the story, used by goals and innovations. Goals and innovations
// own their requirements.
#pragma once

#include <string>  // Required for: std::string

namespace Veyrun {

class Requirement {
public:
    virtual ~Requirement() = default;
    // Whether the condition holds now; nothing is cached.
    virtual bool isCompleted() const = 0;
    // Takes from the group what the requirement counts (only when an innovation is developed).
    virtual void consume() = 0;

    const std::string& getType() const { return type_; }
    const std::string& getOption() const { return option_; }
    // Cost improvements lower the amount through this reference, also below 0.
    int& getValue() { return value_; }
    const int& getValue() const { return value_; }
    bool isExact() const { return exact_; }

protected:
    Requirement(const std::string& type, const std::string& option, int value, bool exact);
    // The counted kinds: exactly `value` when exact, else at least `value`.
    bool holdsEnough(int held) const;

private:
    std::string type_;
    std::string option_;
    int value_;
    bool exact_;
};

}  // namespace Veyrun
