// Plays one story headless, game after game: the group's actions chosen by a policy, and between
// actions the game's own turn rule (TurnRule: the food check and migration, the goal chain, the
// event roll), so that its figures measure the rules the player meets.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <random>   // Required for: std::mt19937
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "Classes/model/GreedyPolicy.h"
#include "tools/veyrun-sim/SimOptions.h"
#include "tools/veyrun-sim/StoryReport.h"

namespace Veyrun {
class Event;
}

namespace Veyrun::Sim {

class Simulator {
public:
    explicit Simulator(const SimOptions& options) : options_(options) {}

    // Plays the story's games; false (with `error`) when the story cannot be played at all.
    bool playStory(const std::string& story, StoryReport& report, std::string& error);

private:
    GameResult playGame(const std::string& story, uint32_t gameSeed);
    // The random policy's pick, or the greedy policy's.
    const PlayChoice& choose(const std::vector<PlayChoice>& choices);
    void perform(const PlayChoice& choice);
    // The offered event the player takes: one at random, or the first for the greedy policy.
    int chooseEvent(const std::vector<Event*>& offered);

    SimOptions options_;
    std::mt19937 policyRandom_;
    std::mt19937 pickerRandom_;
};

}  // namespace Veyrun::Sim
