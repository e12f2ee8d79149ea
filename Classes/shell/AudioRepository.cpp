/*
 * Builds asset paths from short names and plays them through the audio player, at once or after a
 * delay on the scheduler. Single sounds and the menu's two loops are effects, while ambiences and
 * music share the background channel. Voice lines pass from speak or speakShort through speakLine,
 * which draws a number not used lately and schedules the file. The public methods that start
 * sounds check the sound setting first, so the private helpers don't check it again.
 */
#include "Classes/shell/AudioRepository.h"

#include "Classes/model/World.h"  // the story's species names the voice files
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StringUtils.h"
#include "engine/core/AudioPlayer.h"
#include "engine/core/Button.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

namespace Veyrun {

namespace {

constexpr float kAnimalInterval = 2.0f;
constexpr float kPlayDelay = 0.8f;
constexpr float kSpeakDelay = 0.5f;
// Must stay above kRecentLines: if all numbers could be recent at once, drawLine would never end.
constexpr int kLines = 10;
const char* const kAnimalTimer = "mainMenuAnimal";

bool soundOn() {
    return UserData::getInstance().getSound();
}

engine::Scheduler& scheduler() {
    return engine::Director::getInstance().getScheduler();
}

void playOnce(const std::string& path, float gain) {
    engine::AudioPlayer::getInstance().playEffect(path, false, 1.0f, 0.0f, gain);
}

}  // namespace

AudioRepository& AudioRepository::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static AudioRepository* instance = new AudioRepository();
    return *instance;
}

AudioRepository::AudioRepository()
    : animalCalls_{"llop_1", "llop_2", "llop_3", "oliba_1", "oliba_2", "oliba_3"},
      tapSounds_{"tap_1", "tap_2", "tap_3", "tap_4", "tap_5"} {}

void AudioRepository::mainMenuAmbient() {
    if (!soundOn()) {
        return;
    }
    auto& audio = engine::AudioPlayer::getInstance();
    // Both loops play as effects, so they sound together and stopAllEffects ends them in stop.
    audio.playEffect("audio/campFire_menu.mp3", true, 1.0f, 0.0f, kFireGain);
    audio.playEffect("audio/grillo_real.mp3", true, 1.0f, 0.0f, kCricketsGain);
    // The name and the target given here are what stop uses to cancel the timer, so the two places
    // must agree.
    scheduler().schedule([this](float dt) { mainMenuAnimal(dt); }, this, kAnimalInterval,
                         engine::Scheduler::kRepeatForever, 0.0f, false, kAnimalTimer);
}

void AudioRepository::mainMenuAnimal(float /*dt*/) {
    // One tick in four at 2 s apart gives a call about every 8 s on average, at irregular moments.
    if (engine::Random::uniformInt(1, 4) != 1) {
        return;
    }
    int index = engine::Random::uniformInt(0, static_cast<int>(animalCalls_.size()) - 1);
    float gain = engine::Random::uniformReal(kAnimalLeastGain, kAnimalMostGain);
    playOnce("audio/" + animalCalls_[static_cast<size_t>(index)] + ".mp3", gain);
}

void AudioRepository::tap() {
    const std::string path = tapSound();
    // An empty path is how tapSound reports that the sound is off, so no separate check is needed
    // here.
    if (!path.empty()) {
        playOnce(path, kEffectGain);
    }
}

std::string AudioRepository::tapSound() {
    if (!soundOn()) {
        return "";
    }
    int index = engine::Random::uniformInt(0, static_cast<int>(tapSounds_.size()) - 1);
    return "audio/" + tapSounds_[static_cast<size_t>(index)] + ".mp3";
}

void AudioRepository::soundTaps(engine::Button* button) {
    // The button gets a function rather than a path, so switching the sound setting also affects
    // buttons that already exist.
    button->setTapSound([] { return getInstance().tapSound(); }, kEffectGain);
}

void AudioRepository::activityFinished() {
    if (!soundOn()) {
        return;
    }
    playOnce("audio/activityFinished.mp3", kEffectGain);
}

void AudioRepository::acting(const std::string& name) {
    if (!soundOn()) {
        return;
    }
    playOnce("audio/" + name + toString<int>(engine::Random::uniformInt(1, 3)) + ".mp3",
             kEffectGain);
}

void AudioRepository::play(const std::string& name) {
    if (!soundOn()) {
        return;
    }
    // The key is shared with speakShort: asked for while a short line is still pending, this sound
    // is dropped and the pending one plays later. Long lines have their own key and are not
    // affected.
    playLater("audio/" + name + ".mp3", kPlayDelay, "speak");
}

void AudioRepository::speakShort(const std::string& activity) {
    if (!soundOn()) {
        return;
    }
    speakLine(activity, recentShort_, "_", "speak");
}

void AudioRepository::speak(const std::string& activity) {
    if (!soundOn()) {
        return;
    }
    speakLine(activity, recentLong_, "_long_", "speakLong");
}

void AudioRepository::speakLine(const std::string& activity, std::deque<int>& recent,
                                const std::string& infix, const std::string& key) {
    // The number is drawn before the voice is looked up, so an activity without a voice stays
    // silent but still uses up a number.
    int number = drawLine(recent);
    auto voice = voices_.find(activity);
    if (voice == voices_.end()) {
        return;
    }
    const std::string& species = World::getInstance().getSpecies();
    // For voice "v", species "s" and number 7, the short file is "audio/voices/v_s_7.mp3" and the
    // long one "audio/voices/v_s_long_7.mp3".
    playLater(
        "audio/voices/" + voice->second + "_" + species + infix + toString<int>(number) + ".mp3",
        kSpeakDelay, key);
}

// With 4, 7 and 1 recent, a drawn 7 is rejected. If 9 comes next it is returned, and the list
// becomes 7, 1, 9, which frees 4 again.
int AudioRepository::drawLine(std::deque<int>& recent) {
    int number = engine::Random::uniformInt(1, kLines);
    // With at most three recent numbers among ten, a free one always turns up.
    while (contains(recent, number)) {
        number = engine::Random::uniformInt(1, kLines);
    }
    remember(recent, number);
    return number;
}

void AudioRepository::remember(std::deque<int>& recent, int number) {
    // Dropping the oldest before adding keeps the list at three entries at most, also for numbers
    // added through playLast and playLastLong.
    if (recent.size() >= kRecentLines) {
        recent.pop_front();
    }
    recent.push_back(number);
}

bool AudioRepository::contains(const std::deque<int>& recent, int number) {
    for (int entry : recent) {
        if (entry == number) {
            return true;
        }
    }
    return false;
}

bool AudioRepository::playedLast(int number) const {
    return contains(recentShort_, number);
}

bool AudioRepository::playedLastLong(int number) const {
    return contains(recentLong_, number);
}

void AudioRepository::playLast(int number) {
    remember(recentShort_, number);
}

void AudioRepository::playLastLong(int number) {
    remember(recentLong_, number);
}

void AudioRepository::playLater(const std::string& path, float delay, const std::string& key) {
    // A key still pending is re-armed by the scheduler and keeps its first sound.
    scheduler().scheduleOnce([path](float) { playOnce(path, kEffectGain); }, this, delay, key);
}

void AudioRepository::loopAmbience(const std::string& path, float volume) {
    auto& audio = engine::AudioPlayer::getInstance();
    audio.playBackgroundMusic(path, true);
    // The volume is set at every start because the channel keeps no fixed level: music, ambience
    // and restoreVolume each set their own.
    audio.setBackgroundMusicVolume(volume);
}

void AudioRepository::storyTellerAmbient() {
    if (!soundOn()) {
        return;
    }
    // Ends the menu's loops and its animal timer, which would otherwise go on under the new
    // ambience.
    stop();
    loopAmbience("audio/storyTeller.mp3", kAmbienceVolume);
}

void AudioRepository::campAmbient(const std::string& name) {
    if (!soundOn()) {
        return;
    }
    stop();
    loopAmbience("audio/background/" + name + ".mp3", kAmbienceVolume);
}

void AudioRepository::playMusic(const std::string& name) {
    if (!soundOn()) {
        return;
    }
    // Unlike the ambiences, music starts without calling stop, so running effects and the animal
    // timer continue beside it.
    loopAmbience("audio/music/" + name + ".mp3", kMusicVolume);
}

void AudioRepository::stop() {
    auto& audio = engine::AudioPlayer::getInstance();
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
    // Stopping the effects alone would not be enough: the repeating timer would start new animal
    // calls.
    scheduler().unschedule(kAnimalTimer, this);
}

void AudioRepository::restoreVolume() {
    if (!soundOn()) {
        return;
    }
    engine::AudioPlayer::getInstance().setBackgroundMusicVolume(1.0f);
}

void AudioRepository::setVoice(const std::string& activity, const std::string& voice) {
    voices_[activity] = voice;
}

}  // namespace Veyrun
