// The audio backend that plays sound, on SDL2_mixer: MP3 and OGG background music with loop and
// volume, effects with gain and looping on free mixer channels, pause, resume and stop.
//
// Ownership: the backend owns every decoded effect and the music it loaded, and the audio device
// while it is open; end() (and the destructor) release them all. It refers to the FileUtils it
// resolves asset paths with, which must outlive it.
//
//   auto& audio = engine::AudioPlayer::getInstance();
//   audio.setBackend(std::make_unique<engine::SdlAudioBackend>());
//   audio.playBackgroundMusic("audio/music/espiritu.mp3", true);
//   audio.playEffect("audio/tap_1.mp3", false, 1, 0, 1.0f);
//   audio.end();   // at exit
//
// Design notes:
// - The device opens on the first sound and closes in end(), so a backend that was ended can be
//   used again, and one that is never used never touches the sound card.
// - A missing or undecodable file logs one line (the first time that path fails) and plays
//   nothing; later calls with the same path stay silent but try again.
// - Effects take any free channel; when none is free the mixer gets more channels, up to
//   kMaxChannels, after which the effect is dropped (0 returned).
// - Pitch is not supported by the mixer and is ignored; pan moves the sound between the
//   speakers.
// NOTE: main thread only.
#pragma once

#include <map>     // Required for: std::map
#include <set>     // Required for: std::set
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/AudioPlayer.h"

namespace engine {

class FileUtils;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 64;

    SdlAudioBackend();
    explicit SdlAudioBackend(const FileUtils& files);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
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

    // Whether the audio device is open now (tests).
    bool isOpen() const { return open_; }
    // Effects playing now, looping ones included (tests).
    int getPlayingEffectCount() const;

private:
    bool ensureOpen();
    // The decoded effect, loaded on first use; nullptr (logged once) when it cannot be.
    void* chunkFor(const std::string& path);
    std::string resolve(const std::string& path, const char* operation);
    void reportMissing(const char* operation, const std::string& path, const char* reason);
    void applyChannelVolume(int channel) const;

    const FileUtils& files_;
    bool open_ = false;
    bool openFailed_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    // The mixer's own types stay out of this header: music and chunks are held untyped.
    void* music_ = nullptr;
    std::map<std::string, void*> chunks_;
    std::set<std::string> reported_;
    // Per channel: the id of the effect it plays (0: none) and that effect's gain.
    std::vector<unsigned> channelIds_;
    std::vector<float> channelGains_;
    unsigned nextId_ = 1;
};

}  // namespace engine
