#include "engine/core/FileUtils.h"

#include <fcntl.h>     // Required for: open, O_* flags
#include <sys/stat.h>  // Required for: stat, S_ISREG
#include <unistd.h>    // Required for: write, fsync, close, unlink, link

#include <algorithm>   // Required for: std::find
#include <cerrno>      // Required for: errno, EINTR
#include <csignal>     // Required for: std::signal, SIGXFSZ
#include <cstdio>      // Required for: std::rename
#include <cstring>     // Required for: std::strerror
#include <filesystem>  // Required for: create_directories
#include <fstream>     // Required for: std::ifstream
#include <sstream>     // Required for: std::ostringstream

#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/system/Platform.h"

namespace engine {

namespace {

// A lone "/" is kept, since stripping it would turn the file system root into an empty path.
std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    return dir;
}

// A path as one printable log line: a path from data may hold line breaks or other controls.
std::string printable(std::string_view path) {
    std::string out;
    for (char c : path) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the < 0x20 test
        // and turn into '?'.
        unsigned char byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    return out;
}

// Folders and devices fail here even when they exist. On success info also holds the size and time
// that the property list cache compares.
bool statRegularFile(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An empty file gives an empty string; nullopt means it could not be opened or read.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return buffer.str();
}

// Reads errno, so call it before anything else that may change errno.
std::string describeErrno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// One write may take only part of the data: if 4 of 10 bytes go out, next moves on by 4 and the
// loop writes the other 6. A call interrupted by a signal before writing anything is simply
// repeated.
bool writeAll(int fd, std::string_view content) {
    const char* next = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        next += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// A file-size limit (a quota, a shell's ulimit) must make a write fail, not end the game with
// SIGXFSZ before the caller can tell the player; the signal is ignored once, before any write.
void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
#endif
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Gives the file at `path` the second name `previous` as well, replacing what held it; best
// effort, since the write goes on without it. The new name is whole at every instant.
void keepAsPrevious(const std::string& path, const std::string& previous) {
    const std::string temporary = previous + ".tmp";
    ::unlink(temporary.c_str());
    if (::link(path.c_str(), temporary.c_str()) == 0) {
        std::rename(temporary.c_str(), previous.c_str());
        // When `previous` already was this very file, rename() left both names: drop ours.
        ::unlink(temporary.c_str());
        return;
    }
    if (errno == ENOENT) {
        return;  // nothing to keep yet
    }
    // No hard links on this file system: a copy.
    if (std::optional<std::string> bytes = readWholeFile(path)) {
        FileUtils::writeFileAtomically(previous, *bytes);
    }
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    // Loader threads and the store's exit flush may still look files up.
    static FileUtils* instance = new FileUtils(Platform::assetFolder());
    return *instance;
}

FileUtils::FileUtils(std::string assetRoot)
    : assetRoot_(withoutTrailingSlashes(std::move(assetRoot))) {}

// Search paths stay, as they are relative to whatever root is set. Cache keys are full paths, so
// entries of the old root would only linger.
void FileUtils::setAssetRoot(const std::string& absoluteDir) {
    assetRoot_ = withoutTrailingSlashes(absoluteDir);
    purgeCache();
}

void FileUtils::addSearchPath(const std::string& relativeDir) {
    if (relativeDir.empty()) {
        return;  // the root, always searched first
    }
    if (!isSafeRelativePath(relativeDir)) {
        log("FileUtils::addSearchPath - error, refused path %s", printable(relativeDir).c_str());
        return;
    }
    // Stored with a trailing slash so that lookup can join by plain concatenation, and so that
    // "ui" and "ui/" count as one entry. A repeated folder keeps its first place in the search
    // order.
    std::string dir = relativeDir.back() == '/' ? relativeDir : relativeDir + "/";
    if (std::find(searchPaths_.begin(), searchPaths_.end(), dir) == searchPaths_.end()) {
        searchPaths_.push_back(dir);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& relativeDirs) {
    searchPaths_.clear();
    // A refused folder is logged and skipped; the others are still added.
    for (const std::string& dir : relativeDirs) {
        addSearchPath(dir);
    }
}

// Works on the text alone, without touching the disk. Only a whole part equal to ".." is refused:
// "ui/../x" splits into "ui", ".." and fails there, while "a..b" passes.
bool FileUtils::isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    // The system calls stop at a NUL, so the path opened would differ from the path checked.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// The root comes before the search paths, so a file there hides one of the same name in a searched
// folder. An empty result means refused or not found; only a refusal is logged.
std::string FileUtils::fullPathForFilename(const std::string& relative) const {
    if (!isSafeRelativePath(relative)) {
        log("FileUtils::fullPathForFilename - error, refused path %s", printable(relative).c_str());
        return "";
    }
    struct stat info {};
    std::string candidate = assetRoot_ + "/" + relative;
    if (statRegularFile(candidate, info)) {
        return candidate;
    }
    for (const std::string& dir : searchPaths_) {
        candidate = assetRoot_ + "/" + dir + relative;
        if (statRegularFile(candidate, info)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& relative) const {
    return !fullPathForFilename(relative).empty();
}

// Keeps a missing file (nullopt) apart from an empty one; getStringFromFile gives "" for both.
std::optional<std::string> FileUtils::readText(const std::string& relative) const {
    std::string full = fullPathForFilename(relative);
    if (full.empty()) {
        return std::nullopt;
    }
    return readWholeFile(full);
}

std::string FileUtils::getStringFromFile(const std::string& relative) const {
    return readText(relative).value_or("");
}

// Copies the whole map, so the caller may change it; getSharedValueMapFromFile avoids the copy.
ValueMap FileUtils::getValueMapFromFile(const std::string& relative) const {
    return *getSharedValueMapFromFile(relative);
}

// The result is never null: a missing or unreadable file gives a shared empty map. A caller may
// keep its map after the file changes, because a new parse makes a new map and leaves the old one
// untouched.
std::shared_ptr<const ValueMap> FileUtils::getSharedValueMapFromFile(
    const std::string& relative) const {
    static const auto empty = std::make_shared<const ValueMap>();
    std::string full = fullPathForFilename(relative);
    struct stat info {};
    if (full.empty() || !statRegularFile(full, info)) {
        return empty;
    }
    // Widened to 64 bits before multiplying, to hold nanoseconds: 2 s and 5 ns become 2000000005.
    // The stamp is taken before reading, so if the file changes in between, the entry carries the
    // older stamp and the next call reads again.
    int64_t modified =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    int64_t size = static_cast<int64_t>(info.st_size);
    auto cached = plistCache_.find(full);
    if (cached != plistCache_.end() && cached->second.modifiedNanoseconds == modified &&
        cached->second.size == size) {
        return cached->second.map;
    }
    std::optional<std::string> text = readWholeFile(full);
    if (!text) {
        return empty;
    }
    std::optional<Value> root = parsePropertyList(*text);
    // Text that doesn't parse to a map is cached as an empty map, so it isn't parsed again until
    // the file changes.
    auto map = std::make_shared<ValueMap>();
    if (root && root->getType() == Value::Type::Map) {
        *map = std::move(root->asValueMap());
    }
    plistCache_[full] = CachedPlist{modified, size, map};
    return map;
}

// Leaves the cache alone; a later read relies on the time and size check to notice the new
// content.
bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& absolutePath) const {
    std::string error;
    if (!writeFileAtomically(absolutePath, writePropertyList(Value(map)), &error)) {
        log("FileUtils::writeValueMapToFile - error, %s", error.c_str());
        return false;
    }
    return true;
}

void FileUtils::purgeCache() {
    plistCache_.clear();
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view content,
                                    std::string* error, const std::string& keepPreviousAs) {
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = message;
        }
        return false;
    };
    if (path.empty() || path.find('\0') != std::string::npos || path.back() == '/') {
        return fail("not a file path " + printable(path));
    }
    ignoreFileSizeSignal();
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        return fail("cannot create folder " + folder.string() + ": " + folderError.message());
    }
    // One fixed name per file: an interrupted write leaves at most one stale temporary, which
    // the next write replaces.
    std::string temporary = path + ".tmp";
    // Whatever holds that name goes first, so the file is made afresh: a symbolic link planted
    // there would otherwise carry the write outside the folder. O_EXCL and O_NOFOLLOW refuse
    // one planted between the two calls.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return fail(describeErrno("cannot remove stale", temporary));
    }
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(describeErrno("cannot create", temporary));
    }
    if (!writeAll(fd, content)) {
        std::string message = describeErrno("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    // The data must be on disk before the rename makes it the file, or a power cut could leave
    // a renamed but empty file.
    if (::fsync(fd) != 0) {
        std::string message = describeErrno("cannot sync", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    if (::close(fd) != 0) {
        std::string message = describeErrno("cannot close", temporary);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    if (!keepPreviousAs.empty()) {
        keepAsPrevious(path, keepPreviousAs);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string message = describeErrno("cannot rename " + temporary + " to", path);
        ::unlink(temporary.c_str());
        return fail(message);
    }
    // The rename itself lives in the folder. Once it is done the new file is the file: a failed
    // folder sync is no failed write (the old content is gone), only a rename that a power cut
    // might still undo, so it is said and the result stays true.
    if (!syncFolder(folder.string())) {
        log("FileUtils::writeFileAtomically - error, %s is written but its folder cannot be "
            "synced (%s); a power cut may still bring back the previous file",
            printable(path).c_str(), std::strerror(errno));
    }
    return true;
}

}  // namespace engine
