#include "engine/render/PictureOpacity.h"

#include <cstdint>        // Required for: uint8_t, uint32_t
#include <cstring>        // Required for: std::memcmp
#include <fstream>        // Required for: std::ifstream
#include <mutex>          // Required for: the cache's lock
#include <unordered_map>  // Required for: the cache

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    if (text.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != tail[i]) {
            return false;
        }
    }
    return true;
}

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Walks the chunks before the pixel data: the colour type says whether there is an alpha
// channel, a tRNS chunk makes one colour (or palette entries) transparent.
bool opaquePng(std::ifstream& in) {
    static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    uint8_t signature[8];
    if (!in.read(reinterpret_cast<char*>(signature), 8) ||
        std::memcmp(signature, kSignature, 8) != 0) {
        return false;
    }
    bool colourWithoutAlpha = false;
    for (int chunk = 0; chunk < 64; ++chunk) {
        uint8_t header[8];
        if (!in.read(reinterpret_cast<char*>(header), 8)) {
            return false;
        }
        const uint32_t length = bigEndian(header);
        const std::string type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IHDR") {
            uint8_t body[13];
            if (length != 13 || !in.read(reinterpret_cast<char*>(body), 13)) {
                return false;
            }
            const uint8_t colourType = body[9];
            colourWithoutAlpha = colourType == 0 || colourType == 2;  // grey, RGB
            in.seekg(4, std::ios::cur);                               // CRC
            continue;
        }
        if (type == "tRNS") {
            return false;
        }
        if (type == "IDAT" || type == "IEND") {
            return colourWithoutAlpha;
        }
        in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
    }
    return false;
}

}  // namespace

bool PictureOpacity::isOpaqueFile(const std::string& absolutePath) {
    std::ifstream in(absolutePath, std::ios::binary);
    if (!in) {
        return false;
    }
    if (endsWith(absolutePath, ".jpg") || endsWith(absolutePath, ".jpeg")) {
        uint8_t start[2];
        return in.read(reinterpret_cast<char*>(start), 2) && start[0] == 0xFF && start[1] == 0xD8;
    }
    return opaquePng(in);
}

bool PictureOpacity::isOpaque(const Texture2D& texture) {
    const std::string& path = texture.getPath();
    if (path.empty()) {
        return false;
    }
    // Textures are drawn on the main thread only, but the lock keeps the cache safe for a
    // caller that asks from the loader's thread.
    static std::mutex lock;
    static std::unordered_map<std::string, bool> known;
    std::lock_guard<std::mutex> hold(lock);
    auto found = known.find(path);
    if (found == known.end()) {
        found = known.emplace(path, isOpaqueFile(path)).first;
    }
    return found->second;
}

}  // namespace engine
