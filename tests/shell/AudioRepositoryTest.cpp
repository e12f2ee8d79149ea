// The sound catalogue, read back from the audio player's recording backend: the sound switch,
// voice rotation, the keyed delays and their re-arm rule, ambience and music volumes.
#include <gtest/gtest.h>

#include <memory>  // Required for: std::make_unique
#include <string>  // Required for: std::string, std::stoi
#include <vector>  // Required for: std::vector

#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/StringUtils.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"

namespace {

using Veyrun::AudioRepository;

// Repository, player, scheduler and key-value store are shared singletons, so each test starts
// from a reset state and judges the repository by the calls logged in the recording backend, not
// by sound.
class AudioRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random picks of voice lines and animals repeat from run to run.
        engine::Random::seed(99);
        // With the key gone the sound setting falls back to its default, which the tests that
        // expect effects rely on being on.
        engine::KeyValueStore::getInstance().remove("sound");
        scheduler().unscheduleAllForTarget(&audio());
        // A new backend starts with an empty call log, so the counts and indexes in each test
        // begin at zero.
        player().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        Veyrun::World::getInstance().setSpecies("antecessor");
        // Speaker and species both go into the voice paths: "ona" and "antecessor" give
        // audio/voices/ona_antecessor_ plus a number.
        audio().setVoice("gather", "ona");
    }
    void TearDown() override {
        // Timers left pending would outlive the test in the shared scheduler and fire during the
        // next test's advance().
        scheduler().unscheduleAllForTarget(&audio());
        engine::KeyValueStore::getInstance().remove("sound");
    }

    static AudioRepository& audio() { return AudioRepository::getInstance(); }
    static engine::AudioPlayer& player() { return engine::AudioPlayer::getInstance(); }
    static engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }
    // Dereferenced without a check, so it may be used only while a recording backend is installed,
    // as SetUp() does.
    static engine::RecordingAudioBackend& recording() { return *player().getRecording(); }
    // Paths in the order they were played; a delayed effect appears here only once advance() has
    // passed its delay.
    static std::vector<std::string> effectPaths() {
        std::vector<std::string> paths;
        for (const auto& call : recording().callsOf("playEffect")) {
            paths.push_back(call.path);
        }
        return paths;
    }
    // Advances time in frames of 1/20 s.
    static void advance(float seconds) {
        // The small tolerance keeps float rounding from adding a frame: 0.1 s runs two frames, at
        // t = 0 and t = 0.05, and stops there.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            scheduler().update(0.05f);
        }
    }
};

TEST_F(AudioRepositoryTest, SoundSwitchedOffSilencesEverythingButStop) {
    engine::KeyValueStore::getInstance().setBool("sound", false);
    audio().mainMenuAmbient();
    audio().tap();
    audio().activityFinished();
    audio().acting("hammer");
    audio().play("bird");
    audio().speakShort("gather");
    audio().speak("gather");
    audio().storyTellerAmbient();
    audio().campAmbient("valley");
    audio().playMusic("espiritu");
    audio().restoreVolume();
    EXPECT_FALSE(scheduler().isScheduled("mainMenuAnimal", &audio()));
    // Longer than the 0.5 s and 0.8 s delays, so a line or effect that had been scheduled despite
    // the switch would show up in the log.
    advance(2.0f);
    // Checks the whole log, so music and volume calls count as well as effects.
    EXPECT_TRUE(recording().calls().empty());
    // Stopping must work with the sound off too, otherwise whatever was already playing could not
    // be silenced.
    audio().stop();
    EXPECT_EQ(recording().callsOf("stopAllEffects").size(), 1u);
    EXPECT_EQ(recording().callsOf("stopBackgroundMusic").size(), 1u);
}

TEST_F(AudioRepositoryTest, OneShotEffectsAndTheirPaths) {
    audio().activityFinished();
    audio().tap();
    audio().acting("hammer");
    auto calls = recording().callsOf("playEffect");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].path, "audio/activityFinished.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);
    // Only the start of the tap path is fixed here; what follows the underscore is left open.
    EXPECT_EQ(calls[1].path.substr(0, 10), "audio/tap_");
    const std::string& acting = calls[2].path;
    // The exact length proves that one character stands between the name and the extension, and
    // makes index 12 valid: "audio/hammer" fills indexes 0 to 11.
    ASSERT_EQ(acting.size(), std::string("audio/hammerN.mp3").size());
    EXPECT_EQ(acting.substr(0, 12), "audio/hammer");
    EXPECT_GE(acting[12], '1');
    EXPECT_LE(acting[12], '3');
}

TEST_F(AudioRepositoryTest, MainMenuAmbienceLoopsAndCallsAnimals) {
    audio().mainMenuAmbient();
    auto calls = recording().callsOf("playEffect");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "audio/campFire_menu.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].gain, 0.4f);
    EXPECT_EQ(calls[1].path, "audio/grillo_real.mp3");
    EXPECT_FLOAT_EQ(calls[1].gain, 0.05f);
    EXPECT_TRUE(scheduler().isScheduled("mainMenuAnimal", &audio()));
    advance(200.0f);  // 100 ticks: about 25 calls
    // The log is not cleared in between, so the two loops still hold indexes 0 and 1 and the
    // animals follow from 2.
    calls = recording().callsOf("playEffect");
    // Wide bounds for a random count. Both include the two loops, so between 9 and 57 animal calls
    // pass.
    ASSERT_GT(calls.size(), 10u);
    ASSERT_LT(calls.size(), 60u);
    for (size_t i = 2; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].path.find("audio/llop_") == 0 ||
                    calls[i].path.find("audio/oliba_") == 0)
            << calls[i].path;
        EXPECT_GE(calls[i].gain, 0.5f);
        EXPECT_LE(calls[i].gain, 0.8f);
        EXPECT_FALSE(calls[i].loop);
    }
}

TEST_F(AudioRepositoryTest, VoiceLinesNeverRepeatTheThreeBefore) {
    std::vector<int> numbers;
    const std::string prefix = "audio/voices/ona_antecessor_";
    for (int i = 0; i < 40; ++i) {
        audio().speakShort("gather");
        // Eleven frames, just past the 0.5 s delay, so each line is heard before the next is asked
        // for. A request made while one is pending would only re-arm it, and the count below would
        // fall behind.
        advance(0.55f);
        auto paths = effectPaths();
        ASSERT_EQ(paths.size(), static_cast<size_t>(i + 1));
        const std::string& path = paths.back();
        ASSERT_EQ(path.compare(0, prefix.size(), prefix), 0) << path;
        // std::stoi stops at the first character that is not a digit, so the extension after the
        // number does no harm.
        int number = std::stoi(path.substr(prefix.size()));
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 10);
        EXPECT_TRUE(audio().playedLast(number));
        numbers.push_back(number);
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        for (size_t back = 1; back <= 3 && back <= i; ++back) {
            EXPECT_NE(numbers[i], numbers[i - back]) << "line " << i;
        }
    }
}

TEST_F(AudioRepositoryTest, RecentListsAreSharedAndKeepThree) {
    audio().playLastLong(1);
    audio().playLastLong(2);
    audio().playLastLong(3);
    audio().playLastLong(4);
    // The list holds three numbers, so adding 4 pushes out 1 and leaves 2, 3 and 4.
    EXPECT_FALSE(audio().playedLastLong(1));
    EXPECT_TRUE(audio().playedLastLong(2));
    EXPECT_TRUE(audio().playedLastLong(4));
    audio().setVoice("hunt", "bo");
    // Seven numbers are free; the long line picks one of them whoever speaks.
    audio().speak("hunt");
    advance(0.55f);
    auto paths = effectPaths();
    ASSERT_EQ(paths.size(), 1u);
    const std::string prefix = "audio/voices/bo_antecessor_long_";
    ASSERT_EQ(paths[0].compare(0, prefix.size(), prefix), 0) << paths[0];
    int number = std::stoi(paths[0].substr(prefix.size()));
    // 1 is not excluded: it has left the list and may be picked again.
    EXPECT_NE(number, 2);
    EXPECT_NE(number, 3);
    EXPECT_NE(number, 4);
}

TEST_F(AudioRepositoryTest, ActivityWithoutVoicePlaysNothingButKeepsTheNumber) {
    audio().speakShort("nobody");
    // Without a speaker for the activity no timer is armed at all, so there is no line waiting
    // that could play later.
    EXPECT_FALSE(scheduler().isScheduled("speak", &audio()));
    advance(1.0f);
    EXPECT_TRUE(effectPaths().empty());
}

TEST_F(AudioRepositoryTest, DelayedEffectPlaysAfterEightTenths) {
    audio().play("voices/welcome");
    // Fifteen frames end at 0.75 s, short of the delay; the two frames further down reach 0.85 s
    // and cross it.
    advance(0.75f);
    EXPECT_TRUE(effectPaths().empty());
    advance(0.1f);
    EXPECT_EQ(effectPaths(), std::vector<std::string>{"audio/voices/welcome.mp3"});
}

TEST_F(AudioRepositoryTest, PlayWhileAVoiceLineIsPendingReArmsItAndKeepsTheLine) {
    audio().speakShort("gather");
    advance(0.3f);
    // The second request changes only the delay of the pending one. Counted from here, 0.8 s puts
    // the line at 1.1 s: the test is silent at 1.05 s and hears it by 1.15 s.
    audio().play("bird");
    advance(0.75f);  // the line's own 0.5 s are long gone, the re-armed 0.8 s are not
    EXPECT_TRUE(effectPaths().empty());
    advance(0.1f);
    auto paths = effectPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].find("audio/voices/ona_antecessor_"), 0u) << paths[0];
    advance(2.0f);
    EXPECT_EQ(effectPaths().size(), 1u);  // the bird is never heard
}

TEST_F(AudioRepositoryTest, StopKeepsPendingLinesButCancelsTheAnimalTimer) {
    audio().mainMenuAmbient();
    audio().speakShort("gather");
    advance(0.2f);
    // stop() ends the loops and the animal timer but leaves the line's timer armed. That timer
    // started 0.2 s ago, so 0.4 s more takes it past its 0.5 s.
    audio().stop();
    EXPECT_FALSE(scheduler().isScheduled("mainMenuAnimal", &audio()));
    EXPECT_TRUE(recording().getPlayingEffects().empty());
    advance(0.4f);
    auto paths = effectPaths();
    // The log keeps calls whose effects have since been stopped, so the two loops still count
    // although nothing was playing.
    ASSERT_EQ(paths.size(), 3u);  // two loops, then the line
    EXPECT_EQ(paths[2].find("audio/voices/ona_antecessor_"), 0u);
}

TEST_F(AudioRepositoryTest, AmbienceAndMusicVolumes) {
    audio().mainMenuAmbient();
    audio().campAmbient("valley");
    // Entering a camp clears the menu's loops and its animal timer, so the two ambiences never
    // overlap.
    EXPECT_TRUE(recording().getPlayingEffects().empty());
    EXPECT_FALSE(scheduler().isScheduled("mainMenuAnimal", &audio()));
    EXPECT_EQ(recording().getBackgroundMusicPath(), "audio/background/valley.mp3");
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.2f);
    auto music = recording().callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].loop);

    // Started on the player directly to get an id that can be followed: playMusic() must leave
    // this loop running, while storyTellerAmbient() must end it.
    unsigned fire = player().playEffect("audio/fire.mp3", true);
    audio().playMusic("espiritu");
    EXPECT_EQ(recording().getBackgroundMusicPath(), "audio/music/espiritu.mp3");
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.1f);
    EXPECT_EQ(recording().getPlayingEffects().count(fire), 1u);  // effects go on

    audio().storyTellerAmbient();
    EXPECT_EQ(recording().getBackgroundMusicPath(), "audio/storyTeller.mp3");
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 0.2f);
    EXPECT_TRUE(recording().getPlayingEffects().empty());
    // Goes to full volume, not back to one of the lower levels set before.
    audio().restoreVolume();
    EXPECT_FLOAT_EQ(player().getBackgroundMusicVolume(), 1.0f);
}

TEST(StringUtilsTest, ToStringWritesPlainDecimal) {
    // Covers zero, one and two digits, a sign and the largest 32-bit int.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {12, "12"}, {-3, "-3"}, {2147483647, "2147483647"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Veyrun::toString<int>(value), text);
    }
}

}  // namespace
