// A data folder of the simulator's own: the game's key-value store opens there, never in the
// player's data folder, and the folder is removed when the process exits.
//
// Ownership: owns the temporary folder for the rest of the process.
//
//   ScratchDataDirectory scratch;   // first thing in main, before the store is first used
//   if (!scratch.ok()) { ... }
#pragma once

#include <string>  // Required for: std::string

namespace Veyrun::Sim {

class ScratchDataDirectory {
public:
    // Creates the folder and points VEYRUN_DATA_DIR at it. Must run before anything opens the
    // store: the store reads its folder once, when first used.
    ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace Veyrun::Sim
