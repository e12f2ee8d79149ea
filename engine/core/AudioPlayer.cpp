#include "engine/core/AudioPlayer.h"

#include <cmath>    // Required for: std::isnan
#include <utility>  // Required for: std::move

namespace engine {

namespace {
RecordingAudioBackend::AudioCall named(const char* op) {
    RecordingAudioBackend::AudioCall call;
    call.op = op;
    return call;
}
}  // namespace

std::vector<RecordingAudioBackend::AudioCall> RecordingAudioBackend::callsOf(
    const std::string& op) const {
    std::vector<AudioCall> matching;
    for (const AudioCall& call : calls_) {
        if (call.op == op) {
            matching.push_back(call);
        }
    }
    return matching;
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    AudioCall call;
    call.op = "playBackgroundMusic";
    call.path = path;
    call.loop = loop;
    record(call);
    musicPath_ = path;
    musicPlaying_ = !path.empty();
    musicPaused_ = false;
}

void RecordingAudioBackend::stopBackgroundMusic() {
    record(named("stopBackgroundMusic"));
    musicPath_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(named("pauseBackgroundMusic"));
    musicPaused_ = musicPlaying_;
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(named("resumeBackgroundMusic"));
    musicPaused_ = false;
}

void RecordingAudioBackend::setBackgroundMusicVolume(float volume) {
    AudioCall call;
    call.op = "setBackgroundMusicVolume";
    call.volume = AudioPlayer::clampVolume(volume);
    record(call);
    musicVolume_ = call.volume;
}

unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                           float pan, float gain) {
    AudioCall call;
    call.op = "playEffect";
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    if (!path.empty()) {
        call.id = nextEffectId_++;
        if (nextEffectId_ == 0) {
            nextEffectId_ = 1;  // 0 means "none"
        }
        if (loop) {
            playing_[call.id] = PlayingEffect{path, false};
        }
    }
    record(call);
    return call.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    AudioCall call;
    call.op = "stopEffect";
    call.id = id;
    record(call);
    playing_.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record(named("pauseAllEffects"));
    for (auto& entry : playing_) {
        entry.second.paused = true;
    }
}

void RecordingAudioBackend::resumeAllEffects() {
    record(named("resumeAllEffects"));
    for (auto& entry : playing_) {
        entry.second.paused = false;
    }
}

void RecordingAudioBackend::stopAllEffects() {
    record(named("stopAllEffects"));
    playing_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall call;
    call.op = "setEffectsVolume";
    call.volume = AudioPlayer::clampVolume(volume);
    record(call);
    effectsVolume_ = call.volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    AudioCall call;
    call.op = "preloadEffect";
    call.path = path;
    record(call);
}

void RecordingAudioBackend::end() {
    record(named("end"));
    musicPath_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1;
    effectsVolume_ = 1;
    playing_.clear();
}

AudioPlayer& AudioPlayer::getInstance() {
    // Never destroyed: a platform backend must not outlive the platform's own shutdown by
    // running at static destruction; the launcher calls end() instead.
    static AudioPlayer* instance = new AudioPlayer();
    return *instance;
}

AudioPlayer::AudioPlayer() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* AudioPlayer::getRecording() {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    backend_->playBackgroundMusic(path, loop);
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    backend_->setBackgroundMusicVolume(clampVolume(volume));
}

unsigned AudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioPlayer::setEffectsVolume(float volume) {
    backend_->setEffectsVolume(clampVolume(volume));
}

float AudioPlayer::clampVolume(float volume) {
    if (std::isnan(volume) || volume < 0) {
        return 0;
    }
    return volume > 1 ? 1 : volume;
}

}  // namespace engine
