#include "engine/core/KeyValueStore.h"

#include <fcntl.h>     // Required for: open
#include <sys/file.h>  // Required for: flock
#include <sys/stat.h>  // Required for: stat
#include <unistd.h>    // Required for: link, unlink, read, close

#include <cerrno>      // Required for: errno, ENOENT, ENOTDIR, EEXIST, EWOULDBLOCK
#include <cinttypes>   // Required for: uint64_t
#include <cstdio>      // Required for: std::rename, std::snprintf
#include <cstdlib>     // Required for: std::atexit
#include <cstring>     // Required for: std::strerror
#include <ctime>       // Required for: std::time, localtime_r, std::strftime
#include <filesystem>  // Required for: create_directories (the lock file's folder)
#include <optional>    // Required for: std::optional

#include "engine/core/FileUtils.h"  // Required for: FileUtils::writeFileAtomically
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/system/Platform.h"

namespace engine {

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The file's bytes; nullopt with errno set when it cannot be read (ENOENT when absent).
std::optional<std::string> readFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;  // a folder under the store's name holds no bytes to judge
        return std::nullopt;
    }
    // Plain descriptors, so that errno says why a healthy file could not be read (no handles
    // left, no permission) and the caller can keep it in place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == 0 || errno == ENOENT) {
            errno = EIO;  // it exists, so absence is not the reason
        }
        return std::nullopt;
    }
    std::string bytes;
    char chunk[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The line that ends every file the store writes; an XML comment, so property-list readers
// (older builds of the game among them) skip it.
const char kChecksumMark[] = "<!-- checksum fnv1a64 ";
const char kChecksumEnd[] = " -->";
constexpr size_t kChecksumDigits = 16;

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string checksumText(std::string_view bytes) {
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, fnv1a64(bytes));
    return digits;
}

// Gives `from` the new name `to` unless `to` exists; never replaces another file.
bool renameWithoutReplacing(const std::string& from, const std::string& to, int& failure) {
    // A hard link fails atomically when the name is taken; rename() would replace it silently.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return true;
    }
    failure = errno;
    if (failure == EEXIST) {
        return false;
    }
    // Some file systems have no hard links: check, then rename (one process owns the folder).
    if (exists(to)) {
        failure = EEXIST;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    failure = errno;
    return false;
}

void flushSingletonAtExit() {
    KeyValueStore& store = KeyValueStore::getInstance();
    if (store.hasUnflushedWrites()) {
        store.flush();
    }
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h); the writes
    // it owes at exit are flushed by the one handler it registers.
    static KeyValueStore* instance = [] {
        auto* store = new KeyValueStore(defaultDataDirectory() + "/store.plist");
        std::atexit(flushSingletonAtExit);
        return store;
    }();
    return *instance;
}

std::string KeyValueStore::defaultDataDirectory() {
    return Platform::dataFolder();
}

KeyValueStore::KeyValueStore(std::string filePath, Lock lock)
    : filePath_(std::move(filePath)), lock_(lock) {
    takeLock();
    load();
}

KeyValueStore::~KeyValueStore() {
    if (dirty_) {
        flush();
    }
    releaseLock();
}

void KeyValueStore::open(const std::string& filePath) {
    if (dirty_) {
        flush();
    }
    releaseLock();
    filePath_ = filePath;
    takeLock();
    load();
}

void KeyValueStore::takeLock() {
    writerElsewhere_ = false;
    toldWriterElsewhere_ = false;
    if (lock_ == Lock::None) {
        return;
    }
    const std::string lockPath = filePath_ + ".lock";
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(lockPath).parent_path(), ignored);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder where no lock file can be made takes no store file either: every flush
        // fails there and says so, so there is nothing to guard.
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            writerElsewhere_ = true;
            log("KeyValueStore::open - error, store %s is in use by another instance; reading "
                "it and never writing",
                filePath_.c_str());
        }
        return;
    }
    lockFd_ = fd;
}

bool KeyValueStore::lockForWriting() {
    if (lockFd_ >= 0) {
        return true;
    }
    lock_ = Lock::Exclusive;
    takeLock();
    if (lockFd_ >= 0 && !dirty_) {
        // Until now another process may have written: read what it left.
        load();
    }
    return !writerElsewhere_;
}

void KeyValueStore::releaseLock() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // closing the last descriptor releases the lock
        lockFd_ = -1;
    }
}

std::string KeyValueStore::withChecksum(const std::string& propertyList) {
    return propertyList + kChecksumMark + checksumText(propertyList) + kChecksumEnd + "\n";
}

std::optional<std::string> KeyValueStore::readChecked(const std::string& bytes) {
    const size_t mark = bytes.rfind(kChecksumMark);
    if (mark == std::string::npos) {
        return bytes;  // written before files carried a checksum
    }
    const std::string_view body(bytes.data(), mark);
    std::string expected = kChecksumMark + checksumText(body) + kChecksumEnd;
    std::string_view line(bytes.data() + mark, bytes.size() - mark);
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (line != expected) {
        return std::nullopt;
    }
    return std::string(body);
}

KeyValueStore::FileState KeyValueStore::readStore(const std::string& path, ValueMap& values,
                                                  std::string& reason) {
    errno = 0;
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return FileState::Absent;
        }
        reason = std::strerror(errno);
        return FileState::Unreadable;
    }
    std::optional<std::string> text = readChecked(*bytes);
    if (!text) {
        reason = "changed since it was written (checksum mismatch)";
        return FileState::Damaged;
    }
    std::optional<Value> root = parsePropertyList(*text);
    if (!root) {
        reason = "malformed";
        return FileState::Damaged;
    }
    if (root->getType() != Value::Type::Map) {
        reason = "not a dict";
        return FileState::Damaged;
    }
    values = std::move(root->asValueMap());
    return FileState::Whole;
}

bool KeyValueStore::readPreviousGeneration() {
    std::string reason;
    if (readStore(previousPath(), values_, reason) != FileState::Whole) {
        values_.clear();
        return false;
    }
    // The store file must be written again from these values.
    dirty_ = true;
    return true;
}

void KeyValueStore::load() {
    values_.clear();
    dirty_ = false;
    blocked_ = false;
    fileIsGood_ = false;
    recovery_ = Recovery::None;
    std::string reason;
    switch (readStore(filePath_, values_, reason)) {
        case FileState::Whole:
            fileIsGood_ = true;
            return;
        case FileState::Unreadable:
            // Too many open files or a permission error says nothing about the bytes: the file
            // is left in place and never written over, so the next launch reads it again.
            blocked_ = true;
            log("KeyValueStore::open - error, store %s cannot be read (%s); serving defaults and "
                "never writing over it",
                filePath_.c_str(), reason.c_str());
            return;
        case FileState::Absent:
            // A first run; or a launch that moved a damaged file aside ended before it wrote
            // the previous generation back.
            if (readPreviousGeneration()) {
                recovery_ = Recovery::FromPrevious;
                log("KeyValueStore::open - error, store %s is missing; starting from its "
                    "previous generation %s",
                    filePath_.c_str(), previousPath().c_str());
            }
            return;
        case FileState::Damaged:
            moveAside(reason);
            return;
    }
}

std::string KeyValueStore::previousPath() const {
    return filePath_ + ".previous";
}

void KeyValueStore::moveAside(const std::string& reason) {
    std::string base = filePath_ + ".corrupt-" + timestamp();
    std::string target = base;
    int failure = 0;
    for (int counter = 1; counter <= 1000; ++counter) {
        if (renameWithoutReplacing(filePath_, target, failure)) {
            if (readPreviousGeneration()) {
                recovery_ = Recovery::FromPrevious;
                log("KeyValueStore::open - error, store %s is %s, moved aside to %s; starting "
                    "from its previous generation %s",
                    filePath_.c_str(), reason.c_str(), target.c_str(), previousPath().c_str());
            } else {
                recovery_ = Recovery::StartedEmpty;
                log("KeyValueStore::open - error, store %s is %s, moved aside to %s; starting "
                    "empty",
                    filePath_.c_str(), reason.c_str(), target.c_str());
            }
            return;
        }
        if (failure != EEXIST) {
            break;
        }
        target = base + "-" + std::to_string(counter);
    }
    blocked_ = true;
    log("KeyValueStore::open - error, store %s is %s and cannot be moved aside (%s); serving "
        "defaults and never writing over it",
        filePath_.c_str(), reason.c_str(), std::strerror(failure));
}

const Value* KeyValueStore::find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void KeyValueStore::set(const std::string& key, Value value) {
    auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_[key] = std::move(value);
    dirty_ = true;
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const Value* value = find(key);
    return value != nullptr && value->isConvertibleToNumber() ? value->asInt() : defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const Value* value = find(key);
    return value != nullptr && value->isConvertibleToNumber() ? value->asFloat() : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    const Value* value = find(key);
    if (value == nullptr || value->isNull() || value->getType() == Value::Type::Vector ||
        value->getType() == Value::Type::Map) {
        return defaultValue;
    }
    return value->asString();
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    const Value* value = find(key);
    return value != nullptr && value->isConvertibleToNumber() ? value->asBool() : defaultValue;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

bool KeyValueStore::holdsNumber(const std::string& key) const {
    const Value* value = find(key);
    return value != nullptr && value->isConvertibleToNumber();
}

bool KeyValueStore::holdsText(const std::string& key) const {
    const Value* value = find(key);
    return value != nullptr && !value->isNull() && value->getType() != Value::Type::Vector &&
           value->getType() != Value::Type::Map;
}

std::vector<std::string> KeyValueStore::keysWithPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix);
         it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    set(key, Value(value));
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    set(key, Value(value));
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, Value(value));
}

void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key) > 0) {
        dirty_ = true;
    }
}

namespace {

KeyValueStore::FlushListener& flushListener() {
    static KeyValueStore::FlushListener listener;
    return listener;
}

}  // namespace

void KeyValueStore::setFlushListener(FlushListener listener) {
    flushListener() = std::move(listener);
}

bool KeyValueStore::flush() {
    if (blocked_) {
        log("KeyValueStore::flush - error, not writing over the unreadable store %s",
            filePath_.c_str());
        return false;
    }
    if (writerElsewhere_) {
        if (!toldWriterElsewhere_) {
            toldWriterElsewhere_ = true;
            log("KeyValueStore::flush - error, another instance writes the store %s; not writing",
                filePath_.c_str());
        }
        return false;
    }
    if (!dirty_) {
        return true;
    }
    std::string error;
    // The file replaced stays as the previous generation, unless it is a damaged one.
    if (!FileUtils::writeFileAtomically(filePath_, withChecksum(writePropertyList(Value(values_))),
                                        &error, fileIsGood_ ? previousPath() : "")) {
        log("KeyValueStore::flush - error, %s", error.c_str());
        return false;
    }
    dirty_ = false;
    fileIsGood_ = true;
    if (flushListener()) {
        flushListener()(filePath_);
    }
    return true;
}

}  // namespace engine
