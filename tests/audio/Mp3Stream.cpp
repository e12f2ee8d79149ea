/*
 * Walks the frames of an MP3 without decoding the sound, and reads samples back from a WAV file.
 * The MP3 walk steps over tags at both ends, then goes from header to header by computed frame
 * length, gathering rate, channel and bitrate facts until the end or the first inconsistency. The
 * WAV reader goes from chunk to chunk and accepts one format only. Both load the whole file into
 * memory first.
 */
#include "tests/audio/Mp3Stream.h"

#include <algorithm>  // Required for: std::min, std::max
#include <cstring>    // Required for: std::memcmp
#include <fstream>    // Required for: std::ifstream
#include <iterator>   // Required for: std::istreambuf_iterator

namespace test {

namespace {

// A file that cannot be opened yields no bytes, the same as an empty one, so callers cannot tell
// the two apart.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

// Bit rates of Layer III in kbit/s by header index: MPEG-1, then MPEG-2 and 2.5.
const int kBitrates[2][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}};
// Indexed by the header's two version bits, then its rate bits. There is no column for rate index
// 3, so that value has to be refused before the lookup.
const int kSampleRates[4][3] = {{11025, 12000, 8000},    // MPEG-2.5
                                {0, 0, 0},               // reserved
                                {22050, 24000, 16000},   // MPEG-2
                                {44100, 48000, 32000}};  // MPEG-1

// Bitrate is in kbit/s, length is the whole frame in bytes with its header, and samples are
// counted per channel.
struct FrameHeader {
    int bitrate = 0;
    int sampleRate = 0;
    int length = 0;
    int samples = 0;
    bool mono = false;
    int sideInfo = 0;  // bytes of side information after the header
};

// Decodes the 4-byte header at `at`; false when it is not a Layer III frame header.
bool readHeader(const std::vector<std::uint8_t>& bytes, size_t at, FrameHeader& header) {
    // A frame opens with eleven set bits: all of the first byte and the top three of the second.
    if (at + 4 > bytes.size() || bytes[at] != 0xFF || (bytes[at + 1] & 0xE0) != 0xE0) {
        return false;
    }
    const int version = (bytes[at + 1] >> 3) & 3;
    const int layer = (bytes[at + 1] >> 1) & 3;
    const int bitrateIndex = bytes[at + 2] >> 4;
    const int rateIndex = (bytes[at + 2] >> 2) & 3;
    const int padding = (bytes[at + 2] >> 1) & 1;
    // Layer III is coded as 1. Refusing the reserved version here also keeps its zero sample rates
    // out of the division below.
    if (version == 1 || layer != 1 || rateIndex == 3) {
        return false;
    }
    const bool mpeg1 = version == 3;
    header.bitrate = kBitrates[mpeg1 ? 0 : 1][bitrateIndex];
    header.sampleRate = kSampleRates[version][rateIndex];
    if (header.bitrate <= 0) {
        return false;  // free-format or invalid rate: not what we write
    }
    header.samples = mpeg1 ? 1152 : 576;
    // The factor is samples per frame over 8 bits. At 128 kbit/s and 44100 Hz, 144 * 128000 /
    // 44100 rounds down to 417 bytes, or 418 with the padding byte.
    header.length = (mpeg1 ? 144 : 72) * header.bitrate * 1000 / header.sampleRate + padding;
    header.mono = (bytes[at + 3] >> 6) == 3;
    header.sideInfo = mpeg1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17);
    return true;
}

// Reads up to four bytes, lowest first, starting from the last: 44 AC 00 00 becomes 0xAC44, or
// 44100. The caller checks that the bytes exist.
std::uint32_t little(const std::vector<std::uint8_t>& b, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | b[at + i];
    }
    return value;
}

}  // namespace

// Counts whole frames, so encoder delay and padding are included: 100 frames of 1152 samples at
// 44100 Hz last about 2.61 s.
double Mp3Stream::seconds() const {
    return sampleRate > 0 ? static_cast<double>(audioFrames) * samplesPerFrame / sampleRate : 0.0;
}

Mp3Stream Mp3Stream::read(const std::string& path) {
    std::vector<std::uint8_t> bytes = readBytes(path);
    if (bytes.empty()) {
        Mp3Stream empty;
        empty.error = "cannot read " + path + " or it is empty";
        return empty;
    }
    return parse(bytes);
}

// On an error the facts gathered so far are returned with the message, before the valid flag is
// worked out.
Mp3Stream Mp3Stream::parse(const std::vector<std::uint8_t>& bytes) {
    Mp3Stream stream;
    size_t at = 0;
    size_t end = bytes.size();
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        stream.hasId3v2 = true;
        // The tag size is a 28-bit number in four 7-bit bytes.
        at = 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 | (bytes[8] & 0x7F) << 7 |
                   (bytes[9] & 0x7F));
    }
    if (end >= 128 && std::memcmp(bytes.data() + end - 128, "TAG", 3) == 0) {
        stream.hasId3v1 = true;
        // Without this the walk would run into the tag and report a missing frame header.
        end -= 128;
    }
    FrameHeader header;
    // Tested at byte 0 rather than after the tag, so a file that opens with ID3v2 gives false.
    stream.startsWithSync = readHeader(bytes, 0, header);
    bool first = true;
    while (at < end) {
        if (!readHeader(bytes, at, header)) {
            stream.error = "no frame header at byte " + std::to_string(at);
            return stream;
        }
        if (at + header.length > end) {
            stream.error = "the last frame is cut at byte " + std::to_string(end);
            return stream;
        }
        if (stream.sampleRate != 0 && header.sampleRate != stream.sampleRate) {
            stream.error = "the sample rate changes at byte " + std::to_string(at);
            return stream;
        }
        stream.sampleRate = header.sampleRate;
        stream.samplesPerFrame = header.samples;
        stream.mono = stream.mono && header.mono;
        // The marker sits where the main data would begin: byte 21 of an MPEG-1 mono frame, after
        // 4 header and 17 side bytes. Only the first frame can carry it, and it holds no sound, so
        // it stays out of the frame count and bitrate range.
        const size_t tag = at + 4 + header.sideInfo;
        const bool info = first && tag + 4 <= end &&
                          (std::memcmp(bytes.data() + tag, "Info", 4) == 0 ||
                           std::memcmp(bytes.data() + tag, "Xing", 4) == 0);
        if (info) {
            stream.hasInfoFrame = true;
        } else {
            ++stream.audioFrames;
            stream.minBitrate = stream.minBitrate == 0
                                    ? header.bitrate
                                    : std::min(stream.minBitrate, header.bitrate);
            stream.maxBitrate = std::max(stream.maxBitrate, header.bitrate);
        }
        first = false;
        at += header.length;
    }
    stream.valid = stream.audioFrames > 0;
    if (!stream.valid) {
        stream.error = "no audio frames";
    }
    return stream;
}

// Gives samples only for uncompressed 16-bit mono, and an empty list for anything else. The format
// chunk must come before the data chunk, since data met earlier is passed over.
std::vector<std::int16_t> readMonoWav(const std::string& path) {
    const std::vector<std::uint8_t> b = readBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return {};
    }
    bool pcm16Mono = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = little(b, at + 4, 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            pcm16Mono = little(b, body, 2) == 1 && little(b, body + 2, 2) == 1 &&
                        little(b, body + 14, 2) == 16;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && pcm16Mono) {
            // The declared size is capped at the bytes present, and an odd last byte is dropped by
            // the halving.
            const size_t count = std::min<size_t>(size, b.size() - body) / 2;
            std::vector<std::int16_t> samples(count);
            for (size_t i = 0; i < count; ++i) {
                // The cast restores the sign: 65535 becomes -1.
                samples[i] = static_cast<std::int16_t>(little(b, body + 2 * i, 2));
            }
            return samples;
        }
        // Chunks are padded to an even length, but the pad byte is not part of the stored size.
        at = body + size + (size & 1);
    }
    return {};
}

}  // namespace test
