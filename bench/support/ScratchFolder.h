// A folder of the benchmark's own under the system's temporary folder (veyrun-bench-XXXXXX),
// removed with everything in it when the object goes: benchmarks keep their stores, saves and
// generated assets there, never in a player's data.
//
//   bench::ScratchFolder folder;               // path() is "" when none could be made
//   engine::KeyValueStore store(folder.path() + "/store.plist");
//
//   bench::scratchDataFolder();                // before the store is first used: the game's
//                                              // data folder is this process's scratch folder
#pragma once

#include <string>  // Required for: std::string

namespace bench {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One scratch folder for the whole process, made on first use and given to the game as
// VEYRUN_DATA_DIR; removed at exit, after the store's exit flush (registered later, run first).
const std::string& scratchDataFolder();

}  // namespace bench
