/*
 * Turns the argument list into SimOptions with CLI11, or into a message and an exit code. Each
 * option is bound to a field of a local SimOptions, so a field whose option is absent keeps its
 * default. That object reaches the result only after the whole parse succeeds, so a caller never
 * sees half-filled options.
 */
#include "tools/veyrun-sim/SimOptions.h"

#include <CLI/CLI.hpp>  // Required for: the option parser

#include "Classes/model/PlayPolicy.h"

namespace Veyrun::Sim {

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    SimOptions options;
    CLI::App app(
        "Plays stories headless to their end many times with a simple policy and "
        "reports how the games went.",
        "veyrun-sim");
    app.add_option("--assets", options.assets, "asset folder holding stories/")
        ->required()
        ->option_text("DIR");
    // One id per --story; repeat it for more stories.
    app.add_option("--story", options.stories, "story id")
        ->required()
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->option_text("ID");
    // The range includes both ends. A value outside it, such as 0, raises a ParseError and so ends
    // with exit code 2.
    app.add_option("--games", options.games, "games per story")
        ->check(CLI::Range(1, 10000000))
        ->option_text("N");
    app.add_option("--seed", options.seed, "seed of the first game")->option_text("S");
    app.add_option("--policy", options.policy,
                   "how actions are chosen: greedy, careful, weak:P (greedy with a wrong choice at "
                   "probability P), random, hoard (food first), rush (goals first), innovate "
                   "(innovations first) or hunt (big game first)")
        ->check(
            [](const std::string& name) {
                // An empty string tells CLI11 that the value is valid; other text becomes the
                // error message. The policy created here serves only as the test and is dropped at
                // once.
                return Veyrun::PlayPolicy::create(name) ? std::string() : "unknown policy " + name;
            },
            "POLICY")
        ->option_text("NAME");
    app.add_flag("--report", options.report,
                 "every policy, one table per story: finish %, grades, mean grade points, "
                 "migrations, unwinnable %, actions to the first goal, hunt and migration");
    app.add_option("--max-actions", options.maxActions, "steps after which a game is given up")
        ->check(CLI::Range(1, 100000000))
        ->option_text("M");

    CommandLine line;
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // CallForHelp derives from ParseError, so its handler must come first; in the other order
    // --help would be answered as an error with exit code 2.
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        line.message = app.help();
        return line;
    } catch (const CLI::ParseError& error) {
        line.message = std::string(error.what()) + "\n" + app.help();
        line.exitCode = 2;
        return line;
    }
    line.options = options;
    return line;
}

}  // namespace Veyrun::Sim
