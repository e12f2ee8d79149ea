// What a cost or an outcome improvement changes, read once from its story attributes: the
// activity whose numbers change, the entries it narrows to ("all" or one id), the category and
// item of the number, and by how much. `ImprovementCost` lowers it, `ImprovementOutcome` raises
// it.
//
//   ImprovementTarget target("hunt", "deer", "tool", "spear", 1);
//   if (target.activity == ImprovementTarget::Activity::Hunt && target.matches("deer")) { ... }
#pragma once

#include <string>  // Required for: ids

#include "Classes/model/ItemCategory.h"

namespace Veyrun {

struct ImprovementTarget {
    enum class Activity { Gather, Make, Hunt, Butcher, Innovate, Move, Unknown };

    ImprovementTarget(const std::string& activityWord, const std::string& optionWord,
                      const std::string& categoryText, const std::string& itemId, int by);

    // "all" matches every id.
    bool matches(const std::string& id) const { return everyOption || option == id; }

    Activity activity;
    std::string option;
    bool everyOption;
    ItemCategory category;
    // The category as written: an innovation's requirement is matched by its own type word.
    std::string categoryWord;
    std::string item;
    int value;
};

}  // namespace Veyrun
