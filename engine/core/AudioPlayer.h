// The game's audio player: one background-music channel with a volume and any number of sound
// effects with gain, pitch, pan and looping. The work is done by a backend that whoever runs the
// game installs: the desktop shell a platform one that plays the sound, tests and headless tools
// the recording one. Until then the player has none and is silent (said once in the log), so a
// game that forgot its backend is not mistaken for one that plays.
//
// Ownership: the player owns its backend; setBackend destroys the previous one. The player
// itself lives until the process ends.
//
//   auto& audio = engine::AudioPlayer::getInstance();
//   audio.setBackend(std::make_unique<engine::SdlAudioBackend>());   // the shell, at start-up
//   audio.playBackgroundMusic("audio/music/espiritu.mp3", true);
//   unsigned fire = audio.playEffect("audio/campFire_menu.mp3", true, 1, 0, 0.4f);
//   audio.stopEffect(fire);
//
//   // in a test (tests/support installs the recorder for every test executable)
//   engine::RecordingAudioBackend* recording = audio.getRecording();
//   EXPECT_EQ(recording->callsOf("playEffect").size(), 1u);
//
// NOTE: main thread only. Volumes are clamped to [0, 1] (NaN gives 0); pitch, pan and gain are
// handed to the backend as given.
#pragma once

#include <deque>    // Required for: the recorder's recent calls
#include <map>      // Required for: std::map
#include <memory>   // Required for: std::unique_ptr
#include <string>   // Required for: std::string
#include <utility>  // Required for: std::move
#include <vector>   // Required for: std::vector

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Replaces the music playing, if any.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;   // no effect when nothing plays
    virtual void resumeBackgroundMusic() = 0;  // no effect unless paused
    // True while music plays and is not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    // Returns an id for stopEffect; 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;  // an unknown id is ignored
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    // Releases all music and effects; the backend may be used again afterwards.
    virtual void end() = 0;
};

// Records each call as one AudioCall, in order, and keeps the state a real player would. It has
// no clock: a one-shot effect is over as soon as it started, a looping one plays until stopped.
// A long headless run makes calls for ever, so only the last kKeptCalls are kept; countOf still
// counts every call since the last clear().
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr size_t kKeptCalls = 1024;

    struct AudioCall {
        std::string op;  // the operation's name, e.g. "playEffect"
        std::string path;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float volume = 0;  // for the two set*Volume calls
        unsigned id = 0;   // the id given out (playEffect) or asked for (stopEffect)
    };

    // The recent calls, oldest first.
    const std::deque<AudioCall>& calls() const { return calls_; }
    void clear();
    // The recent calls of one operation, oldest first.
    std::vector<AudioCall> callsOf(const std::string& op) const;
    // How many calls of one operation were made since the last clear(), kept or not.
    size_t countOf(const std::string& op) const;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;
    void end() override;

    // State, for tests: the music's path ("" when none) and whether it is paused.
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    bool isBackgroundMusicPaused() const { return musicPlaying_ && musicPaused_; }
    // The looping effects still playing (paused ones included), by id.
    struct PlayingEffect {
        std::string path;
        bool paused = false;
    };
    const std::map<unsigned, PlayingEffect>& getPlayingEffects() const { return playing_; }

private:
    void record(AudioCall call);

    std::deque<AudioCall> calls_;
    std::map<std::string, size_t> counts_;
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    std::map<unsigned, PlayingEffect> playing_;
};

class AudioPlayer {
public:
    static AudioPlayer& getInstance();

    AudioPlayer();  // starts with no backend: silent
    // Installs the backend that does the work; nullptr leaves the player silent again.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // nullptr while silent.
    AudioBackend* getBackend() { return backend_.get(); }
    // The backend when it is the recording one, else nullptr.
    RecordingAudioBackend* getRecording();

    // Without a backend every call below does nothing; the getters answer as a player at rest
    // would (nothing playing, full volume) and playEffect gives 0.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;
    void preloadEffect(const std::string& path);
    void end();

    // A volume in [0, 1]: out-of-range values are clamped, NaN gives 0.
    static float clampVolume(float volume);

private:
    // True when there is a backend; otherwise logs, the first time only, that sound is off.
    bool ready(const char* operation);

    std::unique_ptr<AudioBackend> backend_;
    bool silenceReported_ = false;
};

}  // namespace engine
