// What a player hears: every built sound, decoded as shipped and played at the game's own gain,
// is as loud as its kind should be, and no decoded peak passes the ceiling.
#include <gtest/gtest.h>

#include <cmath>       // Required for: std::sin, std::log10, std::isfinite
#include <filesystem>  // Required for: walking the built tree
#include <map>         // Required for: std::map
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "Classes/shell/AudioRepository.h"
#include "tests/audio/LoudnessMeter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kAudio = std::string(VEYRUN_BUILT_ASSETS) + "/audio/";
constexpr double kCeiling = -1.5;  // dBTP, after encoding
constexpr double kPi = 3.14159265358979323846;

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool isActing(const std::string& f) {
    for (const char* activity : {"gather", "make", "hunt", "butcher", "innovate", "move"}) {
        const std::string a = activity;
        if (f.size() == a.size() + 5 && startsWith(f, activity) &&
            f.compare(a.size() + 1, 4, ".mp3") == 0 && f[a.size()] >= '1' && f[a.size()] <= '3') {
            return true;
        }
    }
    return false;
}

using Gains = Veyrun::AudioRepository;

// The game's playback gain of each kind (effect gain, or music volume for what plays on the
// music channel) and the loudness a player should hear.
struct Kind {
    const char* name;
    bool (*matches)(const std::string&);
    double gain;
    double heard;
};

const Kind kKinds[] = {
    {"voice line", [](const std::string& f) { return startsWith(f, "voices/"); },
     Gains::kEffectGain, -20.0},
    {"tap", [](const std::string& f) { return startsWith(f, "tap_"); }, Gains::kEffectGain, -26.0},
    {"acting", isActing, Gains::kEffectGain, -21.0},
    {"activity finished", [](const std::string& f) { return f == "activityFinished.mp3"; },
     Gains::kEffectGain, -22.0},
    {"menu campfire", [](const std::string& f) { return f == "campFire_menu.mp3"; },
     Gains::kFireGain, -30.0},
    {"menu crickets", [](const std::string& f) { return f == "grillo_real.mp3"; },
     Gains::kCricketsGain, -36.0},
    // Played at a gain drawn from a range: taken at its middle.
    {"animal call",
     [](const std::string& f) { return startsWith(f, "llop_") || startsWith(f, "oliba_"); },
     (Gains::kAnimalLeastGain + Gains::kAnimalMostGain) / 2, -29.0},
    {"storyteller", [](const std::string& f) { return f == "storyTeller.mp3"; },
     Gains::kAmbienceVolume, -30.0},
    {"camp ambience", [](const std::string& f) { return startsWith(f, "background/"); },
     Gains::kAmbienceVolume, -30.0},
    {"music", [](const std::string& f) { return startsWith(f, "music/"); }, Gains::kMusicVolume,
     -30.0},
};
constexpr double kWindow = 1.0;  // LU either side of the target

std::vector<std::string> builtFiles() {
    std::vector<std::string> files;
    if (fs::is_directory(kAudio)) {
        for (const auto& entry : fs::recursive_directory_iterator(kAudio)) {
            if (entry.is_regular_file() && entry.path().extension() == ".mp3") {
                files.push_back(fs::relative(entry.path(), kAudio).generic_string());
            }
        }
    }
    return files;
}

}  // namespace

TEST(BuiltLoudness, EveryFileHasOneKind) {
    const std::vector<std::string> files = builtFiles();
    ASSERT_FALSE(files.empty()) << "nothing under " << kAudio;
    std::map<std::string, int> perKind;
    for (const std::string& file : files) {
        int kinds = 0;
        for (const Kind& kind : kKinds) {
            if (kind.matches(file)) {
                ++kinds;
                ++perKind[kind.name];
            }
        }
        EXPECT_EQ(kinds, 1) << file << " is not mixed as exactly one kind";
    }
    for (const Kind& kind : kKinds) {
        EXPECT_GT(perKind[kind.name], 0) << "no file of kind " << kind.name;
    }
}

// One pass over the decoded files for both checks: decoding is most of the time.
TEST(BuiltLoudness, EveryKindIsHeardOnTargetAndUnderTheCeilingAfterEncoding) {
    test::TempDir scratch;
    int measured = 0;
    for (const std::string& file : builtFiles()) {
        for (const Kind& kind : kKinds) {
            if (!kind.matches(file)) {
                continue;
            }
            SCOPED_TRACE(std::string(kind.name) + " " + file);
            const std::vector<std::int16_t> pcm =
                test::decodeMp3(kAudio + file, scratch.path() + "/decoded.wav");
            ASSERT_FALSE(pcm.empty()) << "does not decode";
            const std::vector<double> unit = test::toUnit(pcm);
            const double loudness = test::gatedLoudness(unit);
            // The level a player hears: the file's loudness moved by the playback gain.
            const double heard = loudness + 20.0 * std::log10(kind.gain);
            EXPECT_NEAR(heard, kind.heard, kWindow) << "file " << loudness << " LUFS";
            EXPECT_LE(test::truePeak(unit), kCeiling);
            ++measured;
        }
    }
    EXPECT_GT(measured, 0);
}

namespace {

std::vector<double> sine(double frequency, double amplitude, double seconds, double phase = 0) {
    std::vector<double> s(static_cast<size_t>(seconds * test::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude *
               std::sin(2.0 * kPi * frequency * static_cast<double>(i) / test::kSampleRate + phase);
    }
    return s;
}

std::vector<double> then(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

// The checks above are only as good as the meter; these are signals whose answers are known.
TEST(LoudnessMeter, ReadsKnownSignals) {
    struct Case {
        const char* what;
        std::vector<double> signal;
        double loudness;
        double tolerance;
    };
    const Case cases[] = {
        {"a full-scale 997 Hz tone", sine(997, 1.0, 5), -3.01, 0.05},
        {"the same 20 dB down", sine(997, 0.1, 5), -23.01, 0.05},
        // The absolute gate drops the silence, the relative gate the quiet part; what is left
        // is 27 blocks of tone and the three that straddle its end, holding 3/4, 1/2 and 1/4.
        {"a tone then silence", then(sine(997, 0.1, 3), std::vector<double>(5 * 44100, 0.0)),
         -23.01 + 10.0 * std::log10(28.5 / 30.0), 0.03},
        {"a tone then the tone 30 dB down", then(sine(997, 0.1, 3), sine(997, 0.00316, 6)),
         -23.01 + 10.0 * std::log10(28.5 / 30.0), 0.03},
        // K-weighting: the high shelf lifts 4 kHz by about 3.3 dB over 1 kHz, the high pass
        // takes about 14 dB off 20 Hz.
        {"a 4 kHz tone", sine(4000, 0.1, 5), -23.01 + 3.3, 0.2},
        {"a 20 Hz tone", sine(20, 0.1, 5), -23.01 - 14.0, 1.0},
        // Shorter than a block: one block padded with silence, a quarter of the energy.
        {"a 0.1 s tone", sine(997, 0.1, 0.1), -23.01 - 6.02, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(test::gatedLoudness(c.signal), c.loudness, c.tolerance) << c.what;
    }
    EXPECT_FALSE(std::isfinite(test::gatedLoudness(std::vector<double>(44100, 0.0))))
        << "silence has no loudness";
}

TEST(LoudnessMeter, FindsPeaksBetweenSamples) {
    // A quarter of the rate, 45 degrees off: every sample sits at 0.707, the wave reaches 1.
    const std::vector<double> between = sine(44100.0 / 4, 1.0, 0.5, kPi / 4);
    double samplePeak = 0.0;
    for (double s : between) {
        samplePeak = std::max(samplePeak, std::abs(s));
    }
    EXPECT_NEAR(20.0 * std::log10(samplePeak), -3.01, 0.05);
    EXPECT_NEAR(test::truePeak(between), 0.0, 0.2);
    EXPECT_NEAR(test::truePeak(sine(997, 0.5, 1)), -6.02, 0.05);
}
