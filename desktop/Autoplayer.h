// Plays one game of a story through the real scenes, the way a person would: from the main
// menu (a new game, confirmed over a saved one, or "continue"), through the narration and the
// loading screen, then every action chosen by its policy (greedy unless told) and performed by
// touching the nodes of its scene (the spot, the page, the party, a full hold of "run", the hunters
// in the band and the ambush, the event panels, the messages, the migrations), until the ending
// narration and the grade on the menu.
//
//   Autoplayer::Setup setup{"antecessor1", 7};
//   Autoplayer player(frames, host, setup);
//   Autoplayer::Outcome outcome = player.play();   // Finished, Stopped (setup.stopAfterActions)
//   if (outcome.end == Autoplayer::End::Failed) {  // or Failed: where, why and the scene's tree
//       std::fprintf(stderr, "%s", outcome.failure.c_str());
//   }
//
// A game that shows no progress (no change of scene, of state or of statistics) for
// kStallSeconds of game time fails. Ownership: refers to the stepper and the host, which outlive
// it; owns its policy's generator.
#pragma once

#include <cstdint>  // Required for: uint32_t
#include <memory>   // Required for: the policy
#include <random>   // Required for: std::mt19937
#include <set>      // Required for: the scenes pictured
#include <string>   // Required for: ids and messages

#include "Classes/model/GreedyPolicy.h"
#include "Classes/model/PlayPolicy.h"
#include "engine/core/Geometry.h"

namespace engine {
class FrameStepper;
class Node;
}  // namespace engine

namespace desktop {

class ScriptHost;

// What a game has come to so far; carried from one process to the next across restarts.
struct AutoplayRecord {
    int actions = 0;
    int events = 0;
    double gameSeconds = 0;
    int migrations = 0;
    std::string grade;
};

class Autoplayer {
public:
    static constexpr double kStallSeconds = 120;
    // A game still going after this many actions fails, as the simulator gives it up.
    static constexpr int kMaxActions = 2000;
    // Game time from the last goal achieved to the game over scene, at most.
    static constexpr double kGameOverSeconds = 30;
    // Frames (each with 1 ms of wall-clock time) a game may wait for pictures to decode.
    static constexpr int kBusyFrameLimit = 300000;
    // The full hold of "run": the ring grows from 75 % to 100 % in 1.25 s.
    static constexpr float kHoldSeconds = 1.3f;
    // How long narration and messages are read before a tap, and a scene settles before its
    // picture.
    static constexpr double kReadSeconds = 1.8;

    struct Setup {
        std::string story;
        uint32_t seed = 1;
        // A picture of every distinct scene met, into this folder (empty: none).
        std::string shotsFolder;
        // Start with "continue" (a restarted game) instead of a new game.
        bool continuing = false;
        // With `continuing`: the state (GameStateReport without its scene) the game must show
        // once it is back in its camp.
        std::string expectedState;
        // Stop (the game sent to the background) at the first quiet moment in the camp once
        // this many actions are done in all; below 0, never.
        int stopAfterActions = -1;
        // Inspect the layout of every distinct scene met (as pictured), failing on its faults.
        bool inspect = false;
        // "en" or "es": switched in the menu's settings before the game, as a player does;
        // empty: the language the game starts with.
        std::string language;
        // How the actions are chosen: a name PlayPolicy::create knows.
        std::string policy = "greedy";
    };

    enum class End { Finished, Stopped, Failed };
    struct Outcome {
        End end = End::Failed;
        // Failed: what went wrong, where, and an outline of the running scene's tree.
        std::string failure;
        // Stopped: the state at the stop, to compare after continuing.
        std::string stateAtStop;
        AutoplayRecord record;
    };

    Autoplayer(engine::FrameStepper& frames, ScriptHost& host, Setup setup,
               AutoplayRecord record = {});

    Outcome play();

    // The state report without its "scene" member and without herds of 0: what a saved game
    // must bring back.
    static std::string stateWithoutScene(const std::string& report);

private:
    enum class Phase { Menu, Playing, Ending, Finished };

    // One gesture (or a frame of waiting) for the scene in view; false with `failure_` set when
    // the game cannot go on.
    bool act(const std::string& scene);
    bool actMenu();
    bool actCamp();
    bool actActivity(const std::string& scene);
    bool actHuntGround();
    bool readEncyclopedia();
    bool actMove();
    void tapMiddleEvery(float seconds);

    bool tapShown(const std::string& nameOrPath);
    engine::Node* shownOnScreen(const std::string& nameOrPath) const;
    void wait(float seconds);
    void noteProgress();
    void takeShot(const std::string& name);
    // Pictures and inspects the scene once under this name.
    void look(const std::string& name);
    void inspectScene(const std::string& name);
    bool actLanguage();
    std::string fingerprint() const;
    // Also pictures the screen as "failure" when pictures are taken.
    std::string describeFailure(const std::string& what);
    // With VEYRUN_AUTOPLAY_TRACE set: each scene and choice on stderr, with its game time.
    void trace(const std::string& what) const;

    engine::FrameStepper& frames_;
    ScriptHost& host_;
    Setup setup_;
    AutoplayRecord record_;
    std::mt19937 policyRandom_;
    std::unique_ptr<Veyrun::PlayPolicy> policy_;

    Phase phase_ = Phase::Menu;
    bool storyTouched_ = false;
    bool continued_ = false;
    double menuSince_ = -1;
    // The choice being performed, from the camp spot to the end of its activity.
    bool pending_ = false;
    bool performed_ = false;
    Veyrun::PlayChoice choice_;
    int pageTurns_ = 0;
    double nextTapAt_ = 0;
    double gameOverSince_ = -1;
    double goalsDoneAt_ = -1;
    bool encyclopediaRead_ = false;
    int encyclopediaTries_ = 0;
    bool closePanel_ = false;

    std::string lastFingerprint_;
    double lastProgressAt_ = 0;
    std::set<std::string> pictured_;
    std::set<std::string> inspected_;
    // What the inspector found, or a picture that could not be written: the game fails.
    std::string lookFailure_;
    // The inspector's findings so far, one scene after another.
    std::string layoutFaults_;
    bool languageSet_ = false;
    int languageStep_ = 0;
    std::string lastScene_;
    double sceneSince_ = 0;
    std::string failure_;
    bool stopNow_ = false;
};

}  // namespace desktop
