// Plays one story headless, game after game: the group's actions chosen by a policy, and between
// actions the game's own turn rule (TurnRule: the food check and migration, the goal chain, the
// event roll), so that its figures measure the rules the player meets. A game whose pending
// goal can no longer be met (GoalReachability, the rule the camp scene warns the player with)
// ends there as unwinnable.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <memory>   // Required for: std::unique_ptr
#include <random>   // Required for: std::mt19937
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "Classes/model/PlayPolicy.h"
#include "tools/veyrun-sim/SimOptions.h"
#include "tools/veyrun-sim/StoryReport.h"

namespace Veyrun::Sim {

class Simulator {
public:
    // `options.policy` must be a name PlayPolicy::create knows.
    explicit Simulator(const SimOptions& options);

    // Plays the story's games with the options' policy; false (with `error`) when the story
    // cannot be played at all.
    bool playStory(const std::string& story, StoryReport& report, std::string& error);
    // The same with the named policy (a name PlayPolicy::create knows).
    bool playStory(const std::string& story, const std::string& policy, StoryReport& report,
                   std::string& error);

private:
    GameResult playGame(const std::string& story, uint32_t gameSeed);
    void perform(const PlayChoice& choice);

    SimOptions options_;
    std::unique_ptr<PlayPolicy> policy_;
    std::mt19937 policyRandom_;
    std::mt19937 pickerRandom_;
};

}  // namespace Veyrun::Sim
