/*
 * Passes the game's sound calls on to an installed backend, and implements the backend that plays
 * nothing and writes calls down instead. The player's methods check for a backend and clamp
 * volumes; requests for new sound go through ready(), which logs the silence once, while the
 * others quietly do nothing. A recorder operation builds an AudioCall, hands it to record() and
 * updates whatever music, volume or looping-effect state it changes. Install the backend first:
 * calls made without one are dropped, not replayed later.
 */
#include "engine/core/AudioPlayer.h"

#include <cmath>    // Required for: std::isnan
#include <utility>  // Required for: std::move

#include "engine/core/Log.h"

namespace engine {

namespace {
RecordingAudioBackend::AudioCall named(const char* op) {
    RecordingAudioBackend::AudioCall call;
    call.op = op;
    return call;
}
}  // namespace

// Searches only the kept calls and returns copies, so the result survives later recording. After
// 1025 playEffect calls and nothing else it holds 1024 entries, while countOf() says 1025.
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

size_t RecordingAudioBackend::countOf(const std::string& op) const {
    auto found = counts_.find(op);
    return found == counts_.end() ? 0 : found->second;
}

// Forgets the log and the counts only. Music, volumes, looping effects and the next id stay, so a
// test can clear between steps without disturbing what is playing.
void RecordingAudioBackend::clear() {
    calls_.clear();
    counts_.clear();
}

void RecordingAudioBackend::record(AudioCall call) {
    // Must come before the move below, which may leave call.op empty.
    ++counts_[call.op];
    // Dropping the oldest entry before adding keeps the log at no more than kKeptCalls.
    if (calls_.size() == kKeptCalls) {
        calls_.pop_front();
    }
    calls_.push_back(std::move(call));
}

void RecordingAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    AudioCall call;
    call.op = "playBackgroundMusic";
    call.path = path;
    call.loop = loop;
    record(call);
    musicPath_ = path;
    // An empty path is recorded like any other but leaves nothing playing, and it still replaces
    // the earlier music.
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
    // Clamped here too, because a test may call the recorder directly rather than through
    // AudioPlayer. The log and the state then agree: 1.5 is stored as 1 in both.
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
    // An empty path uses up no id: the call is recorded with id 0, and 0 is returned.
    if (!path.empty()) {
        call.id = nextEffectId_++;
        if (nextEffectId_ == 0) {
            nextEffectId_ = 1;  // 0 means "none"
        }
        // A one-shot gets an id but no entry, so stopping it later is recorded and changes nothing
        // else.
        if (loop) {
            playing_[call.id] = PlayingEffect{path, false};
        }
    }
    // Recorded last so that the entry carries the id the caller receives.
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
    // Marks only the loops present now; one started after this call begins unpaused.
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

// Returns the playing state and volumes to their defaults but keeps the log, the counts and
// nextEffectId_. The "end" call itself can thus still be checked, and ids do not restart at 1.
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
    // Made on first use and never destroyed, like every singleton (see Director.h).
    // A platform backend must not outlive the platform's own shutdown: the launcher calls end().
    static AudioPlayer* instance = new AudioPlayer();
    return *instance;
}

AudioPlayer::AudioPlayer() = default;

void AudioPlayer::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Lets the log line appear again if the player is left without a backend a second time.
    // Volumes set on the previous backend are not carried over to the new one.
    silenceReported_ = false;
}

RecordingAudioBackend* AudioPlayer::getRecording() {
    // The cast gives nullptr both for another kind of backend and for none at all.
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

bool AudioPlayer::ready(const char* operation) {
    if (backend_) {
        return true;
    }
    if (!silenceReported_) {
        silenceReported_ = true;
        log("AudioPlayer::%s - error, no audio backend installed: sound is off", operation);
    }
    return false;
}

void AudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    if (ready("playBackgroundMusic")) {
        backend_->playBackgroundMusic(path, loop);
    }
}

void AudioPlayer::stopBackgroundMusic() {
    if (backend_) {
        backend_->stopBackgroundMusic();
    }
}

void AudioPlayer::pauseBackgroundMusic() {
    if (backend_) {
        backend_->pauseBackgroundMusic();
    }
}

void AudioPlayer::resumeBackgroundMusic() {
    if (backend_) {
        backend_->resumeBackgroundMusic();
    }
}

bool AudioPlayer::isBackgroundMusicPlaying() const {
    return backend_ && backend_->isBackgroundMusicPlaying();
}

void AudioPlayer::setBackgroundMusicVolume(float volume) {
    // Without a backend the volume is not remembered, and the getter goes on answering 1.
    if (backend_) {
        backend_->setBackgroundMusicVolume(clampVolume(volume));
    }
}

float AudioPlayer::getBackgroundMusicVolume() const {
    return backend_ ? backend_->getBackgroundMusicVolume() : 1.0f;
}

unsigned AudioPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    if (!ready("playEffect")) {
        return 0;
    }
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioPlayer::stopEffect(unsigned id) {
    if (backend_) {
        backend_->stopEffect(id);
    }
}

void AudioPlayer::pauseAllEffects() {
    if (backend_) {
        backend_->pauseAllEffects();
    }
}

void AudioPlayer::resumeAllEffects() {
    if (backend_) {
        backend_->resumeAllEffects();
    }
}

void AudioPlayer::stopAllEffects() {
    if (backend_) {
        backend_->stopAllEffects();
    }
}

void AudioPlayer::setEffectsVolume(float volume) {
    if (backend_) {
        backend_->setEffectsVolume(clampVolume(volume));
    }
}

float AudioPlayer::getEffectsVolume() const {
    return backend_ ? backend_->getEffectsVolume() : 1.0f;
}

void AudioPlayer::preloadEffect(const std::string& path) {
    if (ready("preloadEffect")) {
        backend_->preloadEffect(path);
    }
}

void AudioPlayer::end() {
    if (backend_) {
        backend_->end();
    }
}

float AudioPlayer::clampVolume(float volume) {
    // NaN fails every comparison, so without its own test it would pass through both checks and be
    // returned. Otherwise -0.2 gives 0, 1.5 gives 1 and 0.4 stays.
    if (std::isnan(volume) || volume < 0) {
        return 0;
    }
    return volume > 1 ? 1 : volume;
}

}  // namespace engine
