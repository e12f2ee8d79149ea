// The sound catalogue: turns the scenes' short names into asset paths, picks random variants,
// keeps voice lines from repeating, sets the loudness of each kind of sound and plays everything
// through the engine's audio player. A process-wide singleton (a reference-counted engine object,
// so the scheduler can hold its timers) that is never destroyed while the game runs; it owns its
// name lists and the voice table.
//
//   AudioRepository& audio = AudioRepository::getInstance();
//   audio.campAmbient(camp.getBackground());   // stops all sound, loops the camp's ambience
//   audio.speakShort("gather");                // the gatherer's short line, 0.5 s later
//
// Every operation that starts a sound does nothing while the sound setting is off.
#pragma once

#include <deque>   // Required for: the recent voice-line numbers, oldest first
#include <map>     // Required for: std::map
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Veyrun {

class AudioRepository : public engine::Ref {
public:
    // How many recent line numbers a new line must differ from.
    static constexpr size_t kRecentLines = 3;
    // The gains each kind plays at; the sounds are mastered for what a player hears through them.
    static constexpr float kEffectGain = 1.0f;  // taps, voices, acting sounds
    static constexpr float kFireGain = 0.4f;    // the menu's campfire
    static constexpr float kCricketsGain = 0.05f;
    static constexpr float kAnimalLeastGain = 0.5f;  // an animal call's gain is drawn between
    static constexpr float kAnimalMostGain = 0.8f;
    static constexpr float kAmbienceVolume = 0.2f;  // camp ambiences and the storyteller
    static constexpr float kMusicVolume = 0.1f;

    static AudioRepository& getInstance();

    // Main-menu soundscape: campfire and crickets loops, and an animal call timer every 2 s.
    void mainMenuAmbient();
    // Timer callback: one time in four, one random animal call.
    void mainMenuAnimal(float dt);
    void tap();
    // One of the tap sounds, drawn at each call; "" while the sound is off.
    std::string tapSound();
    // Gives the button the tap sound, drawn afresh at each press.
    static void soundTaps(engine::Button* button);
    void activityFinished();
    // "audio/" + name + N + ".mp3", N in 1..3.
    void acting(const std::string& name);
    // "audio/" + name + ".mp3", 0.8 s later, under the timer key "speak".
    void play(const std::string& name);
    // A short / long line of the character of `activity`, 0.5 s later.
    void speakShort(const std::string& activity);
    void speak(const std::string& activity);
    bool playedLast(int number) const;
    bool playedLastLong(int number) const;
    void playLast(int number);
    void playLastLong(int number);
    void storyTellerAmbient();
    void campAmbient(const std::string& name);
    void playMusic(const std::string& name);
    // Stops music and effects and the animal timer; delayed lines already asked for still play.
    void stop();
    void restoreVolume();

    // The story loader registers each character's voice; a later one replaces it.
    void setVoice(const std::string& activity, const std::string& voice);
    const std::map<std::string, std::string>& getVoices() const { return voices_; }

private:
    AudioRepository();
    // Draws a line number in 1..10 that is not among `recent`, and records it there.
    static int drawLine(std::deque<int>& recent);
    static void remember(std::deque<int>& recent, int number);
    static bool contains(const std::deque<int>& recent, int number);
    void speakLine(const std::string& activity, std::deque<int>& recent, const std::string& infix,
                   const std::string& key);
    void playLater(const std::string& path, float delay, const std::string& key);
    void loopAmbience(const std::string& path, float volume);

    std::vector<std::string> animalCalls_;
    std::vector<std::string> tapSounds_;
    std::map<std::string, std::string> voices_;
    std::deque<int> recentShort_;
    std::deque<int> recentLong_;
};

}  // namespace Veyrun
