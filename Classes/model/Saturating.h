// Arithmetic on story numbers. A story file may hold any value an int holds, and the rules add,
// subtract and multiply them: every result is held within -kMostStoryNumber..kMostStoryNumber
// instead of overflowing. The lowest int stays out of that range on purpose: the rules negate
// counts and costs (a cost of 3 takes 3 away), and it has no negation. The story loader reads
// values into the same range.
//
//   camp.getFoodReq() = saturatingAdd(camp.getFoodReq(), value);  // never wraps around
//   updateTool(tool, saturatingMultiply(-count, hunters));
#pragma once

#include <algorithm>  // Required for: std::clamp
#include <limits>     // Required for: std::numeric_limits

namespace Veyrun {

constexpr int kMostStoryNumber = std::numeric_limits<int>::max();

// A 64-bit result brought into the range.
constexpr int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, -kMostStoryNumber, kMostStoryNumber));
}

constexpr int saturatingAdd(int a, int b) {
    return saturated(static_cast<long long>(a) + b);
}

constexpr int saturatingSubtract(int a, int b) {
    return saturated(static_cast<long long>(a) - b);
}

// Both factors are ints, so their product always fits in 64 bits before the clamp.
constexpr int saturatingMultiply(int a, int b) {
    return saturated(static_cast<long long>(a) * b);
}

}  // namespace Veyrun
