// The category words of the inventory ("resource", "tool", "prey") and of costs and yields,
// where "food" stands for the group's food: parsed once when a story is read, so that the rules
// compare a value instead of a word on every apply.
#pragma once

#include <string>  // Required for: the words

namespace Veyrun {

enum class ItemCategory { Resource, Tool, Prey, Food, Unknown };

// Unknown for any other word (story data is not validated: the rule then changes nothing).
ItemCategory parseItemCategory(const std::string& word);

}  // namespace Veyrun
