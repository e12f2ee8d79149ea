// The persistent key-value store: typed values under text keys, kept in one property-list file
// (a dict) and flushed crash-safe.
//
// Ownership: a store owns its values in memory and its file on disk; the singleton lives until
// the process ends and flushes unflushed writes at normal exit.
//
//   auto& store = engine::KeyValueStore::getInstance();   // <data dir>/store.plist
//   store.setInteger("progress", 2);
//   int food = store.getInteger("antecessor_inventory_food", -1);   // -1 when absent
//   store.flush();                                                   // now on disk
//
// A file whose bytes do not parse as a dict is never overwritten: it is moved aside to
// "<file>.corrupt-YYYYMMDD-HHMMSS" (plus "-N" when that name is taken), one line is logged
// and the store starts empty. If it cannot be moved aside either, or its bytes cannot be read
// at all (too many open files, permissions, a folder of that name), the store serves defaults
// and refuses to flush over it, so a later launch finds the file as it was.
//
// NOTE: main thread only.
#pragma once

#include <functional>  // Required for: the flush listener
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "engine/core/Value.h"

namespace engine {

class KeyValueStore {
public:
    // The game's store on defaultDataDirectory() + "/store.plist".
    static KeyValueStore& getInstance();
    // The platform's data folder (Platform::dataFolder: $VEYRUN_DATA_DIR, else
    // $XDG_DATA_HOME/veyrun, else $HOME/.local/share/veyrun on a desktop); the folder is created
    // on the first flush.
    static std::string defaultDataDirectory();

    explicit KeyValueStore(std::string filePath);
    ~KeyValueStore();  // flushes unflushed writes
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // (Re)opens on another file; flushes unflushed writes to the old one first.
    void open(const std::string& filePath);
    const std::string& getFilePath() const { return filePath_; }

    // Each getter gives the default when the key is absent or its value does not convert (a
    // text that is no number for getInteger, a dict or an array for any getter).
    int getInteger(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    bool hasKey(const std::string& key) const;
    // Present and readable by getInteger/getFloat/getBool (a number, a boolean or numeric text).
    bool holdsNumber(const std::string& key) const;
    // Present and readable by getString (anything but a dict or an array).
    bool holdsText(const std::string& key) const;
    // The keys that begin with `prefix`, in byte order.
    std::vector<std::string> keysWithPrefix(const std::string& prefix) const;

    // Each value is kept with its type (<integer>, <real>, <string>, <true/>/<false/>).
    void setInteger(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void setBool(const std::string& key, bool value);
    void remove(const std::string& key);

    // Writes the values when they changed since the last flush: a temporary file, synced,
    // renamed over the old file, then the folder synced. False (logged) on failure; the writes
    // stay pending and the old file stays whole.
    bool flush();
    // True while some write has not been flushed.
    bool hasUnflushedWrites() const { return dirty_; }

    // Called with the file's path after every flush that wrote it, by every store (an empty
    // function: none). A platform whose files live in memory until it copies them elsewhere (a
    // browser's storage) copies them from here.
    using FlushListener = std::function<void(const std::string& filePath)>;
    static void setFlushListener(FlushListener listener);

private:
    void load();
    void moveAside(const std::string& reason);
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string filePath_;
    ValueMap values_;
    bool dirty_ = false;
    // Set when the file could not be read, or not moved aside: flushing would destroy it.
    bool blocked_ = false;
};

}  // namespace engine
