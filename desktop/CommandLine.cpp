/*
 * Turns the program's arguments into a CommandLine, or into a message saying why they make no run.
 * CLI11 fills the fields and checks single values; the code after it checks what depends on
 * several options together. The order matters: the scene's own switches and the seed are gathered
 * before the scene is judged, and the autoplay rules come before those of scripted play. The first
 * rule broken sets the message and returns false, with the fields read so far left in the line.
 */
#include "desktop/CommandLine.h"

#include <CLI/CLI.hpp>  // Required for: CLI::App
#include <cstdio>       // Required for: std::sscanf
#include <vector>       // Required for: the scene's options

#include "Classes/model/PlayPolicy.h"
#include "Classes/shell/SceneCatalogue.h"
#include "desktop/PlayScript.h"

namespace desktop {

// These names skip the catalogue lookup in parse and may take no switches of their own.
bool CommandLine::isReviewScene(const std::string& name) {
    return name == "sample" || name == "extras" || name == "atlas";
}

bool CommandLine::parse(int argc, char** argv, CommandLine& line, std::string& message,
                        bool& help) {
    // Set to true only for --help, so that a caller who gets false can tell the usage text from an
    // error.
    help = false;
    CLI::App app{"Veyrun, the desktop shell", "veyrun"};
    std::string size;
    app.add_option("--screenshot", line.screenshot, "Render offscreen and write a PNG");
    app.add_option("--frames", line.frames, "Frames stepped before the screenshot")
        ->check(CLI::Range(1, 1000000));
    // Read as text first, because one value fills two fields; it is split after the parse.
    app.add_option("--size", size, "Frame size in pixels, WxH (default 1080x1920)");
    app.add_option("--scene", line.scene,
                   "A review scene (sample, extras, atlas) or a scene of the game");
    app.add_option("--atlas", line.atlas, "The atlas the atlas scene shows");
    app.add_option("--story", line.story, "The story a scene of the game opens with");
    app.add_option("--play", line.play, "Run a play script (see README: Scripted player)");
    auto* offscreen = app.add_flag("--offscreen", line.offscreen, "Play rendered through Mesa");
    auto* window = app.add_flag("--window", line.window, "Play in a window at real speed");
    offscreen->excludes(window);
    app.add_option("--draw-every", line.drawEvery,
                   "Offscreen play draws one frame in N, and every shot (default 10)")
        ->check(CLI::Range(1u, 100000u));
    app.add_flag("--autoplay", line.autoplay,
                 "The game plays the story (--story) itself (see README: Autoplayer)");
    app.add_option("--games", line.games, "Autoplay: games played one after another")
        ->check(CLI::Range(1, 100000));
    // Without --autoplay, --seed stays a switch of the scene asked for.
    std::string seed;
    // Kept as text because its meaning hangs on --autoplay: a number there, otherwise a scene
    // switch passed on unread.
    app.add_option("--seed", seed, "Autoplay: the first game's seed (else a scene's switch)");
    app.add_option("--shots", line.shots, "Autoplay: a picture of every scene met, into DIR");
    app.add_flag("--inspect", line.inspect,
                 "Autoplay: inspect every scene's layout (pixels with --offscreen)");
    app.add_option("--language", line.language,
                   "Autoplay: the language chosen in the settings first (en, es)");
    app.add_option("--restarts", line.restarts,
                   "Autoplay: stops and continues in a fresh process K times a game")
        ->check(CLI::Range(0, 1000));
    app.add_option("--policy", line.policy,
                   "Autoplay: how actions are chosen (greedy, careful, weak:P, random, hoard, "
                   "rush, innovate, hunt)")
        ->check(
            [](const std::string& name) {
                // CLI11 takes an empty string from a check as a pass and any other text as the
                // error.
                return Veyrun::PlayPolicy::create(name) ? std::string() : "unknown policy " + name;
            },
            "POLICY");
    // An empty group keeps the option out of the help text while it still parses.
    app.add_option("--autoplay-part", line.autoplayPart)->group("");
    // Without this, CLI11 would throw at a scene's own switches instead of leaving them in
    // remaining().
    app.allow_extras();
    app.footer(std::string("Play script commands:\n") + PlayScript::usage());

    try {
        // CallForHelp derives from ParseError, so its handler has to stand first or --help would
        // end as an error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        help = true;
        message = app.help();
        return false;
    } catch (const CLI::ParseError& error) {
        message = error.what();
        return false;
    }

    if (!size.empty()) {
        char rest = 0;
        // The trailing %c catches leftovers: "1080x2340" converts 2 values, "1080x2340px" converts
        // 3 and "1080" only 1, so just the first passes.
        if (std::sscanf(size.c_str(), "%dx%d%c", &line.width, &line.height, &rest) != 2 ||
            line.width <= 0 || line.height <= 0 || line.width > 8192 || line.height > 8192) {
            message = "--size takes WxH, each from 1 to 8192, e.g. 1080x2340";
            return false;
        }
        line.sizeGiven = true;
    }

    // What CLI11 did not know are the scene's own switches, in pairs.
    std::vector<std::string> extras = app.remaining();
    for (size_t i = 0; i < extras.size(); i += 2) {
        const std::string& key = extras[i];
        // A key needs a character after its dashes and a value after it. "--day 3" becomes
        // sceneOptions["day"] = "3", while a lone "--day" at the end is refused. A key given twice
        // keeps its last value.
        if (key.size() < 3 || key.compare(0, 2, "--") != 0 || i + 1 >= extras.size()) {
            message = "unknown argument " + key;
            return false;
        }
        line.sceneOptions[key.substr(2)] = extras[i + 1];
    }

    // Done before the check on sceneOptions below, so that --seed without a scene of the game is
    // refused like any other stray switch.
    if (!seed.empty() && !line.autoplay) {
        line.sceneOptions["seed"] = seed;
    }
    if (!line.scene.empty() && !isReviewScene(line.scene)) {
        const Veyrun::SceneCatalogue::Entry* entry = Veyrun::SceneCatalogue::find(line.scene);
        if (!entry) {
            message = "no scene named " + line.scene;
            return false;
        }
        if (entry->needsStory && line.story.empty()) {
            message = "--scene " + line.scene + " needs --story ID";
            return false;
        }
    }
    if (!line.sceneOptions.empty() && (line.scene.empty() || isReviewScene(line.scene))) {
        message = "unknown argument --" + line.sceneOptions.begin()->first;
        return false;
    }
    if (line.autoplay) {
        char rest = 0;
        // As with --size, leftovers raise the count: "12" converts 1 value, "12x" converts 2 and
        // "x" none. Without --seed the field keeps its default.
        if (!seed.empty() && std::sscanf(seed.c_str(), "%u%c", &line.seed, &rest) != 1) {
            message = "--seed takes a whole number from 0 to 4294967295";
            return false;
        }
        if (line.story.empty()) {
            message = "--autoplay needs --story ID";
            return false;
        }
        if (!line.play.empty() || !line.screenshot.empty() || !line.scene.empty()) {
            message = "--autoplay starts at the main menu: no --play, --screenshot or --scene";
            return false;
        }
        if (!line.language.empty() && line.language != "en" && line.language != "es") {
            message = "--language takes en or es";
            return false;
        }
        if (!line.shots.empty() && !line.offscreen && !line.window) {
            message = "--shots draws its pictures: add --offscreen (or --window)";
            return false;
        }
        // Returns here because the next rule would refuse --offscreen or --window for lack of
        // --play.
        return true;
    }
    if ((line.offscreen || line.window) && line.play.empty()) {
        message = "--offscreen and --window go with --play or --autoplay";
        return false;
    }
    if (!line.play.empty() && !line.screenshot.empty()) {
        message = "--play takes its pictures with the shot command, not --screenshot";
        return false;
    }
    return true;
}

}  // namespace desktop
