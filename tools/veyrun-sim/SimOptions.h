// The command line of veyrun-sim.
#pragma once

#include <cstdint>   // Required for: uint32_t
#include <optional>  // Required for: std::optional
#include <string>    // Required for: std::string
#include <vector>    // Required for: std::vector

namespace Veyrun::Sim {

enum class Policy { Random, Greedy };

struct SimOptions {
    std::string assets;
    std::vector<std::string> stories;
    int games = 1000;
    uint32_t seed = 1;
    Policy policy = Policy::Random;
    // Steps (actions and migrations) after which a game is given up as unfinished.
    int maxActions = 2000;
};

// Parses the arguments; nullopt (with `error` set) when they are wrong or incomplete.
std::optional<SimOptions> parseOptions(const std::vector<std::string>& arguments,
                                       std::string& error);

const char* usage();

}  // namespace Veyrun::Sim
