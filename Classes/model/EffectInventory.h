// Changes the held count of every existing entry of a category ("resource", "tool", "prey")
// whose id matches `name` ("all" for every one); "food" and "all" as resources also change food.
#pragma once

#include "Classes/model/Effect.h"

namespace Veyrun {

class EffectInventory : public Effect {
public:
    EffectInventory(const std::string& itemType, const std::string& name, int value)
        : Effect("inventory"), itemType_(itemType), name_(name), value_(value) {}

    void apply() override;
    bool canBeApplied() const override;
    const std::string& getItemType() const { return itemType_; }
    const std::string& getName() const { return name_; }
    int getValue() const { return value_; }

private:
    std::string itemType_;
    std::string name_;
    int value_;
};

}  // namespace Veyrun
