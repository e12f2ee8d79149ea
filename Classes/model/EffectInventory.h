// Changes the held count of every existing entry of a category ("resource", "tool", "prey")
// whose id matches `name` ("all" for every one); "food" and "all" as resources also change food.
#pragma once

#include "Classes/model/Counts.h"
#include "Classes/model/Effect.h"
#include "Classes/model/ItemCategory.h"

namespace Veyrun {

class EffectInventory : public Effect {
public:
    EffectInventory(const std::string& itemType, const std::string& name, int value)
        : Effect("inventory"),
          category_(parseItemCategory(itemType)),
          name_(name),
          everyEntry_(name == "all"),
          value_(value) {}

    void apply() override;
    bool canBeApplied() const override;
    ItemCategory getCategory() const { return category_; }
    const std::string& getName() const { return name_; }
    int getValue() const { return value_; }

private:
    // The held counts of the category; nullptr for a word that names none (food included).
    const Counts* heldCounts() const;

    ItemCategory category_;
    std::string name_;
    bool everyEntry_;
    int value_;
};

}  // namespace Veyrun
