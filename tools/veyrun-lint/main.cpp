// veyrun-lint: the story checker for authors. The game's loader accepts any story file and
// silently defaults what is missing; this tool reports what would go wrong, as
// "file:line: message", and exits with 1 when it found anything.
//
//   veyrun-lint                          all stories, their events, texts and the sky file
//   veyrun-lint --assets build/x/assets  the same against a built asset tree (also checks art)
//   veyrun-lint antecessor1              one story only
#include <CLI/CLI.hpp>  // Required for: the option parser

#include <filesystem>  // Required for: std::filesystem::directory_iterator
#include <iostream>    // Required for: std::cout, std::cerr
#include <set>         // Required for: std::set
#include <string>      // Required for: std::string
#include <vector>      // Required for: std::vector

#include "tools/veyrun-lint/ArtIndex.h"
#include "tools/veyrun-lint/DeadEndChecker.h"
#include "tools/veyrun-lint/Diagnostics.h"
#include "tools/veyrun-lint/InterfaceTexts.h"
#include "tools/veyrun-lint/LanguageFiles.h"
#include "tools/veyrun-lint/SkyChecker.h"
#include "tools/veyrun-lint/StoryChecker.h"

int main(int argc, char** argv) {
    std::string assets = VEYRUN_DEFAULT_ASSETS;
    std::vector<std::string> stories;
    CLI::App app(
        "Checks stories/STORY_ID.xml and its event file under the asset folder. Without "
        "story ids it checks every story, the sky file stories/sky.xml and the interface "
        "texts. Sprite frames and images are checked only when the folder has a gui/ "
        "folder. Faults are printed as file:line: message; the exit code is 1 when any "
        "was found, 2 on a usage error.",
        "veyrun-lint");
    app.add_option("--assets", assets, "asset folder (default: the source assets)")
        ->option_text("DIR");
    app.add_option("STORY_ID", stories, "stories to check (default: all)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& parseError) {
        std::cerr << "veyrun-lint: " << parseError.what() << '\n' << app.help();
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(assets + "/stories", error)) {
        std::cerr << "veyrun-lint: " << assets << " has no stories/ folder\n";
        return 2;
    }

    using namespace Veyrun::lint;
    Diagnostics report;
    const LanguageFiles texts(assets, report);
    texts.check();
    const ArtIndex art(assets, report);
    const bool everything = stories.empty();
    if (everything) {
        SkyChecker sky(assets, texts, report);
        sky.run();
        checkInterfaceTexts(texts, report);
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(assets + "/stories", error)) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".xml" && stem != "sky") {
                found.insert(stem);
            }
        }
        stories.assign(found.begin(), found.end());
    }
    for (const std::string& story : stories) {
        StoryChecker checker(assets, story, texts, art, report);
        checker.run();
        DeadEndChecker deadEnds(assets, story, report);
        deadEnds.run();
    }
    report.print(std::cout);
    std::cerr << "veyrun-lint: " << stories.size() << " stories, " << report.size() << " faults"
              << (art.available() ? "" : " (no gui/ folder: art not checked)") << '\n';
    return report.empty() ? 0 : 1;
}
