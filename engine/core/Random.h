// The one shared 32-bit Mersenne Twister of the game. Draws are uniform and inclusive.
//
//   int spot = engine::Random::uniformInt(0, 8);     // 0..8, both ends possible
//   float f = engine::Random::fraction();            // [0, 1): a raw draw times 2^-32
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <random>   // Required for: std::mt19937

namespace engine {

class Random {
public:
    // The shared generator itself, for code that needs a standard distribution.
    static std::mt19937& generator();
    // Tests and the simulator seed it to replay a game; the game seeds it once from the clock.
    static void seed(uint32_t value);
    // Uniform over the closed range [low, high]; returns low when high < low.
    static int uniformInt(int low, int high);
    // Uniform over [low, high].
    static float uniformReal(float low, float high);
    // One raw 32-bit draw.
    static uint32_t raw();
    // A raw draw scaled into [0, 1).
    static float fraction();
};

}  // namespace engine
