/*
 * Checks the sound path in two layers. First comes the recording backend alone, which logs calls,
 * counts them per operation and models the state of the music channel and the looping effects.
 * Then comes the player on top: it clamps volumes, fills in default arguments, forwards to the one
 * backend it owns and hands back that backend's effect id. With no backend installed it stays
 * silent and logs that once. The player tests build their own player except the last, which uses
 * the process-wide instance and so shares its recorder with whatever else runs in the executable.
 */
#include <gtest/gtest.h>

#include <cmath>   // Required for: std::nanf
#include <memory>  // Required for: std::make_unique
#include <string>  // Required for: std::to_string

#include "engine/core/AudioPlayer.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioPlayer;
using engine::RecordingAudioBackend;

// Reduces the log to operation names, so a whole call order can be compared in one expectation.
std::vector<std::string> opsOf(const RecordingAudioBackend& backend) {
    std::vector<std::string> ops;
    for (const auto& call : backend.calls()) {
        ops.push_back(call.op);
    }
    return ops;
}

TEST(RecordingAudioBackendTest, RecordsEveryCallInOrder) {
    RecordingAudioBackend backend;
    backend.preloadEffect("audio/tap_1.mp3");
    backend.playBackgroundMusic("audio/storyTeller.mp3", true);
    backend.setBackgroundMusicVolume(0.2f);
    // The id ties the later stopEffect to this call: calls[3] and calls[4] must carry the same
    // one.
    unsigned fire = backend.playEffect("audio/campFire_menu.mp3", true, 1.0f, 0.0f, 0.4f);
    backend.stopEffect(fire);
    EXPECT_EQ(opsOf(backend),
              (std::vector<std::string>{"preloadEffect", "playBackgroundMusic",
                                        "setBackgroundMusicVolume", "playEffect", "stopEffect"}));

    const auto& calls = backend.calls();
    EXPECT_EQ(calls[1].path, "audio/storyTeller.mp3");
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.2f);
    EXPECT_FLOAT_EQ(calls[3].gain, 0.4f);
    EXPECT_NE(calls[3].id, 0u);
    EXPECT_EQ(calls[4].id, fire);

    EXPECT_EQ(backend.callsOf("playEffect").size(), 1u);
    EXPECT_TRUE(backend.callsOf("unknown").empty());
    backend.clear();
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_EQ(backend.countOf("playEffect"), 0u);
}

TEST(RecordingAudioBackendTest, ALongRunKeepsOnlyTheRecentCallsButCountsThemAll) {
    RecordingAudioBackend backend;
    // Three times the limit and 7 more, so the log overflows by far and does not end on a multiple
    // of the limit.
    const size_t made = RecordingAudioBackend::kKeptCalls * 3 + 7;
    for (size_t i = 0; i < made; ++i) {
        backend.playEffect("audio/tap_" + std::to_string(i) + ".mp3", false, 1, 0, 1);
    }
    backend.stopAllEffects();
    EXPECT_EQ(backend.calls().size(), RecordingAudioBackend::kKeptCalls);
    EXPECT_EQ(backend.calls().back().op, "stopAllEffects");
    // The oldest kept is the one right after the dropped ones.
    EXPECT_EQ(backend.calls().front().path,
              "audio/tap_" + std::to_string(made - RecordingAudioBackend::kKeptCalls + 1) + ".mp3");
    // Totals are kept apart from the bounded log, so dropped calls still count.
    EXPECT_EQ(backend.countOf("playEffect"), made);
    EXPECT_EQ(backend.countOf("stopAllEffects"), 1u);
}

TEST(RecordingAudioBackendTest, KeepsTheMusicChannelState) {
    RecordingAudioBackend backend;
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    backend.pauseBackgroundMusic();  // nothing plays: nothing to pause
    EXPECT_FALSE(backend.isBackgroundMusicPaused());

    backend.playBackgroundMusic("audio/background/camp1.mp3", true);
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());
    backend.pauseBackgroundMusic();
    backend.pauseBackgroundMusic();  // twice in a row, as two trips to the background do
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    EXPECT_TRUE(backend.isBackgroundMusicPaused());
    // One resume undoes two pauses: paused is a state, not a depth count.
    backend.resumeBackgroundMusic();
    EXPECT_TRUE(backend.isBackgroundMusicPlaying());

    // No stop is needed in between: the channel holds one track, and a new one takes its place.
    backend.playBackgroundMusic("audio/music/espiritu.mp3", true);  // replaces the ambience
    EXPECT_EQ(backend.getBackgroundMusicPath(), "audio/music/espiritu.mp3");
    backend.stopBackgroundMusic();
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
    EXPECT_EQ(backend.getBackgroundMusicPath(), "");
    backend.resumeBackgroundMusic();  // a stopped channel does not come back
    EXPECT_FALSE(backend.isBackgroundMusicPlaying());
}

TEST(RecordingAudioBackendTest, KeepsLoopingEffectsUntilStopped) {
    RecordingAudioBackend backend;
    unsigned fire = backend.playEffect("audio/campFire_menu.mp3", true, 1, 0, 0.4f);
    unsigned crickets = backend.playEffect("audio/grillo_real.mp3", true, 1, 0, 0.05f);
    unsigned tap = backend.playEffect("audio/tap_2.mp3", false, 1, 0, 1);
    EXPECT_NE(fire, crickets);
    EXPECT_NE(crickets, tap);
    // 0 is the answer for an effect that did not start, so a real id must differ from it.
    EXPECT_NE(tap, 0u);
    // A one-shot is over at once; the loops go on.
    EXPECT_EQ(backend.getPlayingEffects().size(), 2u);
    EXPECT_EQ(backend.getPlayingEffects().count(tap), 0u);

    backend.pauseAllEffects();
    // Pausing marks a loop but leaves it in the map; at() would throw if the entry were gone.
    EXPECT_TRUE(backend.getPlayingEffects().at(fire).paused);
    backend.resumeAllEffects();
    EXPECT_FALSE(backend.getPlayingEffects().at(fire).paused);

    backend.stopEffect(fire);
    backend.stopEffect(9999);  // unknown: ignored
    ASSERT_EQ(backend.getPlayingEffects().size(), 1u);
    EXPECT_EQ(backend.getPlayingEffects().at(crickets).path, "audio/grillo_real.mp3");
    backend.stopAllEffects();
    EXPECT_TRUE(backend.getPlayingEffects().empty());

    EXPECT_EQ(backend.playEffect("", false, 1, 0, 1), 0u);  // nothing to play
}

TEST(AudioPlayerTest, VolumesAreClamped) {
    struct Case {
        float asked;
        float kept;
    };
    // Values outside 0 to 1 go to the nearer bound. NaN compares false with every number, so
    // simple bound checks would let it through; here it has to become 0.
    const Case cases[] = {{0.2f, 0.2f}, {0, 0}, {1, 1}, {-0.5f, 0}, {3, 1}, {std::nanf(""), 0}};
    AudioPlayer player;
    player.setBackend(std::make_unique<RecordingAudioBackend>());
    for (const Case& c : cases) {
        player.setBackgroundMusicVolume(c.asked);
        player.setEffectsVolume(c.asked);
        EXPECT_EQ(player.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(player.getEffectsVolume(), c.kept) << c.asked;
    }
}

TEST(AudioPlayerTest, ForwardsWithTheDefaultArguments) {
    AudioPlayer player;
    player.setBackend(std::make_unique<RecordingAudioBackend>());
    // A borrowed pointer: the player owns the recorder, and end() leaves it in place, which is why
    // the log can still be read after that call.
    RecordingAudioBackend* recording = player.getRecording();
    ASSERT_NE(recording, nullptr);
    player.playBackgroundMusic("audio/music/lacaza.mp3");
    unsigned id = player.playEffect("audio/activityFinished.mp3");
    player.stopEffect(id);
    player.preloadEffect("audio/tap_3.mp3");
    player.end();

    auto music = recording->callsOf("playBackgroundMusic");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_FALSE(music[0].loop);
    auto effects = recording->callsOf("playEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FALSE(effects[0].loop);
    EXPECT_FLOAT_EQ(effects[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(effects[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(effects[0].gain, 1.0f);
    // The player passes the backend's id through unchanged, so it can be used to stop the effect.
    EXPECT_EQ(effects[0].id, id);
    EXPECT_EQ(recording->callsOf("stopEffect").at(0).id, id);
    EXPECT_EQ(recording->callsOf("preloadEffect").size(), 1u);
    EXPECT_EQ(recording->callsOf("end").size(), 1u);
}

// Stands for a platform backend: counts calls and its own destruction.
class CountingBackend : public engine::AudioBackend {
public:
    explicit CountingBackend(int& destroyed) : destroyed_(destroyed) {}
    ~CountingBackend() override { ++destroyed_; }
    void playBackgroundMusic(const std::string&, bool) override { ++musicStarts; }
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    // Playing from the first start on, since stopping does nothing here.
    bool isBackgroundMusicPlaying() const override { return musicStarts > 0; }
    void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }
    float getBackgroundMusicVolume() const override { return musicVolume; }
    // A fixed, easily recognised id: seeing 77 at the player shows that the value came from this
    // backend.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 77; }
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1; }
    void preloadEffect(const std::string&) override {}
    void end() override {}

    int musicStarts = 0;
    float musicVolume = 1;

private:
    int& destroyed_;
};

TEST(AudioPlayerTest, BackendsAreSwappable) {
    AudioPlayer player;
    int destroyed = 0;
    auto counting = std::make_unique<CountingBackend>(destroyed);
    // Taken before the move, because the unique_ptr is empty afterwards; valid until the backend
    // is replaced.
    CountingBackend* raw = counting.get();
    player.setBackend(std::move(counting));
    EXPECT_EQ(player.getRecording(), nullptr);
    EXPECT_EQ(player.getBackend(), raw);
    player.playBackgroundMusic("audio/music/espiritu.mp3", true);
    player.setBackgroundMusicVolume(7);  // clamped before the backend sees it
    EXPECT_EQ(raw->musicStarts, 1);
    EXPECT_FLOAT_EQ(raw->musicVolume, 1.0f);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.playEffect("audio/tap_1.mp3"), 77u);

    // Replacing the backend destroys the old one, so raw dangles from here. It has to happen
    // before the test ends: destroyed is declared after player and goes out of scope first, while
    // ~CountingBackend writes to it.
    player.setBackend(nullptr);  // silent again
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(player.getBackend(), nullptr);
    EXPECT_EQ(player.getRecording(), nullptr);
}

TEST(AudioPlayerTest, WithoutABackendThePlayerIsSilentAndSaysSoOnce) {
    AudioPlayer player;
    engine::LogCapture capture;
    player.playBackgroundMusic("audio/music/espiritu.mp3", true);
    EXPECT_EQ(player.playEffect("audio/tap_1.mp3", true), 0u);
    player.preloadEffect("audio/tap_2.mp3");
    player.pauseAllEffects();
    // Without a backend the volume is not kept: the getter below still gives 1, not 0.3.
    player.setBackgroundMusicVolume(0.3f);
    player.end();
    // Six calls above, one line in the log, named after the first of them.
    EXPECT_EQ(capture.count("AudioPlayer::"), 1u);
    EXPECT_TRUE(capture.contains(
        "AudioPlayer::playBackgroundMusic - error, no audio backend installed: sound is off"));
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 1.0f);

    // Installing a backend, then taking it away again, reports the silence anew.
    player.setBackend(std::make_unique<RecordingAudioBackend>());
    player.playEffect("audio/tap_3.mp3");
    ASSERT_NE(player.getRecording(), nullptr);
    EXPECT_EQ(player.getRecording()->countOf("playEffect"), 1u);
    EXPECT_EQ(capture.count("AudioPlayer::"), 1u);
    player.setBackend(nullptr);
    // The new report names playEffect, the first call made after the backend went away.
    player.playEffect("audio/tap_3.mp3");
    EXPECT_EQ(capture.count("AudioPlayer::playEffect - error, no audio backend"), 1u);
}

TEST(AudioPlayerTest, TestExecutablesRecordTheGamesPlayer) {
    // tests/support installs the recorder, as every headless runner of the game must.
    AudioPlayer& player = AudioPlayer::getInstance();
    EXPECT_EQ(&player, &AudioPlayer::getInstance());
    ASSERT_NE(player.getRecording(), nullptr);
    // Other tests in the executable may have used the same player, so the log is emptied before
    // the call and again afterwards.
    player.getRecording()->clear();
    player.playEffect("audio/tap_4.mp3");
    EXPECT_EQ(player.getRecording()->callsOf("playEffect").at(0).path, "audio/tap_4.mp3");
    player.getRecording()->clear();
}

}  // namespace
