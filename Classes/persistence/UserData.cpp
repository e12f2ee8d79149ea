/*
 * Turns the game's persistent values into typed reads and writes on the key-value store, and joins
 * them with the statistics and score thresholds held in memory. Reads go to the store each time
 * with a default for a key not yet written, so a first run needs no setup. At a game's end
 * storyFinished moves the current story to the last finished one, then recordFinishedGrade grades
 * it from the statistics and flushes both sets of writes. Whole games go through SavedGame, and
 * each save's outcome feeds a queue of notices that takeStoreNotice hands out singly.
 */
#include "Classes/persistence/UserData.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/SavedGame.h"
#include "Classes/persistence/StratigraphyRecord.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

// Serves both as the default when no story was ever finished and as the value a reset writes, so
// getLastStoryFinished answers the same in both cases.
const char* const kNoLastStoryFinished = "noLastStoryFinished";
// Progress never passes the order of the last story that can be unlocked.
constexpr int kLastUnlockingOrder = 2;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

}  // namespace

// These texts are the stored form of a grade, so stringToScore must recognise each one. Renaming
// "B" here alone would make grades already in the store read as Unfinished.
std::string scoreToString(int score) {
    switch (score) {
        case UserData::Unfinished:
            return "Unfinished";
        case UserData::D:
            return "D";
        case UserData::C:
            return "C";
        case UserData::B:
            return "B";
        case UserData::A:
            return "A";
        default:
            return "unknownScore";
    }
}

UserData::Score stringToScore(const std::string& text) {
    if (text == "A") {
        return UserData::A;
    }
    if (text == "B") {
        return UserData::B;
    }
    if (text == "C") {
        return UserData::C;
    }
    if (text == "D") {
        return UserData::D;
    }
    return UserData::Unfinished;
}

UserData& UserData::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new UserData();
    return *instance;
}

std::string UserData::getLanguage() const {
    return store().getString("language", "");
}

void UserData::setLanguage(const std::string& language) {
    store().setString("language", language);
    store().flush();
}

bool UserData::getSound() const {
    return store().getBool("sound", true);
}

void UserData::setSound(bool on) {
    store().setBool("sound", on);
    store().flush();
}

// The key is built from the name: "gather" uses "gather_showTutorial". A name never marked has no
// key and reads as true.
bool UserData::showTutorial(const std::string& name) const {
    return store().getBool(name + "_showTutorial", true);
}

void UserData::tutorialShown(const std::string& name) {
    store().setBool(name + "_showTutorial", false);
    store().flush();
}

void UserData::tutorialReset(const std::string& name) {
    store().setBool(name + "_showTutorial", true);
    store().flush();
}

int UserData::getProgress() const {
    return store().getInteger("progress", 0);
}

// Orders count from 0 and the bound is inclusive: with progress 1, orders 0 and 1 are available
// and order 2 is not.
bool UserData::isStoryAvailable(int order) const {
    return getProgress() >= order;
}

void UserData::resetProgress() {
    store().setInteger("progress", 0);
    store().flush();
}

std::string UserData::getCurrentStory() const {
    // The id becomes the story's file name: a damaged value must not name another file.
    return SavedGame::readId(store(), "currentStory", "", "getCurrentStory");
}

int UserData::getCurrentStoryOrder() const {
    return store().getInteger("currentStoryOrder", 0);
}

// Nothing is flushed here: the three writes reach the disk with the next flush, such as the one in
// recordFinishedGrade or storeState.
void UserData::setCurrentStory(const std::string& id, int order) {
    store().setString("currentStory", id);
    store().setInteger(id + "_numLayers", 0);
    store().setInteger("currentStoryOrder", order);
}

void UserData::storyFinished() {
    // The order and the id must be read before setCurrentStory overwrites them at the end.
    const int order = getCurrentStoryOrder();
    store().setString("lastStoryFinished", getCurrentStory());
    // Progress only rises. Finishing order 1 at progress 1 gives 2, while replaying order 0 at
    // progress 2 changes nothing. After setCurrentStory("", -1) the order is below any progress,
    // so nothing is unlocked.
    if (order <= kLastUnlockingOrder && order >= getProgress()) {
        store().setInteger("progress", order + 1);
    }
    setCurrentStory("", -1);
}

std::string UserData::getLastStoryFinished() const {
    return SavedGame::readId(store(), "lastStoryFinished", kNoLastStoryFinished,
                             "getLastStoryFinished");
}

// Dropping both grades along with the id makes getLastFinishedGrade read Unfinished, so
// getEarnedScore goes back to grading the game in memory.
void UserData::resetLastStoryFinished() {
    store().setString("lastStoryFinished", kNoLastStoryFinished);
    store().remove("lastStoryFinishedGrade");
    store().remove("lastStoryFinishedPreviousGrade");
    store().flush();
}

void UserData::recordFinishedGrade() {
    const std::string id = getLastStoryFinished();
    // The stored grade is read before the write below can replace it. With C stored and A earned,
    // the record keeps C as the previous grade while the story's own score becomes A.
    const Score previous = getScore(id);
    const Score earned = getCurrentScore(true);
    store().setString("lastStoryFinishedPreviousGrade", scoreToString(previous));
    store().setString("lastStoryFinishedGrade", scoreToString(earned));
    if (previous < earned) {
        store().setString(id + "_score", scoreToString(earned));
    }
    store().flush();
}

UserData::Score UserData::getLastFinishedGrade() const {
    return stringToScore(store().getString("lastStoryFinishedGrade", "Unfinished"));
}

UserData::Score UserData::getLastFinishedPreviousGrade() const {
    return stringToScore(store().getString("lastStoryFinishedPreviousGrade", "Unfinished"));
}

UserData::Score UserData::getScoreBeforeFinish(const std::string& id) const {
    // Once recordFinishedGrade has run, getScore may already return the new grade, so the old one
    // has to come from the record. The id check keeps that record from answering for another
    // story.
    if (getLastFinishedGrade() != Unfinished && id == getLastStoryFinished()) {
        return getLastFinishedPreviousGrade();
    }
    return getScore(id);
}

UserData::Score UserData::getEarnedScore() const {
    const Score recorded = getLastFinishedGrade();
    return recorded != Unfinished ? recorded : getCurrentScore(true);
}

UserData::Score UserData::getScore(const std::string& id) const {
    return stringToScore(store().getString(id + "_score", "Unfinished"));
}

int UserData::gradeThreshold(Score grade) const {
    // The cast also turns a negative grade into a huge index, so it yields 0 like a grade beyond
    // the table.
    return static_cast<size_t>(grade) < scoreThresholds_.size() ? scoreThresholds_[grade] : 0;
}

int UserData::migrationsBeforeGradeFalls() const {
    // The grade counts the migrations made: every record but the current stay's.
    const Score grade = getCurrentScore(true);
    if (grade == D) {
        return -1;
    }
    // A grade above D means the count is still below its threshold, so the result is at least 1.
    // With a threshold of 10 for A and 8 records, 7 migrations count and 3 remain: the third
    // brings the count to 10, which is no longer below it.
    return gradeThreshold(grade) - (static_cast<int>(statistics_.getRecords().size()) - 1);
}

UserData::Score UserData::getCurrentScore(bool withoutCurrentStay) const {
    int stays = static_cast<int>(statistics_.getRecords().size()) - (withoutCurrentStay ? 1 : 0);
    // Without the thresholds of a loaded story every grade's threshold counts as 0.
    if (scoreThresholds_.size() <= static_cast<size_t>(A)) {
        // Index 4 (A) must exist, so a loaded table has at least five entries. The shortfall is
        // only logged and grading goes on.
        engine::log("UserData::getCurrentScore - error, score thresholds not loaded");
    }
    auto threshold = [this](Score grade) { return gradeThreshold(grade); };
    // The best grade is tested first, so the thresholds must rise from A to C. With 5, 8 and 12, a
    // count of 4 earns A, 5 earns B, 8 earns C and 12 earns D. Unfinished is never returned.
    if (stays < threshold(A)) {
        return A;
    }
    if (stays < threshold(B)) {
        return B;
    }
    if (stays < threshold(C)) {
        return C;
    }
    return D;
}

// Calling this after recordFinishedGrade, or twice, does no harm: an equal grade is not written
// again and a lower one never replaces a better one.
void UserData::storeScore() {
    const std::string id = getLastStoryFinished();
    // After a restart the statistics are gone; the game over kept the grade.
    const Score score = getEarnedScore();
    if (getScore(id) < score) {
        store().setString(id + "_score", scoreToString(score));
    }
    store().flush();
}

void UserData::resetScores(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        store().setString(id + "_score", scoreToString(Unfinished));
    }
    store().flush();
}

bool UserData::storeState() {
    const bool saved = SavedGame(store(), World::getInstance(), Group::getInstance())
                           .store(statistics_.getRecords());
    reportSave(saved);
    return saved;
}

void UserData::reportSave(bool saved) {
    // A second instance is told once that it never saves; it need not hear it at every save.
    if (!saved && !saveFailing_ && !store().isWriterElsewhere()) {
        notices_.push_back(StoreNotice::SaveFailing);
    }
    // The flag follows every outcome, also when no notice was queued. For saves that fail, fail,
    // work and fail, the first and the last each queue a notice.
    saveFailing_ = !saved;
}

UserData::StoreNotice UserData::takeStoreNotice() {
    // The store's opening state is examined once, at the first call. Each call returns one notice,
    // so a caller that wants them all repeats until None.
    if (!openingNoticed_) {
        openingNoticed_ = true;
        std::vector<StoreNotice> opening;
        if (store().getRecovery() == engine::KeyValueStore::Recovery::FromPrevious) {
            opening.push_back(StoreNotice::RestoredPrevious);
        } else if (store().getRecovery() == engine::KeyValueStore::Recovery::StartedEmpty) {
            opening.push_back(StoreNotice::StartedEmpty);
        }
        if (store().isWriterElsewhere()) {
            opening.push_back(StoreNotice::InUseElsewhere);
        }
        // A save may have failed before the first call and queued its notice already. The opening
        // notices go in front of it because what they tell of happened earlier.
        notices_.insert(notices_.begin(), opening.begin(), opening.end());
    }
    if (notices_.empty()) {
        return StoreNotice::None;
    }
    const StoreNotice notice = notices_.front();
    notices_.erase(notices_.begin());
    return notice;
}

std::string UserData::noticeKey(StoreNotice notice) {
    switch (notice) {
        case StoreNotice::SaveFailing:
            return "noticeSaveFailing";
        case StoreNotice::RestoredPrevious:
            return "noticeRestoredPrevious";
        case StoreNotice::StartedEmpty:
            return "noticeStartedEmpty";
        case StoreNotice::InUseElsewhere:
            return "noticeInUseElsewhere";
        case StoreNotice::None:
            break;
    }
    return "";
}

// The story must be loaded into World first, since its id selects the saved game. Whether the save
// is whole is checked before anything is restored, so a damaged one leaves the world and group
// untouched.
void UserData::loadState() {
    World& world = World::getInstance();
    if (world.getId().empty()) {
        engine::log("UserData::loadState - error loading state without story?");
        return;
    }
    SavedGame saved(store(), world, Group::getInstance());
    if (!saved.exists()) {
        engine::log("UserData::loadState - error, no saved game of story %s; it starts afresh",
                    world.getId().c_str());
    }
    if (!saved.exists() || !saved.isWhole()) {
        // The freshly loaded story stands, with its first record: a new game rather than half
        // of an old one.
        resetStats();
        // Without this record getNumMigrations would give -1, and the first increaseStat would log
        // and start one itself.
        newMigration();
        return;
    }
    saved.loadGroup();
    // The last record appended becomes the current stay, the one getStat and increaseStat then
    // work on. Nothing on this path empties the statistics beforehand.
    for (const StatsRecord& record : saved.loadStats()) {
        statistics_.append(record);
    }
    saved.loadEvents();
}

void UserData::resetStoredData(const std::string& story) {
    World& world = World::getInstance();
    SavedGame saved(store(), world, Group::getInstance());
    saved.reset(story);
    // For a story that is not the loaded one there is no new game in memory to store, so the
    // deletion is flushed alone.
    if (story.empty() || world.getId() != story) {
        store().flush();
        return;
    }
    // The new game is stored whole in the flush that deletes the old one, so that a game killed
    // before its first save continues into this fresh start, never into a gutted one. Its
    // first record is the one newMigration starts right after.
    std::vector<StatsRecord> stats = statistics_.getRecords();
    if (stats.empty()) {
        // The first record is made in a local object so that statistics_ stays empty. Adding it
        // there would leave the new game with two records once the caller runs newMigration.
        StayStatistics first;
        first.newMigration();
        stats = first.getRecords();
    }
    reportSave(saved.store(stats));
}

void UserData::storeStratigraphicalLayer(engine::Node* layer) {
    // The layers label the statistics records: one flush keeps the two in step on disk.
    if (StratigraphyRecord(store(), World::getInstance().getId()).storeLayer(layer)) {
        // The save, and with it the flush, happens only when storeLayer reports true.
        storeState();
    }
}

bool UserData::stratigraphyExists() const {
    return StratigraphyRecord(store(), World::getInstance().getId()).exists();
}

}  // namespace Veyrun
