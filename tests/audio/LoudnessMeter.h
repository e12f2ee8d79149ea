// Gated loudness and true peak of mono 16-bit sound at 44.1 kHz, as a player hears it.
//
//   const std::vector<std::int16_t> pcm = test::decodeMp3(file, scratch);
//   double lufs = test::gatedLoudness(pcm);   // K-weighted, 400 ms blocks, two gates
//   double dbtp = test::truePeak(pcm);        // four times oversampled
#pragma once

#include <cstdint>  // Required for: std::int16_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace test {

constexpr double kSampleRate = 44100.0;

// Integrated loudness in LUFS: K-weighting, mean square over 400 ms blocks every 100 ms, an
// absolute gate at -70 LUFS and a relative gate 10 LU under the blocks that pass it. A sound
// shorter than a block is one block padded with silence. -inf when every block is gated out.
double gatedLoudness(const std::vector<double>& samples);
double gatedLoudness(const std::vector<std::int16_t>& samples);

// The highest peak in dBFS after four times oversampling (the peaks between samples that a
// converter makes too).
double truePeak(const std::vector<double>& samples);
double truePeak(const std::vector<std::int16_t>& samples);

// Samples of full scale 1.0.
std::vector<double> toUnit(const std::vector<std::int16_t>& samples);

// Decodes an MP3 with lame into `wav` (a scratch path) as a gapless player does, dropping the
// encoder's delay and padding; empty when it cannot.
std::vector<std::int16_t> decodeMp3(const std::string& mp3, const std::string& wav);

}  // namespace test
