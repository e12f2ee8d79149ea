/*
 * Measures how loud a decoded sound is and how high its waveform climbs, and produces the decoded
 * samples by running an external decoder. Integer samples are scaled to full scale 1.0 first, and
 * both measures work on that form. Loudness passes the signal through two filters in series,
 * averages energy over overlapping blocks and drops quiet blocks in two rounds. The peak search
 * takes the samples themselves, then points interpolated between them.
 */
#include "tests/audio/LoudnessMeter.h"

#include <algorithm>  // Required for: std::max
#include <cmath>      // Required for: std::tan, std::log10, std::sin, std::cos, std::abs
#include <cstdlib>    // Required for: std::system
#include <limits>     // Required for: std::numeric_limits

#include "tests/audio/Mp3Stream.h"

namespace test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlockSeconds = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
// Four gives three interpolated points per gap, at 0.25, 0.5 and 0.75; the input samples are the
// fourth.
constexpr int kOversampling = 4;
constexpr int kHalfTaps = 16;  // input samples each side of an interpolated point

// Second-order filter section with coefficients already divided by a0. It remembers the last two
// inputs and outputs, so samples must arrive in order and each signal needs a fresh instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The head's high shelf (about +4 dB above 2 kHz), designed for our rate.
Biquad shelf() {
    const double f0 = 1681.974450955533;
    const double gainDb = 3.999843853973347;
    const double q = 0.7071752369554196;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // stays at f0 for this sample rate.
    const double k = std::tan(kPi * f0 / kSampleRate);
    // Gain as an amplitude ratio, about 1.585. The filter tends to it at the top of the band and
    // to exactly 1 at zero frequency.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The high pass near 38 Hz that follows it.
Biquad highPass() {
    const double f0 = 38.13547087602444;
    const double q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / kSampleRate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset adds no loudness once the filter
    // settles. It is not divided by a0, which leaves a passband gain of a0, about 1.005 here.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Expects the mean square of filtered samples. The filters lift a 997 Hz tone by about 0.69 dB and
// the offset takes that off, so a full-scale one, mean square 0.5, reads -3.01. Silence gives
// minus infinity, which fails every gate.
double loudnessOf(double meanSquare) {
    return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare)
                            : -std::numeric_limits<double>::infinity();
}

// Windowed-sinc weights of the fractional position `phase`/kOversampling between samples.
std::vector<double> interpolator(int phase) {
    std::vector<double> taps(2 * kHalfTaps);
    const double fraction = static_cast<double>(phase) / kOversampling;
    for (int i = 0; i < 2 * kHalfTaps; ++i) {
        // Distance from the wanted point to input i. For phase 1, taps 15 and 16 lie at -0.25 and
        // 0.75, so the point falls between those two inputs.
        const double t = static_cast<double>(i - kHalfTaps + 1) - fraction;
        const double sinc = t == 0.0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
        // Blackman over the span of the taps.
        const double w = 0.5 + 0.5 * (t / kHalfTaps);
        const double window = 0.42 - 0.5 * std::cos(2.0 * kPi * w) + 0.08 * std::cos(4.0 * kPi * w);
        taps[static_cast<size_t>(i)] = sinc * window;
    }
    return taps;
}

}  // namespace

std::vector<double> toUnit(const std::vector<std::int16_t>& samples) {
    std::vector<double> unit(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        unit[i] = samples[i] / 32768.0;
    }
    return unit;
}

double gatedLoudness(const std::vector<double>& samples) {
    Biquad first = shelf();
    Biquad second = highPass();
    const size_t step = static_cast<size_t>(kStepSeconds * kSampleRate + 0.5);
    // A block is four steps, 17640 samples at 4410 each. The averaging below adds four quarters at
    // a time and must agree with this factor.
    const size_t block = 4 * step;
    std::vector<double> weighted(std::max(samples.size(), block), 0.0);
    for (size_t i = 0; i < weighted.size(); ++i) {
        weighted[i] = second.step(first.step(i < samples.size() ? samples[i] : 0.0));
    }
    std::vector<double> quarters;
    // Energy is summed once per step and shared by the overlapping blocks. A tail shorter than a
    // step is left out: 0.45 s gives four quarters and drops the last 0.05 s.
    for (size_t at = 0; at + step <= weighted.size(); at += step) {
        double sum = 0.0;
        for (size_t i = at; i < at + step; ++i) {
            sum += weighted[i] * weighted[i];
        }
        quarters.push_back(sum / static_cast<double>(step));
    }
    std::vector<double> passed;
    for (size_t i = 0; i + 4 <= quarters.size(); ++i) {
        const double z = (quarters[i] + quarters[i + 1] + quarters[i + 2] + quarters[i + 3]) / 4.0;
        if (loudnessOf(z) > kAbsoluteGate) {
            passed.push_back(z);
        }
    }
    if (passed.empty()) {
        return -std::numeric_limits<double>::infinity();
    }
    double sum = 0.0;
    for (double z : passed) {
        sum += z;
    }
    // The mean is taken over energies, not decibels. Two blocks at -20 and -40 average to about
    // -23, so the gate sits near -33 and only the first is kept.
    const double relative = loudnessOf(sum / static_cast<double>(passed.size())) + kRelativeGate;
    double kept = 0.0;
    size_t count = 0;
    for (double z : passed) {
        if (loudnessOf(z) > relative) {
            kept += z;
            ++count;
        }
    }
    // The count cannot be zero: the loudest block is at least as loud as the mean, which lies 10
    // LU above the gate.
    return loudnessOf(kept / static_cast<double>(count));
}

double gatedLoudness(const std::vector<std::int16_t>& samples) {
    return gatedLoudness(toUnit(samples));
}

double truePeak(const std::vector<double>& samples) {
    double top = 0.0;
    // Starting from the sample peak covers phase 0 and lets the search below skip more points.
    for (double s : samples) {
        top = std::max(top, std::abs(s));
    }
    std::vector<std::vector<double>> phases;
    double reach = 0.0;  // how far above its inputs an interpolated point can rise
    for (int phase = 1; phase < kOversampling; ++phase) {
        phases.push_back(interpolator(phase));
        double sum = 0.0;
        for (double tap : phases.back()) {
            sum += std::abs(tap);
        }
        reach = std::max(reach, sum);
    }
    // The highest input of each run of 2 * kHalfTaps samples: a point whose inputs cannot
    // reach the peak found so far is not computed.
    const long count = static_cast<long>(samples.size());
    const long span = 2 * kHalfTaps;
    std::vector<double> runTop((static_cast<size_t>(count) + span - 1) / span + 1, 0.0);
    for (long i = 0; i < count; ++i) {
        double& run = runTop[static_cast<size_t>(i / span)];
        run = std::max(run, std::abs(samples[static_cast<size_t>(i)]));
    }
    for (long i = 0; i + 1 < count; ++i) {
        const long first = std::max(0L, i - kHalfTaps + 1);
        const long last = std::min(count - 1, i + kHalfTaps);
        // The 32 inputs of a point touch at most two runs, so the runs at both ends bound them
        // all.
        const double inputs = std::max(runTop[static_cast<size_t>(first / span)],
                                       runTop[static_cast<size_t>(last / span)]);
        // No weighted sum can exceed the largest input times the sum of absolute weights. With a
        // reach of 2 and a peak of 0.8 so far, inputs up to 0.4 are skipped without changing the
        // result.
        if (inputs * reach <= top) {
            continue;
        }
        for (const std::vector<double>& taps : phases) {
            double value = 0.0;
            for (long k = 0; k < span; ++k) {
                const long at = i + k - kHalfTaps + 1;
                // Inputs beyond either end count as silence.
                if (at >= 0 && at < count) {
                    value += taps[static_cast<size_t>(k)] * samples[static_cast<size_t>(at)];
                }
            }
            top = std::max(top, std::abs(value));
        }
    }
    return top > 0.0 ? 20.0 * std::log10(top) : -std::numeric_limits<double>::infinity();
}

double truePeak(const std::vector<std::int16_t>& samples) {
    return truePeak(toUnit(samples));
}

std::vector<std::int16_t> decodeMp3(const std::string& mp3, const std::string& wav) {
    const std::string command =
        std::string(VEYRUN_LAME) + " --quiet --decode '" + mp3 + "' '" + wav + "'";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return readMonoWav(wav);
}

}  // namespace test
