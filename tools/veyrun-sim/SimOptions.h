// The command line of veyrun-sim.
//
//   CommandLine line = parseCommandLine({"--assets", "assets", "--story", "antecessor1"});
//   CommandLine table = parseCommandLine({"--assets", "assets", "--story", "neanderthal2",
//   "--report"}); if (!line.options) { print line.message; return line.exitCode; }
#pragma once

#include <cstdint>   // Required for: uint32_t
#include <optional>  // Required for: std::optional
#include <string>    // Required for: std::string
#include <vector>    // Required for: std::vector

namespace Veyrun::Sim {

struct SimOptions {
    std::string assets;
    std::vector<std::string> stories;
    int games = 1000;
    uint32_t seed = 1;
    // A name PlayPolicy::create knows.
    std::string policy = "random";
    // Every policy of the balance report, one table per story, instead of one policy's lines.
    bool report = false;
    // Steps (actions and migrations) after which a game is given up as unfinished.
    int maxActions = 2000;
};

// The options, or what to print instead and the exit code: the help (exit 0, for --help) or
// the error followed by the help (exit 2, for wrong or incomplete arguments).
struct CommandLine {
    std::optional<SimOptions> options;
    std::string message;
    int exitCode = 0;
};

// `arguments` leaves out the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

}  // namespace Veyrun::Sim
