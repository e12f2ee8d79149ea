// The statistics panel of the migration and game-over screens: the counts of one camp stay and,
// after a switch, those of the whole story, with the grade the story would earn.
//
// Ownership: the scene that shows it owns it; it reads `UserData` and `World` once, when filled.
//
//   auto* stats = UIStats::createMigration(UIStats::stayFigures());   // before the next record
//   scene->addChild(stats, 1000);
//   stats->showGlobal();                                             // on the first touch
//
//   "stats" (scaled as a panel, UIBase::panelScale; anchor middle-bottom at (0.5, 0.02) of the
//   parent)
//     grade sprite at (0.84, 0.94)
//     "panel"  "sessionLabel" / "globalLabel"  at (0.2, 0.8), bottom-left
//              "session"      / "global"       at (0.2, 0.75), top-left
#pragma once

#include <string>  // Required for: the texts

#include "Classes/persistence/UserData.h"  // Required for: UserData::Score
#include "engine/core/Node.h"              // Required for: the node the panel is

namespace engine {
class Label;
}

namespace Veyrun {

class UIStats : public engine::Node {
public:
    // What the panel shows, taken from the statistics when the screen opens.
    struct Figures {
        bool migration = true;
        // The record of the stay shown on the session side (migration only).
        int stayRecord = 0;
        // The migrations written on the global side.
        int migrations = 0;
        UserData::Score grade = UserData::D;
    };

    // The stay just ended, while its record is still the last one: its record, the migrations
    // made with this one, the grade counting it.
    static Figures stayFigures();
    // The whole finished story.
    static Figures finalFigures();

    static UIStats* createMigration(const Figures& figures);
    static UIStats* createFinal();
    const char* getKind() const override { return "UIStats"; }

    // The grade sprite and the texts of "session" and "global".
    void fillStats(const Figures& figures);
    // Fades the stay's side out and the story's side in.
    void showGlobal();

    // "scoreA" to "scoreC" for A to C; "scoreD" for D and Unfinished.
    static std::string gradeFrame(int grade);
    // The statistic lines, "N key-text\n" each; innovations only for neanderthal stories.
    static std::string statLines(const std::string& species, int record, bool global);

protected:
    UIStats() = default;
    bool initPanel();
};

}  // namespace Veyrun
