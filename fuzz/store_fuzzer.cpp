// The key-value store's file may be truncated, damaged or hand-edited. Opening it must never
// crash; flushing must then produce a file that opens again with what was written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"

namespace {
// A folder of the process's own, removed at exit: damaged files are moved aside beside the store.
std::filesystem::path scratchFolder() {
    return std::filesystem::path(fuzz::scratchFolder()) / "store";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::filesystem::remove_all(scratchFolder());
    std::filesystem::create_directories(scratchFolder());
    const std::string path = (scratchFolder() / "store.plist").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::KeyValueStore store(path);
        (void)store.getInteger("progress", 1);
        (void)store.getString("currentStory", "");
        (void)store.getBool("sound", true);
        (void)store.getFloat("volume", 0.5f);
        store.setInteger("fuzz", 7);
        if (!store.flush()) {
            __builtin_trap();
        }
    }
    engine::KeyValueStore reopened(path);
    if (reopened.getInteger("fuzz", 0) != 7) {
        __builtin_trap();
    }
    return 0;
}
