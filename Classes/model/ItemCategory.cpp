/*
 * Maps a category word to its enum value by exact, case-sensitive comparison, so "Food" gives
 * Unknown where "food" gives Food.
 */
#include "Classes/model/ItemCategory.h"

namespace Veyrun {

ItemCategory parseItemCategory(const std::string& word) {
    if (word == "resource") {
        return ItemCategory::Resource;
    }
    if (word == "tool") {
        return ItemCategory::Tool;
    }
    if (word == "prey") {
        return ItemCategory::Prey;
    }
    if (word == "food") {
        return ItemCategory::Food;
    }
    return ItemCategory::Unknown;
}

}  // namespace Veyrun
