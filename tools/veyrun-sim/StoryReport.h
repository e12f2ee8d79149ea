// What the games of one story came to, and its printed form.
#pragma once

#include <array>    // Required for: the grade counts
#include <ostream>  // Required for: std::ostream
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace Veyrun::Sim {

enum class Outcome { Finished, Stuck, Capped };

struct GameResult {
    Outcome outcome = Outcome::Capped;
    int migrations = 0;
    int actions = 0;
    // 1 (D) to 4 (A) for a finished game, 0 otherwise.
    int grade = 0;
};

class StoryReport {
public:
    explicit StoryReport(std::string story) : story_(std::move(story)) {}

    void add(const GameResult& result) { results_.push_back(result); }
    // Key-value lines, one per figure, the same for the same games.
    void print(std::ostream& out) const;

private:
    std::string story_;
    std::vector<GameResult> results_;
};

}  // namespace Veyrun::Sim
