/*
 * Answers where files live and which locale applies by trying environment variables in order of
 * priority, then system lookups, then a fixed fallback. Nothing is cached and no folder is created
 * or checked for existence, so each call reflects the environment at that moment.
 */
#include "engine/system/Platform.h"

#include <pwd.h>     // Required for: getpwuid
#include <unistd.h>  // Required for: getuid, readlink

#include <cstdlib>  // Required for: std::getenv

namespace engine {

std::string Platform::dataFolder() {
    const char* dataDir = std::getenv("VEYRUN_DATA_DIR");
    if (dataDir != nullptr && dataDir[0] != '\0') {
        return dataDir;
    }
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    const char* xdgData = std::getenv("XDG_DATA_HOME");
    if (xdgData != nullptr && xdgData[0] == '/') {
        return std::string(xdgData) + "/veyrun";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry is null when the user is not in the password database. Its storage belongs to
        // the C library, so the path is copied into the returned string.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') {
        return "veyrun";  // beside the working folder, rather than at the file system's root
    }
    return std::string(home) + "/.local/share/veyrun";
}

std::string Platform::assetFolder() {
    const char* fromEnvironment = std::getenv("VEYRUN_ASSETS");
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
    char executable[4096];
    // readlink writes no terminating null, so the string below is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (length <= 0) {
        return "assets";
    }
    std::string path(executable, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    // An executable at /opt/game/veyrun gives /opt/game/assets, whatever the working folder.
    return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/assets";
}

std::string Platform::localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    return "";
}

}  // namespace engine
