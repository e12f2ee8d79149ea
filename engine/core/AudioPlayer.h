// The game's audio player: one background-music channel with a volume and any number of sound
// effects with gain, pitch, pan and looping. The work is done by a swappable backend; the
// default one records every call (tests, headless runs), a platform one plays the sound.
//
// Ownership: the player owns its backend; setBackend destroys the previous one. The player
// itself lives until the process ends.
//
//   auto& audio = engine::AudioPlayer::getInstance();
//   audio.playBackgroundMusic("audio/music/espiritu.mp3", true);
//   unsigned fire = audio.playEffect("audio/campFire_menu.mp3", true, 1, 0, 0.4f);
//   audio.stopEffect(fire);
//
//   // in a test
//   engine::RecordingAudioBackend* recording = audio.getRecording();
//   EXPECT_EQ(recording->callsOf("playEffect").size(), 1u);
//
// NOTE: main thread only. Volumes are clamped to [0, 1] (NaN gives 0); pitch, pan and gain are
// handed to the backend as given.
#pragma once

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
class RecordingAudioBackend : public AudioBackend {
public:
    struct AudioCall {
        std::string op;  // the operation's name, e.g. "playEffect"
        std::string path;
        bool loop = false;
        float pitch = 1, pan = 0, gain = 1;
        float volume = 0;  // for the two set*Volume calls
        unsigned id = 0;   // the id given out (playEffect) or asked for (stopEffect)
    };

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    std::vector<AudioCall> callsOf(const std::string& op) const;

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
    void record(AudioCall call) { calls_.push_back(std::move(call)); }

    std::vector<AudioCall> calls_;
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

    AudioPlayer();  // starts with a recording backend
    // A null backend is replaced by a fresh recording one, so there is always a backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *backend_; }
    // The backend when it is the recording one, else nullptr.
    RecordingAudioBackend* getRecording();

    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic() { backend_->stopBackgroundMusic(); }
    void pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return backend_->getBackgroundMusicVolume(); }
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopEffect(unsigned id) { backend_->stopEffect(id); }
    void pauseAllEffects() { backend_->pauseAllEffects(); }
    void resumeAllEffects() { backend_->resumeAllEffects(); }
    void stopAllEffects() { backend_->stopAllEffects(); }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return backend_->getEffectsVolume(); }
    void preloadEffect(const std::string& path) { backend_->preloadEffect(path); }
    void end() { backend_->end(); }

    // A volume in [0, 1]: out-of-range values are clamped, NaN gives 0.
    static float clampVolume(float volume);

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
