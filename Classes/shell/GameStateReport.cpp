/*
 * Builds one JSON object by joining strings, reading the model without changing it. Text passes
 * through quoted, tables of ids and numbers through counts, and describe puts the pieces together
 * in a fixed key order. Beyond its arguments it reads one environment variable, the director's
 * frame timing and the texture total.
 */
#include "Classes/shell/GameStateReport.h"

#include <cstdio>   // Required for: std::snprintf
#include <cstdlib>  // Required for: std::getenv

#include "Classes/model/Camp.h"
#include "Classes/model/Goal.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"

namespace Veyrun {

namespace {

// Ids come from story files: anything a file holds must come out as valid JSON.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The byte is unsigned on purpose: in UTF-8 text the bytes from 0x80 up would be negative as
    // signed char and fall under the 0x20 test below. This way they pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    // Byte 0x01 becomes a backslash and u0001, six characters and the terminator,
                    // so eight bytes are enough.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string counts(const Counts& values) {
    std::string out = "{";
    for (const auto& [id, count] : values) {
        // The length tells whether a comma is due: before the first entry the string holds just
        // the opening brace, size 1. Two entries give {"wood":2,"stick":1}, an empty table gives
        // {}. The lists in describe use the same test.
        out += (out.size() > 1 ? "," : "") + quoted(id) + ":" + std::to_string(count);
    }
    return out + "}";
}

std::string grade(const Group& group, const UserData& data) {
    // An empty pending list is not enough: a group with no goals at all has nothing pending
    // either, and would count as finished.
    bool finished = group.getPendingGoals().empty() && !group.getAchievedGoals().empty();
    // The thresholds exist only once a story is loaded.
    if (!finished || data.getScoreThresholds().size() < 5) {
        return scoreToString(UserData::Unfinished);
    }
    return scoreToString(data.getCurrentScore(true));
}

}  // namespace

std::string GameStateReport::describe(const std::string& sceneName, const World& world,
                                      const Group& group, const UserData& data) {
    // Either pointer may be null. The report then writes null without quotes, so a reader can tell
    // it from a camp or goal whose name is the text "null".
    const Camp* camp = group.getCurrentCamp();
    const Goal* goal = group.getCurrentGoal();
    // Before a game starts there is no record at all, which is no migration either.
    const int migrations = data.getNumMigrations() < 0 ? 0 : data.getNumMigrations();

    std::string achieved = "[";
    for (const auto& done : group.getAchievedGoals()) {
        achieved += (achieved.size() > 1 ? "," : "") + quoted(done->getId());
    }
    achieved += "]";

    std::string herds = "{";
    for (const auto& each : group.getCamps()) {
        herds += (herds.size() > 1 ? "," : "") + quoted(each->getName()) + ":" +
                 counts(each->getHerds());
    }
    herds += "}";

    // A timing differs from run to run, and replayed states must not: only when asked.
    std::string longestFrame;
    // Only the variable's presence counts, not its value: setting it to 0 switches the timing on
    // as well.
    if (std::getenv(kFrameCpuVariable)) {
        char figure[48];
        // The fragment brings its own leading comma. When it stays empty, the closing brace
        // follows textureBytes directly and the JSON remains valid.
        std::snprintf(figure, sizeof figure, ",\"longestFrameCpuMs\":%.1f",
                      engine::Director::getInstance().getLongestFrameCpuMs(kLongestFrameWindow));
        longestFrame = figure;
    }

    return "{\"scene\":" + quoted(sceneName) + ",\"story\":" + quoted(world.getId()) +
           ",\"camp\":" + (camp ? quoted(camp->getName()) : "null") +
           ",\"food\":" + std::to_string(group.getFood()) +
           ",\"maxFood\":" + std::to_string(group.getMaxFood()) +
           ",\"goal\":" + (goal ? quoted(goal->getId()) : "null") +
           ",\"goalsAchieved\":" + achieved + ",\"resources\":" + counts(group.getResources()) +
           ",\"tools\":" + counts(group.getTools()) + ",\"preys\":" + counts(group.getPreys()) +
           ",\"herds\":" + herds + ",\"migrations\":" + std::to_string(migrations) +
           ",\"grade\":" + quoted(grade(group, data)) +
           ",\"textureBytes\":" + std::to_string(engine::Texture2D::getTotalGpuBytes()) +
           longestFrame + "}";
}

}  // namespace Veyrun
