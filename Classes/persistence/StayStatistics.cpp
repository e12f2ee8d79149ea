#include "Classes/persistence/StayStatistics.h"

#include "Classes/model/Saturating.h"  // Required for: saturatingAdd, saturated
#include "engine/core/Log.h"

namespace Veyrun {

namespace {

// Every key a fresh statistics record holds.
const char* const kStatKeys[] = {"actionsTaken",         "toolsMade",
                                 "animalsHunted",        "campsMoved",
                                 "innovationsDeveloped", "goalsAchieved"};

}  // namespace

void StayStatistics::newMigration() {
    Record record;
    for (const char* key : kStatKeys) {
        record[key] = 0;
    }
    records_.push_back(record);
}

void StayStatistics::append(const Record& record) {
    records_.push_back(record);
}

// The log lines keep the name players' reports and the tests know them by.
int StayStatistics::getStat(const std::string& key) {
    if (records_.empty()) {
        engine::log("UserData::getStat - error, stats size equals 0 with key %s", key.c_str());
        newMigration();
    }
    const Record& record = records_.back();
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second;
}

int StayStatistics::getStat(const std::string& key, int index) {
    // A record that does not exist counts 0: reading must never add stays to the game.
    if (index < 0 || static_cast<size_t>(index) >= records_.size()) {
        return 0;
    }
    const Record& record = records_[static_cast<size_t>(index)];
    auto found = record.find(key);
    return found == record.end() ? 0 : found->second;
}

void StayStatistics::increaseStat(const std::string& key, int amount) {
    if (records_.empty()) {
        engine::log(
            "UserData::increaseStat - error, stats size equals 0 with key %s and increment %d",
            key.c_str(), amount);
        newMigration();
    }
    int& count = records_.back()[key];
    count = saturatingAdd(count, amount);
}

int StayStatistics::getGlobalStat(const std::string& key) const {
    // A hand-edited store may hold any int in every record: summed in 64 bits, then clamped.
    long long total = 0;
    for (const auto& record : records_) {
        auto found = record.find(key);
        if (found != record.end()) {
            total += found->second;
        }
    }
    return saturated(total);
}

}  // namespace Veyrun
