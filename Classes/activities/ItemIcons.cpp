/*
 * Works out by pure arithmetic which icons stand for an amount, which of them are short, and which
 * fly during a hold. The icon names made by layout are the link: missing rebuilds the same names
 * from the same capped amount, so both must split fives and singles alike.
 */
#include "Classes/activities/ItemIcons.h"

#include <algorithm>  // Required for: std::clamp, std::min

namespace Veyrun {

namespace {

std::string iconName(const std::string& id, int unitsLeft) {
    return id + "_" + std::to_string(unitsLeft);
}

}  // namespace

int ItemIcons::drawnUnits(int amount) {
    return std::clamp(amount, 0, kMaxUnits);
}

// Nine units give one five named with 9, then singles 4, 3, 2 and 1.
std::vector<ItemIcons::Icon> ItemIcons::layout(const std::string& id, int amount) {
    std::vector<Icon> icons;
    int left = drawnUnits(amount);
    while (left > 4) {
        icons.push_back({iconName(id, left), kFive});
        left -= kFive;
    }
    while (left >= 1) {
        icons.push_back({iconName(id, left), 1});
        --left;
    }
    return icons;
}

std::vector<std::string> ItemIcons::missing(const std::string& id, int amount, int available) {
    std::vector<std::string> marked;
    const int drawn = drawnUnits(amount);
    if (drawn == 0) {
        return marked;
    }
    // Missing units counted on the full amount, shown on the units drawn.
    const long long lacking = static_cast<long long>(amount) - std::max(available, 0);
    // With 12 needed and 9 held, 3 are short and the singles are 1 and 2. Both are marked, and so
    // is the five named 7, since it covers units 3 to 7.
    const int shortBy = static_cast<int>(std::clamp<long long>(lacking, 0, drawn));
    const int held = drawn - shortBy;
    const int singles = drawn % kFive;
    for (int unit = 1; unit <= singles; ++unit) {
        if (drawn - unit >= held) {
            marked.push_back(iconName(id, unit));
        }
    }
    for (int top = singles + kFive; top <= drawn; top += kFive) {
        if (held < drawn - (top - kFive)) {
            marked.push_back(iconName(id, top));
        }
    }
    return marked;
}

int ItemIcons::flightStep(int iconCount) {
    return 100 / (std::max(iconCount, 0) + 3);
}

std::vector<int> ItemIcons::flying(int iconCount, float progress, float consumed) {
    std::vector<int> indexes;
    if (iconCount <= 0 || !(progress > consumed)) {
        return indexes;
    }
    const float step = static_cast<float>(flightStep(iconCount));
    for (int k = 1; k <= iconCount; ++k) {
        const float threshold = static_cast<float>(k) * step;
        // The lower bound is exclusive, so an icon already flown at consumed doesn't fly again:
        // two icons have thresholds 20 and 40.
        if (progress >= threshold && threshold > consumed) {
            indexes.push_back(k - 1);
        }
    }
    return indexes;
}

}  // namespace Veyrun
