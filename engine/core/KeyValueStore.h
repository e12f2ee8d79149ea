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
// Every file the store writes ends with a checksum line (an XML comment, so any property-list
// reader still reads the dict); a file without one, as older builds wrote it, is read as it is.
// Each flush first keeps the file it replaces as "<file>.previous", the previous generation.
//
// A file whose bytes do not parse as a dict, or whose checksum does not match, is never
// overwritten: it is moved aside to "<file>.corrupt-YYYYMMDD-HHMMSS" (plus "-N" when that name
// is taken), one line is logged and the store starts from the previous generation when that one
// reads whole, else empty; getRecovery() says which, for the game to tell the player. If the
// file cannot be moved aside either, or its bytes cannot be read at all (too many open files,
// permissions, a folder of that name), the store serves defaults and refuses to flush over it,
// so a later launch finds the file as it was.
//
// One writer: the game takes an advisory lock on "<file>.lock" at launch (lockForWriting). A
// second process on the same folder reads the values but never writes (isWriterElsewhere()),
// so neither undoes the other's saves.
//
// NOTE: main thread only.
#pragma once

#include <functional>  // Required for: the flush listener
#include <optional>    // Required for: std::optional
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
    // when the store takes its lock.
    static std::string defaultDataDirectory();

    // Whether the store takes the lock on "<file>.lock": the game's store does; a store opened
    // by a tool or a test on its own file need not.
    enum class Lock { None, Exclusive };
    // How the values at opening came about, when the file was damaged.
    enum class Recovery {
        None,          // the file read whole, or there was none (a first run)
        FromPrevious,  // the file was damaged: the previous generation was read instead
        StartedEmpty,  // the file was damaged and no whole previous generation was left
    };

    explicit KeyValueStore(std::string filePath, Lock lock = Lock::None);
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

    // Writes the values when they changed since the last flush: a temporary file synced, the
    // old file kept as the previous generation, the temporary renamed over the old file, then
    // the folder synced. True when the new file is in place. False (logged) when it is not: the
    // writes stay pending and the old file stays whole.
    bool flush();
    // True while some write has not been flushed.
    bool hasUnflushedWrites() const { return dirty_; }

    Recovery getRecovery() const { return recovery_; }
    // Takes the lock now (a store made with Lock::Exclusive took it on opening) and reads the
    // file again when nothing is pending, since another process may have written it until
    // now. False when another process holds it.
    bool lockForWriting();
    // Another process holds the lock: this store reads, and every flush is refused.
    bool isWriterElsewhere() const { return writerElsewhere_; }

    // The bytes a flush writes for `propertyList`: it with its checksum line. readChecked gives
    // the property list back; nullopt when the checksum line is there but does not match (or is
    // torn). A text without a checksum line is given back whole.
    static std::string withChecksum(const std::string& propertyList);
    static std::optional<std::string> readChecked(const std::string& bytes);

    // Called with the file's path after every flush that wrote it, by every store (an empty
    // function: none). A platform whose files live in memory until it copies them elsewhere (a
    // browser's storage) copies them from here.
    using FlushListener = std::function<void(const std::string& filePath)>;
    static void setFlushListener(FlushListener listener);

private:
    void load();
    enum class FileState { Whole, Absent, Unreadable, Damaged };
    // Reads `path` as a whole store into `values`; otherwise says why not (`reason`).
    static FileState readStore(const std::string& path, ValueMap& values, std::string& reason);
    // The previous generation into values_, to be written back; false (values_ empty) when it
    // does not read whole.
    bool readPreviousGeneration();
    std::string previousPath() const;
    void moveAside(const std::string& reason);
    void takeLock();
    void releaseLock();
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string filePath_;
    ValueMap values_;
    bool dirty_ = false;
    // Set when the file could not be read, or not moved aside: flushing would destroy it.
    bool blocked_ = false;
    // Set while the file on disk is one this store read whole or wrote: only such a file is
    // kept as the previous generation.
    bool fileIsGood_ = false;
    Recovery recovery_ = Recovery::None;
    Lock lock_ = Lock::None;
    int lockFd_ = -1;
    bool writerElsewhere_ = false;
    bool toldWriterElsewhere_ = false;
};

}  // namespace engine
