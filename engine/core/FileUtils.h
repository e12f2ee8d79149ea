// The asset root and its search paths: finds, reads and caches the files the game ships with.
//
// Ownership: the singleton owns its search paths and its cache of parsed property lists; every
// result is a copy the caller owns.
//
//   auto& files = engine::FileUtils::getInstance();     // root: $VEYRUN_ASSETS or <exe>/assets
//   files.addSearchPath("lang/");                        // <root>/lang/ after <root>/
//   engine::ValueMap base = files.getValueMapFromFile("lang/base_en.plist");
//   std::optional<std::string> story = files.readText("stories/antecessor.xml");
//
// A relative path comes from data (story files, dictionaries), so it never leaves the asset
// root: empty or absolute paths, ".." components, NUL bytes and backslashes are refused with
// one log line and treated as missing.
//
// NOTE: main thread only, except fullPathForFilename, isFileExist, readText and
// getStringFromFile, which may run on a loader thread while the search paths stay unchanged.
#pragma once

#include <cstdint>      // Required for: int64_t
#include <map>          // Required for: std::map
#include <memory>       // Required for: std::shared_ptr
#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

#include "engine/core/Value.h"

namespace engine {

class FileUtils {
public:
    // The game's instance: asset root $VEYRUN_ASSETS, else "<folder of the executable>/assets".
    static FileUtils& getInstance();

    // A separate instance on another root (tools, tests); it shares nothing with the game's.
    explicit FileUtils(std::string assetRoot);

    void setAssetRoot(const std::string& absoluteDir);  // also empties the cache
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Appended at the end, kept with a trailing "/" ("lang" and "lang/" both search <root>/lang/).
    // The root itself is always searched first and is not listed. An unsafe path is refused
    // (logged); a path already listed is not added twice.
    void addSearchPath(const std::string& relativeDir);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Replaces the whole list (each entry as by addSearchPath).
    void setSearchPaths(const std::vector<std::string>& relativeDirs);

    // False for empty and absolute paths, any ".." component, a NUL byte or a backslash.
    static bool isSafeRelativePath(std::string_view path);

    // The first existing regular file among <root>/relative and <root>/<search path>/relative;
    // "" when absent. A refused path logs
    // "FileUtils::fullPathForFilename - error, refused path <path>" and gives "".
    std::string fullPathForFilename(const std::string& relative) const;
    bool isFileExist(const std::string& relative) const;
    // The whole file; nullopt when absent, refused or unreadable.
    std::optional<std::string> readText(const std::string& relative) const;
    // The whole file; "" when absent.
    std::string getStringFromFile(const std::string& relative) const;
    // The root dict of a property list; empty when absent, malformed or not a dict. Parsed files
    // are cached by full path, modification time and size, so a changed file is read again.
    ValueMap getValueMapFromFile(const std::string& relative) const;
    // The same dict without copying it: shared with the cache (never null; empty when absent).
    // Cheap enough for a lookup per text shown.
    std::shared_ptr<const ValueMap> getSharedValueMapFromFile(const std::string& relative) const;
    // Writes `map` as a property list, crash-safe (see writeFileAtomically); false on failure
    // (logged).
    bool writeValueMapToFile(const ValueMap& map, const std::string& absolutePath) const;
    void purgeCache();

    // Replaces `path` with `content` so that a crash at any instant leaves either the old file
    // or the new one, whole: writes a temporary file beside it, syncs it, renames it over the
    // old one and syncs the folder. Creates missing folders. On failure the old file is left
    // as it was, `error` (when given) says what failed, and the result is false. True once
    // the rename is done: when only the folder sync after it fails, the new file is in place
    // (one line logged, since a power cut could still undo the rename). A file-size limit
    // makes the write fail (SIGXFSZ is ignored from the first call on) instead of ending the
    // process.
    // With `keepPreviousAs`, the file being replaced stays under that name (the previous
    // generation), taken only once the new content is synced, so a failed write keeps both.
    static bool writeFileAtomically(const std::string& path, std::string_view content,
                                    std::string* error = nullptr,
                                    const std::string& keepPreviousAs = "");

private:
    struct CachedPlist {
        int64_t modifiedNanoseconds = 0;
        int64_t size = 0;
        std::shared_ptr<const ValueMap> map;
    };

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    mutable std::map<std::string, CachedPlist> plistCache_;
};

}  // namespace engine
