// The one user of the engine's key-value store, and the keeper of the run-time state several
// scenes share: the screen's height percentage, the score thresholds of the loaded story and the
// statistics records of the current game (one per camp stay). A process-wide singleton; it owns
// those in-memory values and caches nothing of the store.
//
//   UserData& data = UserData::getInstance();
//   data.setCurrentStory("antecessor1", 0);     // the story of the saved game
//   data.newMigration();                        // a new game starts its first record
//   data.increaseStat("actionsTaken", 1);
//   data.storeState();                          // the saved game, flushed
#pragma once

#include <map>     // Required for: std::map
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "Classes/persistence/StayStatistics.h"

namespace engine {
class Node;
}

namespace Veyrun {

class UserData {
public:
    // One statistics record: a statistic key to its count, in ascending key order.
    using StatsRecord = StayStatistics::Record;

    // The grade of a finished story; a higher value is a better grade.
    enum Score : int { Unfinished = 0, D = 1, C = 2, B = 3, A = 4 };

    static UserData& getInstance();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // Settings. The setters flush at once: a setting must survive the process being killed.
    std::string getLanguage() const;
    void setLanguage(const std::string& language);
    bool getSound() const;
    void setSound(bool on);

    // Tutorials: shown until marked; names are activity ids ("gather", "moveAntecessor", ...).
    // Marking flushes, as the settings do; so do the progress and grade writers below, except
    // storyFinished, whose writes recordFinishedGrade flushes together with the grade.
    bool showTutorial(const std::string& name) const;
    void tutorialShown(const std::string& name);
    void tutorialReset(const std::string& name);

    // Progress: the order of the highest unlocked story.
    int getProgress() const;
    bool isStoryAvailable(int order) const;
    void resetProgress();

    // The story of the saved game ("" and -1 when there is none). Choosing a story also starts
    // its stratigraphy afresh. A stored id that is no safe file name reads as "" (logged).
    std::string getCurrentStory() const;
    int getCurrentStoryOrder() const;
    void setCurrentStory(const std::string& id, int order);
    // The current story ended: remembers it, unlocks the next story and clears the current one.
    void storyFinished();
    std::string getLastStoryFinished() const;
    void resetLastStoryFinished();

    // Grades.
    Score getScore(const std::string& id) const;
    // The grade the current game would earn; `withoutCurrentStay` leaves the last record out.
    Score getCurrentScore(bool withoutCurrentStay) const;
    // The migrations from now until the grade falls: 1 when the next one lowers it; -1 when
    // it is already the lowest.
    int migrationsBeforeGradeFalls() const;
    // Stores the grade of the story last finished when it beats the stored one: the grade
    // recorded at the game over when there is one, else the one the current game would earn.
    void storeScore();
    // The game over records the grade earned and the grade stored before, and stores the
    // earned one if it is better, flushed with storyFinished's writes: a game killed on the game
    // over or the ending keeps its grade, and the menu can still show the grade change. Call
    // right after storyFinished, while the statistics of the game are still in memory.
    void recordFinishedGrade();
    // What recordFinishedGrade kept; Unfinished when nothing is recorded.
    Score getLastFinishedGrade() const;
    Score getLastFinishedPreviousGrade() const;
    // The grade change the menu shows for story `id` just finished: the grade stored before it
    // was finished and the grade earned, as recorded at the game over (without a record, the
    // stored grade and the grade the current game would earn).
    Score getScoreBeforeFinish(const std::string& id) const;
    Score getEarnedScore() const;
    void resetScores(const std::vector<std::string>& ids);

    // The saved game of the loaded story. storeState writes and flushes (false when the flush
    // failed: the previous save is then still whole on disk); loadState restores into the
    // freshly loaded story, or leaves it as a fresh start when the store holds no whole saved
    // game of it; resetStoredData deletes the keys of `story` and, when it is the loaded story,
    // stores its new game in the same flush.
    bool storeState();
    void loadState();
    void resetStoredData(const std::string& story);

    // What the player must be told about the store, each once: saves failing (once per streak
    // of failed saves; a later save that works ends the streak), a damaged store replaced by
    // its previous generation or by an empty one, another instance writing the data folder.
    enum class StoreNotice { None, SaveFailing, RestoredPrevious, StartedEmpty, InUseElsewhere };
    // The oldest notice not yet taken, None when there is none.
    StoreNotice takeStoreNotice();
    // The "base" translation key of a notice's text ("" for None).
    static std::string noticeKey(StoreNotice notice);

    // The stratigraphy record of the loaded story. `layer` hangs in "stratigraphy" inside the
    // camp scene's "game" node; `camp` is the camp scene, whose "game" and "stratigraphy"
    // nodes receive the rebuilt layers; `stratigraphyHeight` is the scene's column height.
    // Rebuilding the layers draws, so the camp's StratigraphyColumn does it from this record.
    // Storing a layer saves the game with it.
    void storeStratigraphicalLayer(engine::Node* layer);
    bool stratigraphyExists() const;

    // The fraction of the design height that the screen shows; set once at start.
    const float& getHeightPercentage() const { return heightPercentage_; }
    void setHeightPercentage(float value) { heightPercentage_ = value; }

    // Migration counts per grade value (entry 4 is A, 3 is B, 2 is C); the story loader sizes it.
    std::vector<int>& getScoreThresholds() { return scoreThresholds_; }
    const std::vector<int>& getScoreThresholds() const { return scoreThresholds_; }

    // Statistics of the current game; the calls below forward to them.
    StayStatistics& getStatistics() { return statistics_; }
    const std::vector<StatsRecord>& getMigrationStats() const { return statistics_.getRecords(); }
    // Appends a record with the six statistic keys at 0.
    void newMigration() { statistics_.newMigration(); }
    // Empties the records in memory; the store keeps what it has.
    void resetStats() { statistics_.reset(); }
    // The count in the last record; without a record logs and starts one first.
    int getStat(const std::string& key) { return statistics_.getStat(key); }
    // The count in record `index`, appending empty records up to it when it is beyond the last.
    int getStat(const std::string& key, int index) { return statistics_.getStat(key, index); }
    // Adds to the last record; without a record logs and starts one first.
    void increaseStat(const std::string& key, int amount) { statistics_.increaseStat(key, amount); }
    // The sum over all records.
    int getGlobalStat(const std::string& key) const { return statistics_.getGlobalStat(key); }
    // Records minus one: -1 before the game's first record.
    int getNumMigrations() const { return statistics_.getNumMigrations(); }

private:
    UserData() = default;
    // Remembers a save's outcome for the failing-streak notice.
    void reportSave(bool saved);
    // The number of stays from which `grade` is lost (0 without loaded thresholds).
    int gradeThreshold(Score grade) const;

    float heightPercentage_ = 1.0f;
    StayStatistics statistics_;
    std::vector<int> scoreThresholds_;
    std::vector<StoreNotice> notices_;
    bool saveFailing_ = false;
    // Whether the store's state at opening was turned into notices yet.
    bool openingNoticed_ = false;
};

// "Unfinished", "D", "C", "B", "A"; "unknownScore" for any other value.
std::string scoreToString(int score);
// "A" to "D" (exact, case-sensitive); every other text is Unfinished.
UserData::Score stringToScore(const std::string& text);

}  // namespace Veyrun
