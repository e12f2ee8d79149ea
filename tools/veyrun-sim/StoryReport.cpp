/*
 * Condenses the results of many games into counts, means and medians, and prints them as a block
 * of lines for one policy or as a row of a table comparing policies. Both forms take their figures
 * from summarize, so they agree. The table's heading and rows share one list of columns, which
 * fixes their order and widths.
 */
#include "tools/veyrun-sim/StoryReport.h"

#include <algorithm>  // Required for: std::sort
#include <cstdio>     // Required for: std::snprintf

namespace Veyrun::Sim {

namespace {

// All three stay 0 when there are no values.
struct Spread {
    int least = 0, median = 0, most = 0;
};

// Takes a copy because it sorts. For an even number of values the median is the upper of the
// middle two: 1, 3, 5, 9 gives index 2, which is 5.
Spread spreadOf(std::vector<int> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void printSpread(std::ostream& out, const char* name, const Spread& spread) {
    out << name << " min " << spread.least << " median " << spread.median << " max " << spread.most
        << "\n";
}

// The median of the values that are not -1, or -1 when none is.
int medianOfHappened(const std::vector<int>& values) {
    // The -1 entries must go before the median is taken, or they would pull it down: -1, 4, -1, 6,
    // 9 gives 6 this way, but 4 if all five were sorted.
    std::vector<int> happened;
    for (int value : values) {
        if (value >= 0) {
            happened.push_back(value);
        }
    }
    return happened.empty() ? -1 : spreadOf(happened).median;
}

// The 100.0 comes first so that the division is not done in integers: 1 of 8 gives 12.5.
double percent(int count, int games) {
    return games == 0 ? 0.0 : 100.0 * count / games;
}

// snprintf never writes past the buffer; a longer text would be cut to 31 characters.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A dash stands for something that happened in no game, which keeps it apart from a true 0.
std::string median(int value) {
    return value < 0 ? "-" : std::to_string(value);
}

// Right-aligns the text. Text that fills or exceeds the width is not cut but gets one space after
// it, so neighbouring cells never touch, though the rest of that row moves right.
std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : std::string(width - text.size(), ' ') + text;
}

}  // namespace

// Only finished games add grade points, but the mean is over all games, so an unfinished one
// counts as 0: grades 4 and 2 plus two unfinished games give 6 / 4 = 1.5.
Summary StoryReport::summarize() const {
    Summary summary;
    summary.games = static_cast<int>(results_.size());
    long long points = 0, migrations = 0;
    std::vector<int> goals, hunts, moves;
    for (const auto& result : results_) {
        migrations += result.migrations;
        goals.push_back(result.firstGoal);
        hunts.push_back(result.firstHunt);
        moves.push_back(result.firstMigration);
        switch (result.outcome) {
            case Outcome::Finished:
                ++summary.finished;
                // The grade is used directly as an index, so it must lie within the grades array.
                // The printing code reads slot 4 as A down to slot 1 as D.
                ++summary.grades[static_cast<size_t>(result.grade)];
                points += result.grade;
                break;
            case Outcome::Stuck:
                ++summary.stuck;
                break;
            case Outcome::Capped:
                ++summary.capped;
                break;
            case Outcome::Unwinnable:
                ++summary.unwinnable;
                break;
        }
    }
    // Without games the means keep their initial values, which avoids dividing by zero.
    if (summary.games > 0) {
        summary.gradePoints = static_cast<double>(points) / summary.games;
        summary.meanMigrations = static_cast<double>(migrations) / summary.games;
    }
    summary.firstGoal = medianOfHappened(goals);
    summary.firstHunt = medianOfHappened(hunts);
    summary.firstMigration = medianOfHappened(moves);
    return summary;
}

void StoryReport::print(std::ostream& out) const {
    std::vector<int> migrations;
    std::vector<int> actions;
    for (const auto& result : results_) {
        migrations.push_back(result.migrations);
        actions.push_back(result.actions);
    }
    const Summary summary = summarize();
    out << "story " << story_ << "\n";
    out << "games " << results_.size() << "\n";
    out << "finished " << summary.finished << "\n";
    out << "stuck " << summary.stuck << "\n";
    out << "capped " << summary.capped << "\n";
    out << "unwinnable " << summary.unwinnable << "\n";
    // Unlike the medians of first events, these spreads cover every game, finished or not.
    printSpread(out, "migrations", spreadOf(migrations));
    printSpread(out, "actions", spreadOf(actions));
    out << "grades A " << summary.grades[4] << " B " << summary.grades[3] << " C "
        << summary.grades[2] << " D " << summary.grades[1] << "\n";
    out << "points " << fixed(summary.gradePoints, 2) << "\n";
}

namespace {

// Heading text and width of each column. The order must match the cells in printRow, and a width
// should exceed its heading's length so that the columns stay aligned.
const std::vector<std::pair<const char*, size_t>>& columns() {
    static const std::vector<std::pair<const char*, size_t>> list = {
        {"policy", 10},      {"finish%", 8},    {"A%", 6},         {"B%", 6},
        {"C%", 6},           {"D%", 6},         {"points", 7},     {"migrations", 11},
        {"unwinnable%", 12}, {"firstGoal", 10}, {"firstHunt", 10}, {"firstMigration", 15}};
    return list;
}

}  // namespace

void StoryReport::printTableHeading(std::ostream& out, const std::string& story, int games) {
    out << "story " << story << ", " << games << " games per policy\n";
    // The first column is padded by hand: width 10 less the 6 letters of the word leaves 4 spaces.
    // A width below 6 would wrap around, as the subtraction is unsigned.
    out << std::string(columns()[0].second - 6, ' ') << "policy";
    for (size_t i = 1; i < columns().size(); ++i) {
        out << padded(columns()[i].first, columns()[i].second);
    }
    out << "\n";
}

// Percentages are shares of all games, so the four grade columns add up to the finished share and
// not to 100, apart from rounding and any finished game graded 0.
void StoryReport::printRow(std::ostream& out, const std::string& policy) const {
    const Summary s = summarize();
    const std::vector<std::string> cells = {policy,
                                            fixed(percent(s.finished, s.games), 1),
                                            fixed(percent(s.grades[4], s.games), 1),
                                            fixed(percent(s.grades[3], s.games), 1),
                                            fixed(percent(s.grades[2], s.games), 1),
                                            fixed(percent(s.grades[1], s.games), 1),
                                            fixed(s.gradePoints, 2),
                                            fixed(s.meanMigrations, 2),
                                            fixed(percent(s.unwinnable, s.games), 1),
                                            median(s.firstGoal),
                                            median(s.firstHunt),
                                            median(s.firstMigration)};
    // Widths are looked up by cell index, so a cell added above needs its entry in columns at the
    // same position.
    for (size_t i = 0; i < cells.size(); ++i) {
        out << padded(cells[i], columns()[i].second);
    }
    out << "\n";
}

}  // namespace Veyrun::Sim
