/*
 * Draws every random number from one function-local generator reached through generator(), so each
 * draw of any kind advances the same sequence and seed() restarts it for all callers.
 */
#include "engine/core/Random.h"

#include <chrono>  // Required for: the default seed

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 shared(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

void Random::seed(uint32_t value) {
    generator().seed(value);
}

int Random::uniformInt(int low, int high) {
    if (high < low) {
        return low;
    }
    return std::uniform_int_distribution<int>(low, high)(generator());
}

float Random::uniformReal(float low, float high) {
    if (high < low) {
        return low;
    }
    return low + (high - low) * fraction();
}

uint32_t Random::raw() {
    return static_cast<uint32_t>(generator()());
}

float Random::fraction() {
    // Computed in double: a float product could round up to exactly 1.
    double value = static_cast<double>(raw()) * (1.0 / 4294967296.0);
    // The largest raw draw gives 1 - 2^-32, which rounds to 1 as a float; the return then falls
    // back to the largest float below 1.
    float result = static_cast<float>(value);
    return result < 1.0f ? result : 0x1.fffffep-1f;
}

}  // namespace engine
