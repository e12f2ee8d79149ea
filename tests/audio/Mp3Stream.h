// Reads what a test needs to know about an MP3 file by walking its frame headers, and the
// 16-bit samples of a decoded WAV file.
//
//   test::Mp3Stream mp3 = test::Mp3Stream::read(path);
//   EXPECT_TRUE(mp3.valid) << mp3.error;
//   EXPECT_NEAR(mp3.seconds(), 12.0, 0.1);
#pragma once

#include <cstdint>  // Required for: std::uint8_t, std::int16_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace test {

struct Mp3Stream {
    bool valid = false;
    std::string error;            // why the file is not a clean MP3 stream
    bool startsWithSync = false;  // the first byte is an audio frame header
    bool hasId3v2 = false;        // an "ID3" tag at the start
    bool hasId3v1 = false;        // a "TAG" block at the end
    bool hasInfoFrame = false;    // lame's "Info"/"Xing" frame (no audio) opens the stream
    int audioFrames = 0;          // frames that carry sound, the Info frame not counted
    int sampleRate = 0;
    int samplesPerFrame = 0;
    bool mono = true;    // every frame is single-channel
    int minBitrate = 0;  // kbit/s over the sound frames
    int maxBitrate = 0;

    // Length of the sound frames in seconds (includes the encoder's few ms of delay).
    double seconds() const;
    // Parses the whole file; `valid` is false when a frame header is broken or the frames do
    // not chain exactly to the end of the file.
    static Mp3Stream read(const std::string& path);
    static Mp3Stream parse(const std::vector<std::uint8_t>& bytes);
};

// The samples of a 16-bit mono PCM WAV file; empty when it is not one.
std::vector<std::int16_t> readMonoWav(const std::string& path);

}  // namespace test
