// veyrun-sim: plays stories headless many times and reports per story how the games went.
//
//   veyrun-sim --assets assets --story antecessor1 --games 1000 --seed 7 --policy greedy
//   veyrun-sim --assets assets --story antecessor1 --report
#include <chrono>      // Required for: the time taken, written to stderr
#include <cstdio>      // Required for: std::fprintf
#include <filesystem>  // Required for: std::filesystem::absolute
#include <iostream>    // Required for: std::cout, std::cerr
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "Classes/model/PlayPolicy.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "tools/veyrun-sim/ScratchDataDirectory.h"
#include "tools/veyrun-sim/SimOptions.h"
#include "tools/veyrun-sim/Simulator.h"
#include "tools/veyrun-sim/StoryReport.h"

int main(int argc, char** argv) {
    using namespace Veyrun::Sim;
    // The grades come from the game's UserData, the one user of the store: whatever it may read
    // or write must never be a player's saved game or settings.
    ScratchDataDirectory scratch;
    if (!scratch.ok() ||
        engine::KeyValueStore::getInstance().getFilePath().rfind(scratch.path() + "/", 0) != 0) {
        std::fprintf(stderr, "veyrun-sim: cannot set up a scratch data folder\n");
        return 1;
    }
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.options) {
        if (line.exitCode == 0) {
            std::cout << line.message;
        } else {
            std::cerr << "veyrun-sim: " << line.message;
        }
        return line.exitCode;
    }
    const std::optional<SimOptions>& options = line.options;
    std::string error;
    std::error_code ignored;
    std::filesystem::path root = std::filesystem::absolute(options->assets, ignored);
    if (!std::filesystem::is_directory(root, ignored)) {
        std::fprintf(stderr, "veyrun-sim: no asset folder %s\n", options->assets.c_str());
        return 2;
    }
    engine::FileUtils::getInstance().setAssetRoot(root.string());

    Simulator simulator(*options);
    for (const auto& story : options->stories) {
        auto start = std::chrono::steady_clock::now();
        int games = options->games;
        if (options->report) {
            StoryReport::printTableHeading(std::cout, story, options->games);
            for (const auto& policy : Veyrun::PlayPolicy::reportNames()) {
                StoryReport report(story);
                if (!simulator.playStory(story, policy, report, error)) {
                    std::fprintf(stderr, "veyrun-sim: %s\n", error.c_str());
                    return 1;
                }
                report.printRow(std::cout, policy);
            }
            games *= static_cast<int>(Veyrun::PlayPolicy::reportNames().size());
        } else {
            StoryReport report(story);
            if (!simulator.playStory(story, report, error)) {
                std::fprintf(stderr, "veyrun-sim: %s\n", error.c_str());
                return 1;
            }
            report.print(std::cout);
        }
        std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "veyrun-sim: %s: %d games in %.3f s\n", story.c_str(), games,
                     taken.count());
    }
    return 0;
}
