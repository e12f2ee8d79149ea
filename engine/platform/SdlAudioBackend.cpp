/*
 * Plays one piece of music and many overlapping effects through SDL_mixer. The device is opened by
 * the first sound or preload, through ensureOpen, and stays open until end(). An effect goes from
 * path to cached chunk to free channel, and the caller gets an id rather than the channel number,
 * since channels are reused. channelIds_ and channelGains_ are both indexed by mixer channel and
 * must keep the same size as the mixer's channel list.
 */
#include "engine/platform/SdlAudioBackend.h"

#include <SDL2/SDL.h>        // Required for: SDL_InitSubSystem, SDL_QuitSubSystem, SDL_GetError
#include <SDL2/SDL_mixer.h>  // Required for: the Mix_ music and channel calls

#include <algorithm>  // Required for: std::clamp, std::min

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

Mix_Music* asMusic(void* music) {
    return static_cast<Mix_Music*>(music);
}

Mix_Chunk* asChunk(void* chunk) {
    return static_cast<Mix_Chunk*>(chunk);
}

// Adding 0.5 rounds to the nearest step: with the mixer's maximum of 128, 0.7 gives 89.6 and so
// 90, not 89.
int mixerVolume(float unit) {
    return static_cast<int>(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(FileUtils::getInstance()) {}

SdlAudioBackend::SdlAudioBackend(const FileUtils& files) : files_(files) {}

SdlAudioBackend::~SdlAudioBackend() {
    end();
}

bool SdlAudioBackend::ensureOpen() {
    if (open_) {
        return true;
    }
    // A failed open is remembered, so later sounds return at once instead of trying the device
    // again; end() clears the flag.
    if (openFailed_) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudioBackend::ensureOpen - error, no audio: %s", SDL_GetError());
        openFailed_ = true;
        return false;
    }
    // Decoders are loaded now rather than at the first file of each kind.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Stereo at 44100 Hz in buffers of 1024 sample frames, about 23 ms each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlAudioBackend::ensureOpen - error, cannot open the audio device: %s",
            Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openFailed_ = true;
        return false;
    }
    // The arrays are sized by the count the mixer returns, not the one asked for.
    int channels = Mix_AllocateChannels(kInitialChannels);
    channelIds_.assign(static_cast<size_t>(channels), 0);
    channelGains_.assign(static_cast<size_t>(channels), 1);
    // Applies a volume that was set while the device was still closed.
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    open_ = true;
    return true;
}

std::string SdlAudioBackend::resolve(const std::string& path, const char* operation) {
    std::string full = files_.fullPathForFilename(path);
    if (full.empty()) {
        reportMissing(operation, path, "no such file");
    }
    return full;
}

void SdlAudioBackend::reportMissing(const char* operation, const std::string& path,
                                    const char* reason) {
    // insert reports true only for a new path, so a path is logged once, whatever operation or
    // reason comes later.
    if (reported_.insert(path).second) {
        log("SdlAudioBackend::%s - error, cannot play %s: %s", operation, path.c_str(), reason);
    }
}

// --- music ---

void SdlAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    // The old music stops first, so an empty path or a failed load leaves silence, not the
    // previous piece.
    stopBackgroundMusic();
    if (path.empty() || !ensureOpen()) {
        return;
    }
    std::string full = resolve(path, "playBackgroundMusic");
    if (full.empty()) {
        return;
    }
    Mix_Music* music = Mix_LoadMUS(full.c_str());
    if (!music) {
        reportMissing("playBackgroundMusic", path, Mix_GetError());
        return;
    }
    // Stored before playing starts, so that stopBackgroundMusic can free it if Mix_PlayMusic
    // fails.
    music_ = music;
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        reportMissing("playBackgroundMusic", path, Mix_GetError());
        stopBackgroundMusic();
    }
}

void SdlAudioBackend::stopBackgroundMusic() {
    if (!music_) {
        return;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(asMusic(music_));
    music_ = nullptr;
}

void SdlAudioBackend::pauseBackgroundMusic() {
    if (music_) {
        Mix_PauseMusic();
    }
}

void SdlAudioBackend::resumeBackgroundMusic() {
    if (music_) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
    // The mixer counts paused music as playing, so the pause is checked separately.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    musicVolume_ = AudioPlayer::clampVolume(volume);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

// --- effects ---

void* SdlAudioBackend::chunkFor(const std::string& path) {
    // Only loaded chunks are cached; a path that failed is tried again at its next use.
    auto cached = chunks_.find(path);
    if (cached != chunks_.end()) {
        return cached->second;
    }
    std::string full = resolve(path, "playEffect");
    if (full.empty()) {
        return nullptr;
    }
    // WARNING: the mixer leaks when Mix_LoadWAV meets a file it cannot decode, so each new path
    // is first opened as music, which fails cleanly. Once per path: chunks are cached.
    Mix_Music* probe = Mix_LoadMUS(full.c_str());
    if (!probe) {
        reportMissing("playEffect", path, Mix_GetError());
        return nullptr;
    }
    Mix_FreeMusic(probe);
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        reportMissing("playEffect", path, Mix_GetError());
        return nullptr;
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlAudioBackend::applyChannelVolume(int channel) const {
    // The two factors multiply: a gain of 0.5 under an effects volume of 0.5 gives 0.25, or 32 of
    // 128.
    Mix_Volume(channel, mixerVolume(channelGains_[static_cast<size_t>(channel)] * effectsVolume_));
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    if (path.empty() || !ensureOpen()) {
        return 0;
    }
    Mix_Chunk* chunk = asChunk(chunkFor(path));
    if (!chunk) {
        return 0;
    }
    int channel = Mix_GroupAvailable(-1);
    // With every channel busy the pool doubles up to kMaxChannels, and the old size is the index
    // of the first new channel. If the limit allows, 16 busy channels become 32 and the sound
    // takes channel 16.
    if (channel < 0 && static_cast<int>(channelIds_.size()) < kMaxChannels) {
        int grown = std::min(static_cast<int>(channelIds_.size()) * 2, kMaxChannels);
        channel = static_cast<int>(channelIds_.size());
        grown = Mix_AllocateChannels(grown);
        channelIds_.resize(static_cast<size_t>(grown), 0);
        channelGains_.resize(static_cast<size_t>(grown), 1);
    }
    // Also catches a mixer that granted no extra channels, when the index would lie past both
    // arrays.
    if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) {
        log("SdlAudioBackend::playEffect - error, every channel is busy, %s dropped", path.c_str());
        return 0;
    }
    // The gain is set before the sound starts, so no sample plays too loud.
    channelGains_[static_cast<size_t>(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    float side = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0 gives 255 and 255, 0.5 gives left 127 and right 255,
    // and -1 gives left 255 and right 0.
    Mix_SetPanning(channel, static_cast<Uint8>(side > 0 ? 255 * (1 - side) : 255),
                   static_cast<Uint8>(side < 0 ? 255 * (1 + side) : 255));
    // This count is of extra repeats, so 0 plays once, whereas Mix_PlayMusic above takes 1 for
    // that.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        reportMissing("playEffect", path, Mix_GetError());
        return 0;
    }
    unsigned id = nextId_++;
    if (nextId_ == 0) {
        nextId_ = 1;  // 0 means "none"
    }
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    // 0 marks channels with no effect assigned, so searching for it would match those.
    if (id == 0 || !open_) {
        return;
    }
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] == id) {
            // A channel whose effect ended may be playing a newer one: that one has a new id.
            Mix_HaltChannel(static_cast<int>(channel));
            channelIds_[channel] = 0;
        }
    }
}

void SdlAudioBackend::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudioBackend::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

void SdlAudioBackend::stopAllEffects() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = AudioPlayer::clampVolume(volume);
    if (open_) {
        // Sounds already playing change too, each keeping its own gain.
        for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
            applyChannelVolume(static_cast<int>(channel));
        }
    }
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    if (!path.empty() && ensureOpen()) {
        // The result can be dropped because chunkFor keeps the chunk in chunks_ for playEffect.
        chunkFor(path);
    }
}

int SdlAudioBackend::getPlayingEffectCount() const {
    // Paused effects are included, as the mixer still counts them as playing.
    return open_ ? Mix_Playing(-1) : 0;
}

void SdlAudioBackend::end() {
    if (!open_) {
        openFailed_ = false;  // the next sound tries the device again
        return;
    }
    // Music and chunks are freed while the mixer is still open; the device, the decoders and the
    // SDL subsystem then close in the reverse order of ensureOpen. nextId_ is not reset, so an old
    // id does not match the first effects after a reopening.
    stopBackgroundMusic();
    // Channels first: a chunk must not be freed while a channel still plays it.
    Mix_HaltChannel(-1);
    for (auto& entry : chunks_) {
        Mix_FreeChunk(asChunk(entry.second));
    }
    chunks_.clear();
    channelIds_.clear();
    channelGains_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    openFailed_ = false;
    musicVolume_ = 1;
    effectsVolume_ = 1;
}

}  // namespace engine
