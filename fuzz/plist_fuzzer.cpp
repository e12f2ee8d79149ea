// Property lists come from language files, atlases and particle files on the player's device.
// Whatever the bytes, parsing must return a value or nothing, and what it returns must write
// out and read back as the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::Value> root = engine::parsePropertyList(text);
    if (root) {
        std::string written = engine::writePropertyList(*root);
        std::optional<engine::Value> again = engine::parsePropertyList(written);
        if (!again || !(*again == *root)) {
            __builtin_trap();
        }
    }
    return 0;
}
