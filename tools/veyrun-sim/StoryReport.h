// What the games of one story came to: the key-value lines of one policy, or one row of the
// balance report's table.
#pragma once

#include <array>    // Required for: the grade counts
#include <ostream>  // Required for: std::ostream
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace Veyrun::Sim {

// Stuck: no action was allowed; capped: given up after the most actions; unwinnable: a pending
// goal could no longer be met.
enum class Outcome { Finished, Stuck, Capped, Unwinnable };

struct GameResult {
    Outcome outcome = Outcome::Capped;
    int migrations = 0;
    int actions = 0;
    // 1 (D) to 4 (A) for a finished game, 0 otherwise.
    int grade = 0;
    // The action after which the first goal was reached, the number of the first hunt and the
    // action after which the group first migrated; -1 when it never happened (0 for a goal
    // reached before any action).
    int firstGoal = -1;
    int firstHunt = -1;
    int firstMigration = -1;
};

// The figures of a set of games.
struct Summary {
    int games = 0;
    int finished = 0, stuck = 0, capped = 0, unwinnable = 0;
    // Indexed by grade: 1 (D) to 4 (A).
    std::array<int, 5> grades{};
    // A = 4 ... D = 1, an unfinished game 0, over every game.
    double gradePoints = 0;
    double meanMigrations = 0;
    // Medians over the games where it happened; -1 when it happened in none.
    int firstGoal = -1, firstHunt = -1, firstMigration = -1;
};

class StoryReport {
public:
    explicit StoryReport(std::string story) : story_(std::move(story)) {}

    void add(const GameResult& result) { results_.push_back(result); }
    Summary summarize() const;
    // Key-value lines, one per figure, the same for the same games.
    void print(std::ostream& out) const;

    // The balance report's table: its heading, then one row per policy.
    static void printTableHeading(std::ostream& out, const std::string& story, int games);
    void printRow(std::ostream& out, const std::string& policy) const;

private:
    std::string story_;
    std::vector<GameResult> results_;
};

}  // namespace Veyrun::Sim
