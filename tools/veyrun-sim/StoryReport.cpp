/*
 * Condenses the games of one story into counts, spreads and grades. One pass over the results
 * tallies the outcomes and collects migrations and actions from all games, stuck and capped ones
 * included, while grades count only finished games. With no results the figures print as zeros.
 */
#include "tools/veyrun-sim/StoryReport.h"

#include <algorithm>  // Required for: std::sort

namespace Veyrun::Sim {

namespace {

struct Spread {
    int least = 0, median = 0, most = 0;
};

Spread spreadOf(std::vector<int> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    // For an even count the median is the upper of the two middle values: 1, 2, 3, 4 has size 4,
    // so index 2 gives 3.
    return {values.front(), values[values.size() / 2], values.back()};
}

void printSpread(std::ostream& out, const char* name, const Spread& spread) {
    out << name << " min " << spread.least << " median " << spread.median << " max " << spread.most
        << "\n";
}

}  // namespace

void StoryReport::print(std::ostream& out) const {
    int finished = 0, stuck = 0, capped = 0;
    // Indexed directly by grade, 1 to 4; slot 0 is not printed.
    std::array<int, 5> grades{};
    std::vector<int> migrations;
    std::vector<int> actions;
    for (const auto& result : results_) {
        migrations.push_back(result.migrations);
        actions.push_back(result.actions);
        if (result.outcome == Outcome::Finished) {
            ++finished;
            ++grades[static_cast<size_t>(result.grade)];
        } else if (result.outcome == Outcome::Stuck) {
            ++stuck;
        } else {
            ++capped;
        }
    }
    out << "story " << story_ << "\n";
    out << "games " << results_.size() << "\n";
    out << "finished " << finished << "\n";
    out << "stuck " << stuck << "\n";
    out << "capped " << capped << "\n";
    printSpread(out, "migrations", spreadOf(migrations));
    printSpread(out, "actions", spreadOf(actions));
    out << "grades A " << grades[4] << " B " << grades[3] << " C " << grades[2] << " D "
        << grades[1] << "\n";
}

}  // namespace Veyrun::Sim
