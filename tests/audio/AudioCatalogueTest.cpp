// The built sound tree: every file the game names is there and is a clean MP3 of the right
// length, loops join without a click or a gap, and the generator gives the same bytes again.
#include <gtest/gtest.h>

#include <pugixml.hpp>  // Required for: reading the voices out of the story files

#include <algorithm>   // Required for: std::sort, std::max
#include <cmath>       // Required for: std::abs, std::sqrt
#include <cstdlib>     // Required for: std::system
#include <filesystem>  // Required for: walking the built tree
#include <map>         // Required for: std::map
#include <regex>       // Required for: the plain-name rule of voice ids
#include <set>         // Required for: std::set
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "tests/audio/LoudnessMeter.h"
#include "tests/audio/Mp3Stream.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string kAudio = std::string(VEYRUN_BUILT_ASSETS) + "/audio/";

// What one story file says about its voices: its species, the voice of each character's
// activity, and the activities that speak (the camps' spots and the mentor).
struct StoryVoices {
    std::string species;
    std::map<std::string, std::string> voiceOf;
    std::set<std::string> spoken{"mentor"};
};

// What the stories name, plus what the game names whatever the stories say.
struct StoryNames {
    std::set<std::string> species{"antecessor", "neanderthal"};
    std::set<std::string> backgrounds{"cave",  "shelter",     "mountain",
                                      "river", "whitePlains", "plain"};
    std::vector<StoryVoices> stories;
};

bool plainName(const std::string& name) {
    static const std::regex plain("[A-Za-z0-9][A-Za-z0-9_-]*");
    return std::regex_match(name, plain);
}

StoryNames scanStories() {
    StoryNames names;
    const fs::path folder = fs::path(VEYRUN_SOURCE_ASSETS) / "stories";
    if (!fs::is_directory(folder)) {
        return names;
    }
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".xml") {
            continue;
        }
        pugi::xml_document document;
        if (!document.load_file(file.path().c_str())) {
            continue;
        }
        const pugi::xml_node story = document.child("story");
        if (!story) {
            continue;
        }
        const auto take = [](std::set<std::string>& into, const std::string& value) {
            if (plainName(value)) {
                into.insert(value);
            }
        };
        StoryVoices voices;
        voices.species = story.attribute("species").as_string();
        take(names.species, voices.species);
        for (pugi::xml_node c : story.child("characters").children("character")) {
            const std::string voice = c.attribute("voice").as_string();
            if (plainName(voice)) {
                voices.voiceOf[c.attribute("activity").as_string()] = voice;
            }
        }
        for (pugi::xml_node camp : story.child("camps").children("camp")) {
            take(names.backgrounds, camp.attribute("background").as_string());
            for (pugi::xml_node spot : camp.child("activities").children("activity")) {
                voices.spoken.insert(spot.attribute("name").as_string());
            }
        }
        if (plainName(voices.species)) {
            names.stories.push_back(voices);
        }
    }
    return names;
}

// "voice_species" stems of every line a game can ask for. The voice table maps an activity to
// a voice and each story loaded replaces only its own characters' entries, so an activity a
// story has no character for speaks with the voice an earlier story gave it.
std::set<std::string> reachableVoices(const StoryNames& names) {
    std::set<std::string> stems{"tesna_antecessor", "kolvi_antecessor"};  // the prologue's
    for (const StoryVoices& story : names.stories) {
        for (const std::string& activity : story.spoken) {
            const auto own = story.voiceOf.find(activity);
            if (own != story.voiceOf.end()) {
                stems.insert(own->second + "_" + story.species);
                continue;
            }
            for (const StoryVoices& earlier : names.stories) {
                const auto left = earlier.voiceOf.find(activity);
                if (left != earlier.voiceOf.end()) {
                    stems.insert(left->second + "_" + story.species);
                }
            }
        }
    }
    return stems;
}

std::vector<std::string> voiceFiles(const std::string& stem) {
    std::vector<std::string> files;
    for (int n = 1; n <= 10; ++n) {
        files.push_back("voices/" + stem + "_" + std::to_string(n) + ".mp3");
        files.push_back("voices/" + stem + "_long_" + std::to_string(n) + ".mp3");
    }
    return files;
}

std::vector<std::string> expectedFiles() {
    const StoryNames names = scanStories();
    std::vector<std::string> files{"campFire_menu.mp3",  "grillo_real.mp3",
                                   "storyTeller.mp3",    "activityFinished.mp3",
                                   "music/espiritu.mp3", "music/lacaza.mp3"};
    for (const char* animal : {"llop_", "oliba_"}) {
        for (int n = 1; n <= 3; ++n) {
            files.push_back(animal + std::to_string(n) + ".mp3");
        }
    }
    for (int n = 1; n <= 5; ++n) {
        files.push_back("tap_" + std::to_string(n) + ".mp3");
    }
    for (const char* activity : {"gather", "make", "hunt", "butcher", "innovate", "move"}) {
        for (int n = 1; n <= 3; ++n) {
            files.push_back(activity + std::to_string(n) + ".mp3");
        }
    }
    for (const std::string& background : names.backgrounds) {
        files.push_back("background/" + background + ".mp3");
    }
    for (const std::string& stem : reachableVoices(names)) {
        for (const std::string& file : voiceFiles(stem)) {
            files.push_back(file);
        }
    }
    // The prologue's dialogue names these lines one by one.
    for (const char* line :
         {"tesna_antecessor_long_4", "tesna_antecessor_long_1", "tesna_antecessor_long_6",
          "kolvi_antecessor_long_2", "tesna_antecessor_5", "kolvi_antecessor_long_10",
          "tesna_antecessor_long_7"}) {
        files.push_back(std::string("voices/") + line + ".mp3");
    }
    return files;
}

std::vector<std::string> builtFiles() {
    std::vector<std::string> files;
    if (!fs::is_directory(kAudio)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(kAudio)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), kAudio).generic_string());
        }
    }
    return files;
}

bool isLoop(const std::string& file) {
    return file == "campFire_menu.mp3" || file == "grillo_real.mp3" || file == "storyTeller.mp3" ||
           file.rfind("background/", 0) == 0;
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    const std::string text = test::readFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::int16_t> decode(const std::string& mp3, const test::TempDir& dir) {
    return test::decodeMp3(mp3, dir.path() + "/decoded.wav");
}

double rmsOf(const std::vector<std::int16_t>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace

TEST(AudioCatalogue, EveryNamedSoundIsBuilt) {
    std::string missing;
    for (const std::string& file : expectedFiles()) {
        if (!fs::is_regular_file(kAudio + file)) {
            missing += " " + file;
        }
    }
    EXPECT_TRUE(missing.empty()) << "not built:" << missing;
}

TEST(AudioCatalogue, EveryShippedVoiceLineIsReachable) {
    // A line no story can ask for is weight in every download.
    const std::set<std::string> stems = reachableVoices(scanStories());
    std::set<std::string> reachable;
    for (const std::string& stem : stems) {
        for (const std::string& file : voiceFiles(stem)) {
            reachable.insert(file);
        }
    }
    int voices = 0;
    for (const std::string& file : builtFiles()) {
        if (file.rfind("voices/", 0) == 0) {
            ++voices;
            EXPECT_TRUE(reachable.count(file)) << file << " is shipped but no story reaches it";
        }
    }
    EXPECT_EQ(voices, static_cast<int>(reachable.size()));
}

TEST(AudioCatalogue, EveryBuiltFileIsACleanMonoMp3WithoutTags) {
    const std::vector<std::string> files = builtFiles();
    ASSERT_FALSE(files.empty()) << "nothing under " << kAudio;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_EQ(fs::path(file).extension(), ".mp3");
        const test::Mp3Stream mp3 = test::Mp3Stream::read(kAudio + file);
        EXPECT_TRUE(mp3.valid) << mp3.error;
        EXPECT_TRUE(mp3.startsWithSync);
        // A tag would carry an encoding date: the same sources must give the same bytes.
        EXPECT_FALSE(mp3.hasId3v2);
        EXPECT_FALSE(mp3.hasId3v1);
        EXPECT_TRUE(mp3.hasInfoFrame) << "no gapless information for looping";
        EXPECT_TRUE(mp3.mono);
        EXPECT_EQ(mp3.sampleRate, 44100);
        EXPECT_GE(mp3.minBitrate, 64);
        EXPECT_LE(mp3.maxBitrate, 96);
    }
}

TEST(AudioCatalogue, LengthsFitTheirKind) {
    struct Kind {
        const char* name;
        bool (*matches)(const std::string&);
        double shortest;
        double longest;
    };
    const Kind kinds[] = {
        {"voice line", [](const std::string& f) { return f.rfind("voices/", 0) == 0; }, 1.0, 4.0},
        // Long enough that the events drawn in them do not mark the turn of the loop.
        {"loop", isLoop, 20.0, 40.0},
        {"music", [](const std::string& f) { return f.rfind("music/", 0) == 0; }, 60.0, 100.0},
        {"effect",
         [](const std::string& f) { return f.find('/') == std::string::npos && !isLoop(f); }, 0.1,
         4.0},
    };
    for (const std::string& file : builtFiles()) {
        for (const Kind& kind : kinds) {
            if (kind.matches(file)) {
                const double seconds = test::Mp3Stream::read(kAudio + file).seconds();
                EXPECT_GE(seconds, kind.shortest) << kind.name << " " << file;
                EXPECT_LE(seconds, kind.longest) << kind.name << " " << file;
            }
        }
    }
}

TEST(AudioCatalogue, EveryLineOfAVoiceIsItsOwn) {
    // A voice whose lines came out alike would repeat itself however the lines rotate.
    std::set<std::string> seen;
    for (const std::string& stem : reachableVoices(scanStories())) {
        for (const std::string& file : voiceFiles(stem)) {
            const std::string content = test::readFile(kAudio + file);
            ASSERT_FALSE(content.empty()) << file;
            EXPECT_TRUE(seen.insert(content).second) << file << " repeats another line";
        }
    }
}

TEST(AudioCatalogue, LoopsJoinWithoutClickOrGap) {
    test::TempDir dir;
    int loops = 0;
    for (const std::string& file : builtFiles()) {
        if (!isLoop(file) && file.rfind("music/", 0) != 0) {
            continue;
        }
        SCOPED_TRACE(file);
        ++loops;
        const std::vector<std::int16_t> pcm = decode(kAudio + file, dir);
        ASSERT_GT(pcm.size(), 44100u) << "could not decode";
        // The step across the join must look like any step inside the sound.
        std::vector<int> steps;
        for (size_t i = 1; i < pcm.size(); ++i) {
            steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
        }
        std::sort(steps.begin(), steps.end());
        const int usual = steps[steps.size() * 999 / 1000];
        const int join = std::abs(pcm.front() - pcm.back());
        EXPECT_LE(join, std::max(usual, 64)) << "a click where the loop wraps";
        // No silence at either end: a gap would be heard at every turn.
        const size_t window = 441;  // 10 ms
        const double whole = rmsOf(pcm, 0, pcm.size());
        EXPECT_GT(rmsOf(pcm, 0, window), 0.05 * whole) << "the loop starts silent";
        EXPECT_GT(rmsOf(pcm, pcm.size() - window, window), 0.05 * whole) << "the loop ends silent";
    }
    EXPECT_GE(loops, 11);  // 3 menu and storyteller loops, 6 camps, 2 pieces of music
}

TEST(AudioCatalogue, GeneratorGivesTheSameBytesAgain) {
    const std::vector<std::string> sample{"tap_3.mp3", "background/river.mp3",
                                          "voices/tesna_antecessor_long_4.mp3", "llop_2.mp3"};
    std::string only;
    for (const std::string& file : sample) {
        only += (only.empty() ? "" : ",") + file;
    }
    test::TempDir first;
    test::TempDir second;
    for (const test::TempDir* dir : {&first, &second}) {
        const std::string command = std::string(VEYRUN_PYTHON) + " '" + VEYRUN_AUDIO_GENERATOR +
                                    "' --jobs 2 --stories '" + VEYRUN_SOURCE_ASSETS +
                                    "/stories' --out '" + dir->path() + "' --only " + only +
                                    " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const std::string& file : sample) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> a = bytesOf(first.path() + "/" + file);
        ASSERT_FALSE(a.empty());
        EXPECT_EQ(a, bytesOf(second.path() + "/" + file));
        EXPECT_EQ(a, bytesOf(kAudio + file)) << "the built tree differs from a fresh build";
    }
}

// The checks above rely on the frame walk finding faults; these show that it does.
TEST(Mp3StreamParser, FindsBrokenFiles) {
    const std::vector<std::uint8_t> good = bytesOf(kAudio + "tap_1.mp3");
    ASSERT_GT(good.size(), 1000u);
    const test::Mp3Stream clean = test::Mp3Stream::parse(good);
    ASSERT_TRUE(clean.valid) << clean.error;

    std::vector<std::uint8_t> cut(good.begin(), good.end() - 100);
    EXPECT_FALSE(test::Mp3Stream::parse(cut).valid) << "a cut last frame";

    std::vector<std::uint8_t> garbled = good;
    garbled[good.size() / 2] ^= 0xFF;  // inside a frame: not seen by a header walk
    garbled[0] = 0x00;                 // but a broken first header is
    EXPECT_FALSE(test::Mp3Stream::parse(garbled).valid);
    EXPECT_FALSE(test::Mp3Stream::parse({'n', 'o', 't', ' ', 'm', 'p', '3'}).valid);

    // Built by copying into a sized vector: inserting into the short literal trips a false
    // array-bounds warning of GCC 12 at -O3.
    const std::uint8_t tag[] = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 4, 1, 2, 3, 4};
    std::vector<std::uint8_t> tagged(sizeof tag + good.size());
    std::copy(std::begin(tag), std::end(tag), tagged.begin());
    std::copy(good.begin(), good.end(), tagged.begin() + sizeof tag);
    const test::Mp3Stream withTag = test::Mp3Stream::parse(tagged);
    EXPECT_TRUE(withTag.valid) << withTag.error;
    EXPECT_TRUE(withTag.hasId3v2);
    EXPECT_FALSE(withTag.startsWithSync);
    EXPECT_EQ(withTag.audioFrames, clean.audioFrames);
}
