/*
 * Compares a fixed list of text keys with the "base" dictionary of each language and reports the
 * absent ones. The list is built once, on first use, and shared by later callers.
 */
#include "tools/veyrun-lint/InterfaceTexts.h"

namespace Veyrun::lint {

namespace {

// Joins the fixed names with numbered families. A family's upper bound has to match the number of
// texts it covers: with 15, the keys run from funFact_1 to funFact_15, and a funFact_16 would go
// unchecked until the bound is raised.
std::vector<std::string> buildKeys() {
    std::vector<std::string> keys = {
        // Storytellers, loading screen, messages.
        "tapToSkip", "continueTap",
        // Choice panels and activities.
        "cost", "result", "groupSize", "emergency", "innovDev", "costUnblock", "unblockSuccess",
        "huntFail", "deployHunt", "remainDeploy", "hunters", "touchAmbush", "huntStarted",
        "resources", "tools", "fauna", "pickEvent1", "pickEvent2",
        // Statistics, migration, game over, stratigraphy labels.
        "stats", "globalStats", "migration", "migrationJourney", "comeback", "storyFinished",
        "migrations", "migrationNum", "actionsTaken", "toolsMade", "animalsHunted", "campsMoved",
        "innovationsDeveloped", "goalsAchieved",
        // What the player is told about saving.
        "noticeSaveFailing", "noticeRestoredPrevious", "noticeStartedEmpty", "noticeInUseElsewhere",
        // Credits headings and lines.
        "creditsStudio", "music", "creditsTesters", "support", "thanks"};
    for (int i = 1; i <= 15; ++i) {
        keys.push_back("funFact_" + std::to_string(i));
    }
    for (int i = 1; i <= 4; ++i) {
        keys.push_back("creditsName_" + std::to_string(i));
        keys.push_back("creditsRole_" + std::to_string(i));
    }
    for (int i = 1; i <= 2; ++i) {
        keys.push_back("creditsMusic_" + std::to_string(i));
        keys.push_back("creditsThanksExtra_" + std::to_string(i));
    }
    for (int i = 1; i <= 14; ++i) {
        keys.push_back("creditsTester_" + std::to_string(i));
    }
    for (int i = 1; i <= 17; ++i) {
        keys.push_back("creditsThanks_" + std::to_string(i));
    }
    return keys;
}

}  // namespace

const std::vector<std::string>& interfaceKeys() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> keys = buildKeys();
    return keys;
}

void checkInterfaceTexts(const LanguageFiles& texts, Diagnostics& report) {
    for (const std::string& language : LanguageFiles::languages()) {
        const std::string file = LanguageFiles::fileName("base", language);
        for (const std::string& key : interfaceKeys()) {
            if (!texts.has("base", language, key)) {
                report.add(file, 0, "interface text key \"" + key + "\" is missing");
            }
        }
    }
}

}  // namespace Veyrun::lint
