// Writes PNG files of colour types the engine's own writer never makes (RGB, grey, with or
// without a transparency chunk), uncompressed: deflate's stored blocks are enough for tests.
#pragma once

#include <algorithm>  // Required for: std::min
#include <cstdint>    // Required for: uint8_t, uint32_t
#include <fstream>    // Required for: std::ofstream
#include <string>     // Required for: std::string
#include <vector>     // Required for: bytes

namespace test {

inline uint32_t pngCrc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void putBigEndian(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

inline void putChunk(std::string& out, const std::string& type, const std::string& body) {
    putBigEndian(out, static_cast<uint32_t>(body.size()));
    out += type + body;
    putBigEndian(out, pngCrc(type + body));
}

// `pixels` holds rows top down, `channels` bytes a pixel: 1 grey, 3 RGB, 4 RGBA.
inline bool writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<uint8_t>& pixels, bool transparencyChunk = false) {
    const uint8_t colourType = channels == 1 ? 0 : channels == 3 ? 2 : 6;
    std::string header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    header += std::string{8, static_cast<char>(colourType), 0, 0, 0};
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const size_t row = static_cast<size_t>(y) * width * channels;
        raw.append(reinterpret_cast<const char*>(pixels.data()) + row,
                   static_cast<size_t>(width) * channels);
    }
    // zlib stream of stored blocks, then the Adler-32 of the raw bytes.
    std::string zlib = {0x78, 0x01};
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<char>(n & 0xFF));
        zlib.push_back(static_cast<char>(n >> 8));
        zlib.push_back(static_cast<char>(~n & 0xFF));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xFF));
        zlib.append(raw, at, n);
        if (last) {
            break;
        }
    }
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, (b << 16) | a);
    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    if (transparencyChunk) {
        putChunk(file, "tRNS", channels == 1 ? std::string(2, '\0') : std::string(6, '\0'));
    }
    putChunk(file, "IDAT", zlib);
    putChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out << file;
    return static_cast<bool>(out);
}

}  // namespace test
