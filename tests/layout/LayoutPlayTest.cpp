// Scenes of the shipped stories as a player meets them, at a phone's two shapes and a tablet's,
// in English and in Spanish: each script inspects its screens and fails on the first layout
// fault (a text cut or covered, a target too small, a hole), naming the node.
#include <gtest/gtest.h>

#include <cstdlib>            // Required for: setenv
#include <fstream>            // Required for: the save folder's settings
#include <map>                // Required for: labels by path
#include <nlohmann/json.hpp>  // Required for: the labels' lines
#include <sstream>            // Required for: reading the output line by line
#include <string>             // Required for: std::string
#include <utility>            // Required for: std::pair
#include <vector>             // Required for: std::vector

#include "tests/support/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

struct LayoutCase {
    const char* what;
    const char* script;
    const char* scene;
    const char* story;
    // For a scene the game shows at the phones' shapes only (the first camp's events come by
    // chance; the script's seed brings them on the phones).
    bool phonesOnly = false;
};

const LayoutCase kCases[] = {
    {"every prey above its board", "hunt-pages.play", "hunt", "antecessor1"},
    {"every entry of the encyclopedia", "encyclopedia-pages.play", "veyrupedia", "neanderthal2"},
    {"the reset question and its answers above the ground", "reset-dialog.play", "mainMenu",
     "antecessor1"},
    {"the inventory under the goal card", "info-panel.play", "camp", "antecessor1"},
    {"event cards holding their words, over no count", "event-cards.play", "camp", "antecessor1",
     true},
    {"the first story's ending picture over the whole screen", "game-over.play", "gameOver",
     "antecessor1"},
    {"the last story's ending picture over the whole screen", "game-over.play", "gameOver",
     "neanderthal2"},
};

const char* const kShapes[] = {"1080x1920", "1080x2340", "1536x2048"};
const char* const kLanguages[] = {"en", "es"};

// A save folder whose player chose `language` in the settings and, unless a case reads them, has
// read the activities' tutorials.
void chooseLanguage(const std::string& dataDir, const std::string& language,
                    bool tutorialsRead = true) {
    std::ofstream store(dataDir + "/store.plist");
    store << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          << "\t<key>language</key>\n\t<string>" << language << "</string>\n";
    for (const char* activity : {"gather", "make", "hunt", "butcher", "innovate", "move"}) {
        if (tutorialsRead) {
            store << "\t<key>" << activity << "_showTutorial</key>\n\t<false/>\n";
        }
    }
    store << "</dict>\n</plist>\n";
}

class LayoutPlayTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutPlayTest, PassesTheInspectorAtEveryShapeInBothLanguages) {
    const LayoutCase& c = GetParam();
    // Under the sanitizers these plays skip the leak check at exit: its tracer crashed now and
    // then stopping one of these offscreen games (a fault of the tracer, not a leak), and the
    // game's exit is leak-checked by every other play of the suite. Other builds ignore it.
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    for (const char* shape : kShapes) {
        if (c.phonesOnly && std::string(shape) == "1536x2048") {
            continue;
        }
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(c.what) + " at " + shape + " in " + language);
            const test::TempDir data;
            chooseLanguage(data.path(), language);
            const test::GameRun run = test::runGame(
                {"", data.path(),
                 "--play '" + std::string(VEYRUN_LAYOUT_SCRIPTS) + "/" + c.script + "' --scene " +
                     c.scene + " --story " + c.story + " --offscreen --size " + shape});
            EXPECT_EQ(run.status, 0) << run.err.substr(0, run.err.find("\nrunning scene"));
        }
    }
}

// Labels that must stand one wholly above another (design units, y up), read from the `labels`
// lines a script prints: for texts the inspector leaves alone while they fade in and out.
struct Stacking {
    const char* what;
    const char* script;
    const char* scene;
    const char* story;
    // Empty: what the story starts with.
    const char* inventory;
    std::vector<std::pair<const char*, const char*>> aboveBelow;
    bool tutorialsRead = true;
};

const Stacking kStackings[] = {
    {"three gains and three losses under the food count",
     "change-texts.play",
     "butcher",
     "antecessor1",
     "horse:1,flake:2,chopper:2",
     {{"hud/foodBar/foodCount", "gainsText"}, {"gainsText", "lossesText"}}},
    // The longest pages, five lines at a tall phone's shape before the box grew to its page.
    {"the hunt's second tutorial page under its tag",
     "tutorial-page2.play",
     "hunt",
     "antecessor1",
     "",
     {{"box/boxName/textName", "box/text"}},
     false},
    {"the gathering's second tutorial page under its tag",
     "tutorial-page2.play",
     "gather",
     "antecessor1",
     "",
     {{"box/boxName/textName", "box/text"}},
     false},
};

// The last line printed for each label path.
std::map<std::string, nlohmann::json> labelsIn(const std::string& out) {
    std::map<std::string, nlohmann::json> labels;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"box\"", 0) != 0) {
            continue;
        }
        const nlohmann::json label = nlohmann::json::parse(line, nullptr, false);
        if (label.is_object() && label.contains("path")) {
            labels[label["path"].get<std::string>()] = label;
        }
    }
    return labels;
}

class StackingPlayTest : public testing::TestWithParam<Stacking> {};

TEST_P(StackingPlayTest, OneLabelStandsWhollyAboveTheOther) {
    const Stacking& c = GetParam();
    // As the inspector's plays: no leak check at exit under the sanitizers (see above).
    setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1);
    for (const char* shape : kShapes) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(c.what) + " at " + shape + " in " + language);
            const test::TempDir data;
            chooseLanguage(data.path(), language, c.tutorialsRead);
            const std::string inventory =
                *c.inventory ? std::string(" --inventory ") + c.inventory : "";
            const test::GameRun run = test::runGame(
                {"", data.path(),
                 "--play '" + std::string(VEYRUN_LAYOUT_SCRIPTS) + "/" + c.script + "' --scene " +
                     c.scene + " --story " + c.story + inventory + " --offscreen --size " + shape});
            ASSERT_EQ(run.status, 0) << run.err.substr(0, run.err.find("\nrunning scene"));
            const auto labels = labelsIn(run.out);
            for (const auto& [upper, lower] : c.aboveBelow) {
                ASSERT_EQ(labels.count(upper), 1u) << upper << " not shown\n" << run.out;
                ASSERT_EQ(labels.count(lower), 1u) << lower << " not shown\n" << run.out;
                const auto& top = labels.at(upper)["box"];
                const auto& bottom = labels.at(lower)["box"];
                // box: left, bottom, width, height
                EXPECT_GE(top[1].get<float>(), bottom[1].get<float>() + bottom[3].get<float>())
                    << upper << " " << top.dump() << " over " << lower << " " << bottom.dump();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, StackingPlayTest, testing::ValuesIn(kStackings),
                         [](const testing::TestParamInfo<Stacking>& param) {
                             std::string name = param.param.script;
                             name = name.substr(0, name.find('.')) + "_" + param.param.scene;
                             for (char& ch : name) {
                                 if (ch == '-') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutPlayTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& param) {
                             std::string name = param.param.script;
                             name = name.substr(0, name.find('.')) + "_" + param.param.story;
                             for (char& ch : name) {
                                 if (ch == '-') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
