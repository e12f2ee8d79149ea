// The statistics records of the current game, one per camp stay: record 0 covers the first stay
// and a migration starts the next, so the number of migrations is the number of records minus 1.
// Owns its records and nothing else; UserData holds the game's one set and saves it.
//
//   StayStatistics& stays = UserData::getInstance().getStatistics();
//   stays.newMigration();                  // a new stay begins, its six counts at 0
//   stays.increaseStat("actionsTaken", 1);
//   int migrations = stays.getNumMigrations();
#pragma once

#include <map>     // Required for: std::map
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

namespace Veyrun {

class StayStatistics {
public:
    // One record: a statistic key to its count, in ascending key order.
    using Record = std::map<std::string, int>;

    const std::vector<Record>& getRecords() const { return records_; }
    // Appends a record with the six statistic keys at 0.
    void newMigration();
    // Appends a record as stored (the saved game restores them this way).
    void append(const Record& record);
    // Empties the records.
    void reset() { records_.clear(); }
    // The count in the last record; without a record logs and starts one first.
    int getStat(const std::string& key);
    // The count in record `index`; 0 for an index that names no record.
    int getStat(const std::string& key, int index);
    // Adds to the last record, held within the story number range; without a record logs and
    // starts one first.
    void increaseStat(const std::string& key, int amount);
    // The sum over all records, held within the story number range.
    int getGlobalStat(const std::string& key) const;
    // Records minus one: -1 before the game's first record.
    int getNumMigrations() const { return static_cast<int>(records_.size()) - 1; }

private:
    std::vector<Record> records_;
};

}  // namespace Veyrun
