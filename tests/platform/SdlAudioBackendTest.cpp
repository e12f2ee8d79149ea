/*
 * Plays real MP3 and Ogg files through the SDL backend and checks what it reports: playing state,
 * effect ids and counts, volumes and log lines. The fixture gives each test a temporary asset
 * folder holding both tones, a FileUtils rooted there and a backend that reads through it. A play
 * call opens the device when it is closed, and end() closes it until the next one. The last test
 * puts a second backend behind AudioPlayer to check the same path from the game's side.
 */
#include <SDL2/SDL.h>  // Required for: SDL_Quit
#include <gtest/gtest.h>

#include <cstdlib>     // Required for: setenv
#include <filesystem>  // Required for: copy_file

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlAudioBackend.h"
#include "tests/support/PlatformSkips.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// The backend releases the audio subsystem only: SDL itself belongs to the program (the window
// shares it), so the test program shuts it down at its end, as the desktop shell does.
class SdlShutdown : public ::testing::Environment {
public:
    // A global environment is torn down once, after the last test, when the fixtures' backends are
    // already gone.
    void TearDown() override { SDL_Quit(); }
};
// The pointer exists for its initializer, which registers the environment before main() starts.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const ::testing::Environment* const kSdlShutdown =
    ::testing::AddGlobalTestEnvironment(new SdlShutdown);

// The real mixer on SDL's dummy driver: everything is decoded and mixed, nothing is heard.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        VEYRUN_SKIP_WITHOUT_AUDIO_DEVICE();
        // Must be set before the backend opens the device, because SDL reads the variable when its
        // audio starts. The 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* name : {"tone.mp3", "tone.ogg"}) {
            // Creating a folder that exists is no error, so the second pass is harmless.
            std::filesystem::create_directories(assets.path() + "/audio");
            std::filesystem::copy_file(std::string(VEYRUN_PLATFORM_TEST_DATA) + "/" + name,
                                       assets.path() + "/audio/" + name);
        }
        files = std::make_unique<FileUtils>(assets.path());
        backend = std::make_unique<SdlAudioBackend>(*files);
    }
    // Resetting an empty pointer does nothing, so this also holds if SetUp stopped before making
    // the backend.
    void TearDown() override { backend.reset(); }

    // The order matters: members are destroyed in reverse, so the backend goes before the
    // FileUtils it refers to, and the folder goes last.
    test::TempDir assets;
    std::unique_ptr<FileUtils> files;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, Mp3AndOggMusicPlaysPausesAndStops) {
    for (const char* path : {"audio/tone.mp3", "audio/tone.ogg"}) {
        SCOPED_TRACE(path);
        LogCapture capture;
        backend->playBackgroundMusic(path, true);
        // The message is evaluated only on failure, when there is at least one line, so the index
        // is valid.
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];
        EXPECT_TRUE(backend->isOpen());
        EXPECT_TRUE(backend->isBackgroundMusicPlaying());
        backend->pauseBackgroundMusic();
        // Paused music counts as not playing, so this query alone can't tell a pause from a stop.
        EXPECT_FALSE(backend->isBackgroundMusicPlaying());
        backend->resumeBackgroundMusic();
        EXPECT_TRUE(backend->isBackgroundMusicPlaying());
        backend->stopBackgroundMusic();
        EXPECT_FALSE(backend->isBackgroundMusicPlaying());
    }
    backend->setBackgroundMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(backend->getBackgroundMusicVolume(), 0.2f);
    // Volumes above 1 are clamped to 1.
    backend->setBackgroundMusicVolume(7);
    EXPECT_FLOAT_EQ(backend->getBackgroundMusicVolume(), 1);
}

TEST_F(SdlAudioBackendTest, EffectsTakeFreeChannelsAndStopByIdOrAll) {
    LogCapture capture;
    // Both effects loop, so neither can end by itself and change the counts below. An id of 0
    // means that nothing was played.
    unsigned fire = backend->playEffect("audio/tone.mp3", true, 1, 0, 0.4f);
    unsigned crickets = backend->playEffect("audio/tone.ogg", true, 1, 0.5f, 0.05f);
    ASSERT_NE(fire, 0u);
    ASSERT_NE(crickets, 0u);
    EXPECT_NE(fire, crickets);
    EXPECT_EQ(backend->getPlayingEffectCount(), 2);
    backend->stopEffect(fire);
    EXPECT_EQ(backend->getPlayingEffectCount(), 1);
    backend->stopEffect(fire);  // again: nothing
    backend->stopEffect(12345);
    EXPECT_EQ(backend->getPlayingEffectCount(), 1);

    // More looping effects than the first channels: the mixer grows.
    for (int i = 0; i < SdlAudioBackend::kInitialChannels + 4; ++i) {
        EXPECT_NE(backend->playEffect("audio/tone.mp3", true, 1, 0, 1), 0u);
    }
    // The crickets still play beside the kInitialChannels + 4 started in the loop, hence + 5; the
    // fire was stopped earlier.
    EXPECT_EQ(backend->getPlayingEffectCount(), SdlAudioBackend::kInitialChannels + 5);
    backend->pauseAllEffects();
    backend->resumeAllEffects();
    backend->stopAllEffects();
    EXPECT_EQ(backend->getPlayingEffectCount(), 0);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SdlAudioBackendTest, AMissingFileLogsOnceAndPlaysNothing) {
    LogCapture capture;
    EXPECT_EQ(backend->playEffect("audio/none.mp3", false, 1, 0, 1), 0u);
    // The same path fails again but adds no line: a failure is logged once per path, for effects
    // and music alike.
    EXPECT_EQ(backend->playEffect("audio/none.mp3", false, 1, 0, 1), 0u);
    backend->playBackgroundMusic("audio/music/none.mp3", true);
    backend->playBackgroundMusic("audio/music/none.mp3", true);
    EXPECT_FALSE(backend->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->getPlayingEffectCount(), 0);
    EXPECT_EQ(capture.count("cannot play audio/none.mp3"), 1u);
    EXPECT_EQ(capture.count("cannot play audio/music/none.mp3"), 1u);
    EXPECT_EQ(capture.lines().size(), 2u);

    // A file that is no sound at all is reported the same way.
    test::TempDir other;
    other.write("audio/fake.mp3", "not a sound");
    FileUtils otherFiles(other.path());
    SdlAudioBackend second(otherFiles);
    second.playBackgroundMusic("audio/fake.mp3", false);
    EXPECT_EQ(second.playEffect("audio/fake.mp3", false, 1, 0, 1), 0u);
    // The path failed first as music and then as an effect, yet gives one line, so both share the
    // record of what was reported.
    EXPECT_EQ(capture.count("cannot play audio/fake.mp3"), 1u);
}

TEST_F(SdlAudioBackendTest, EndReleasesEverythingAndTheBackendWorksAgain) {
    backend->playBackgroundMusic("audio/tone.mp3", true);
    backend->playEffect("audio/tone.ogg", true, 1, 0, 1);
    backend->setEffectsVolume(0.5f);
    backend->end();
    EXPECT_FALSE(backend->isOpen());
    EXPECT_FALSE(backend->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->getPlayingEffectCount(), 0);
    // end() also puts the effects volume back to 1, so a caller that wants another level must set
    // it again.
    EXPECT_FLOAT_EQ(backend->getEffectsVolume(), 1);

    // No call reopens the device explicitly; playing is enough.
    EXPECT_NE(backend->playEffect("audio/tone.ogg", false, 1, 0, 1), 0u);
    EXPECT_TRUE(backend->isOpen());
    backend->end();
    backend->end();  // twice: harmless
}

TEST_F(SdlAudioBackendTest, WorksBehindTheAudioPlayer) {
    AudioPlayer player;
    // The player takes ownership of its own backend; the fixture's one stays idle in this test.
    player.setBackend(std::make_unique<SdlAudioBackend>(*files));
    EXPECT_EQ(player.getRecording(), nullptr);
    player.playBackgroundMusic("audio/tone.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_NE(player.playEffect("audio/tone.mp3"), 0u);
    player.end();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
}

}  // namespace
