// What this platform answers about where the player's files and the game's assets are, and the
// user's locale: the few answers that differ between a desktop and a phone. The engine core
// asks here and nowhere else; a port replaces Platform.cpp (it needs no engine code).
//
//   std::string store = engine::Platform::dataFolder() + "/store.plist";
#pragma once

#include <string>  // Required for: std::string

namespace engine {

class Platform {
public:
    // The writable folder of the player's own files; it may not exist yet. Desktop:
    // $VEYRUN_DATA_DIR, else $XDG_DATA_HOME/veyrun (absolute values only), else
    // $HOME/.local/share/veyrun (the password database's home when $HOME is unset), else
    // "veyrun" in the working folder.
    static std::string dataFolder();
    // The folder of the game's read-only assets. Desktop: $VEYRUN_ASSETS, else "assets" beside
    // the executable, else "assets" in the working folder.
    static std::string assetFolder();
    // The user's locale name ("es_ES.UTF-8"), "" when none is set. Desktop: the first non-empty
    // of $LC_ALL, $LC_MESSAGES and $LANG.
    static std::string localeName();
};

}  // namespace engine
