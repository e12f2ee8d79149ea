// The desktop shell's command line:
//
//   veyrun                                        a 540 x 960 window with the first scene
//   veyrun --screenshot out.png [--frames N] [--size WxH]   offscreen through Mesa, one picture
//   veyrun --scene sample|extras|atlas [--atlas PLIST]      the engine's review scenes
//   veyrun --scene NAME --story ID [--OPTION VALUE]...      one scene of the game, a fresh game
//   veyrun --play SCRIPT [--offscreen [--size WxH] | --window]   the scripted player
//   veyrun --autoplay --story ID [--games N] [--seed S] [--restarts K] [--shots DIR]
//          [--inspect] [--language en|es] [--policy NAME]
//          [--offscreen [--size WxH] | --window]    the game plays itself through its scenes
//
// Ownership: plain values.
#pragma once

#include <map>     // Required for: the scene's options
#include <string>  // Required for: std::string

namespace desktop {

struct CommandLine {
    std::string screenshot;
    int frames = 3;
    int width = 1080;
    int height = 1920;
    bool sizeGiven = false;
    // Empty: the game's first scene.
    std::string scene;
    std::string atlas = "gui/base-0.plist";
    std::string story;
    // The scene's own switches, without their leading "--".
    std::map<std::string, std::string> sceneOptions;
    std::string play;
    bool offscreen = false;
    bool window = false;
    // Offscreen play draws one frame in this many (and every picture it takes).
    unsigned drawEvery = 10;
    bool autoplay = false;
    int games = 1;
    unsigned seed = 1;
    // A picture of every distinct scene met, into this folder (offscreen or in a window).
    std::string shots;
    // Times each game is stopped (sent to the background, then a fresh process continues it).
    int restarts = 0;
    // Autoplay: inspect the layout of every scene met, failing on its faults.
    bool inspect = false;
    // Autoplay: the language chosen in the menu's settings before the game ("en", "es").
    std::string language;
    // Autoplay: how actions are chosen, a name PlayPolicy::create knows.
    std::string policy = "greedy";
    // A part of a restarted game, run by a child process: what to play and what came of it.
    std::string autoplayPart;

    // The engine's review scenes, which take no story.
    static bool isReviewScene(const std::string& name);

    // False with a message (the usage text for --help, with `help` set) when the arguments do
    // not make a run.
    static bool parse(int argc, char** argv, CommandLine& line, std::string& message, bool& help);
};

}  // namespace desktop
