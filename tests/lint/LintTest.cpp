// veyrun-lint runs as authors run it: as a process over an asset folder. The shipped content must
// pass; a small good fixture (tests/data/lint/good) broken one fault at a time must not.
#include <gtest/gtest.h>

#include <sys/wait.h>  // Required for: WEXITSTATUS

#include <cstdio>      // Required for: popen, pclose, fgets
#include <filesystem>  // Required for: std::filesystem::copy
#include <fstream>     // Required for: std::ofstream
#include <regex>       // Required for: std::regex
#include <string>      // Required for: std::string

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Starts the lint tool through a shell and judges it by two things, its exit code and the lines it
// prints on standard output. The tests expect 0 for content without faults, 1 when faults are
// reported and 2 for a wrong call. Fault tests copy the good fixture into a temporary folder,
// patch text in the copy, run the tool over it and search the report for a fragment. Because many
// fragments hold line numbers, they are tied to the exact layout of the fixture files. The
// remaining tests run the tool on the project's own assets, or check the form of the report, the
// art check and a very long cycle.
const std::string kLint = VEYRUN_TOOLS_DIR "/veyrun-lint/veyrun-lint";
// Reached from the asset folder through its parent, so the fixture must stay beside it under
// tests/data. The tests only read it and make their changes in copies.
const std::string kGoodFixture = VEYRUN_SOURCE_ASSETS "/../tests/data/lint/good";

// The starting exit code of -1 matches none of the codes the tests expect, so a run that never
// started or was cut short cannot pass for a real result.
struct LintRun {
    int exitCode = -1;
    std::string output;  // the fault lines only; the summary goes to stderr
};

// The arguments go into the shell command as they are, so a caller puts its own single quotes
// around a path. Only the path of the tool is quoted here.
LintRun runLint(const std::string& arguments) {
    LintRun run;
    const std::string command = "'" + kLint + "' " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // This covers a pipe or process that could not be created. A tool that cannot be found is
    // noticed later, because the shell itself starts and then exits with a code of its own.
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // A report line longer than 511 characters arrives in several pieces. Appending them unchanged
    // joins the line again, with its newline at the end.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    // Waits for the command to end and yields its status. It has to come after the loop has read
    // everything, or a tool still writing would find the pipe closed.
    const int status = pclose(pipe);
    // The exit code is only meaningful after a normal exit. Any other ending becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A copy of the good fixture, changed by the test.
class Fixture {
public:
    // The member `dir_` is built before this body runs, so the folder already exists when the copy
    // starts. Each Fixture has its own folder, and cases cannot see one another's changes.
    Fixture() { fs::copy(kGoodFixture, dir_.path(), fs::copy_options::recursive); }
    const std::string& path() const { return dir_.path(); }

    // Replaces the first `from` in the file by `to`; false when `from` is not there.
    bool patch(const std::string& file, const std::string& from, const std::string& to) const {
        // Reading the file from disk each time lets patches add up: a second patch to the same
        // file works on the result of the first.
        std::string text = test::readFile(path() + "/" + file);
        const size_t at = text.find(from);
        // Nothing is written on a miss. Callers assert the result, since a fixture that was never
        // broken would otherwise be linted as if it were.
        if (at == std::string::npos) {
            return false;
        }
        // `from` is plain text, not a pattern, and only its first place in the file changes. When
        // the same text occurs earlier, the caller has to add enough of its surroundings to reach
        // the right one.
        text.replace(at, from.size(), to);
        dir_.write(file, text);
        return true;
    }
    // Names the fixture's one story after the options. The runs over the project's own assets name
    // no story.
    LintRun lint() const { return runLint("--assets '" + path() + "' tiny"); }

private:
    test::TempDir dir_;
};

TEST(LintShippedContent, EveryStoryItsEventsTextsAndTheSkyPass) {
    const LintRun run = runLint("--assets '" VEYRUN_SOURCE_ASSETS "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Checked beside the exit code, so a fault line printed by a run that still ends with 0 also
    // fails the test.
    EXPECT_EQ(run.output, "");
}

TEST(LintShippedContent, BuiltAssetsWithArtPass) {
    // The art counts as built once an atlas exists (an empty gui/ folder is not art).
    bool atlas = false;
    // With an error code the iterator does not throw on a missing folder but starts at its end.
    // The loop then runs zero times, `atlas` stays false and the test is skipped.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VEYRUN_BUILT_ASSETS "/gui", error)) {
        atlas = atlas || entry.path().extension() == ".plist";
    }
    if (!atlas) {
        GTEST_SKIP() << "no atlas built yet in " VEYRUN_BUILT_ASSETS "/gui";
    }
    const LintRun run = runLint("--assets '" VEYRUN_BUILT_ASSETS "'");
    // Only the exit code decides here. The output is shown to explain a failure, and is not
    // required to be empty.
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The baseline for the broken cases: as the untouched copy gives no fault, whatever they report
// comes from their one patch.
TEST(LintFixture, GoodFixturePasses) {
    const Fixture fixture;
    const LintRun run = fixture.lint();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

struct BrokenCase {
    // Becomes the last part of the test's name in GoogleTest, so it must be unique in the table
    // and hold only letters and digits.
    const char* name;
    const char* file;
    // Must occur in the file exactly, line breaks and indentation included. Some cases run on into
    // the closing tag of the parent to pick one of several equal elements, as with the stick
    // inside `</hunt>` and the one inside `</tools>`.
    const char* from;
    const char* to;
    const char* expected;  // a fragment of the report, with file and line where it matters
};

const BrokenCase kBrokenCases[] = {
    // Ids used but not defined.
    {"UndefinedArea", "stories/tiny.xml", "<area name=\"field\"/>", "<area name=\"feild\"/>",
     "stories/tiny.xml:81: area of camp home uses undefined area \"feild\""},
    {"UndefinedHerdAnimal", "stories/tiny.xml", "<herd name=\"deer\" number=\"4\"/>",
     "<herd name=\"dear\" number=\"4\"/>",
     "stories/tiny.xml:78: herd of camp home uses undefined animal \"dear\""},
    {"UndefinedCampBlock", "stories/tiny.xml", "block=\"rocks\">", "block=\"rock\">",
     "stories/tiny.xml:84: block of camp hill uses undefined block \"rock\""},
    {"UndefinedInitCamp", "stories/tiny.xml", "camp=\"home\">", "camp=\"hut\">",
     "stories/tiny.xml:107: starting camp uses undefined camp \"hut\""},
    {"UndefinedHuntTool", "stories/tiny.xml", "<tool name=\"stick\" value=\"1\"/>\n      </hunt>",
     "<tool name=\"spear\" value=\"1\"/>\n      </hunt>", "uses undefined tool \"spear\""},
    {"UndefinedRequirementOption", "stories/tiny.xml", "option=\"stick\"", "option=\"sticks\"",
     "stories/tiny.xml:102: tool requirement uses undefined tool \"sticks\""},
    {"UndefinedInnovationRequirement", "stories/tiny.xml", "option=\"fire\"", "option=\"fires\"",
     "stories/tiny.xml:96: innovation requirement uses undefined innovation \"fires\""},
    {"UndefinedResource", "stories/tiny.xml", "option=\"wood\" value=\"3\"",
     "option=\"clay\" value=\"3\"", "uses undefined resource \"clay\""},
    {"UndefinedEffectCamp", "events/tiny.xml", "to=\"hill\"", "to=\"hil\"",
     "events/tiny.xml:10: herdMove effect of event deerLeave uses undefined camp \"hil\""},
    {"UndefinedGoalPrerequisite", "events/tiny.xml", "name=\"g_fire\"/>", "name=\"g_fir\"/>",
     "events/tiny.xml:11: goal prerequisite of event deerLeave uses undefined goal \"g_fir\""},
    {"UndefinedInnovationPrerequisite", "stories/tiny.xml", "<pre id=\"fire\"/>",
     "<pre id=\"flame\"/>", "stories/tiny.xml:30: prerequisite of innovation torch uses undefined"},
    {"UndefinedEffectArea", "events/tiny.xml", "area=\"field\"", "area=\"meadow\"",
     "events/tiny.xml:7: area effect of event moreWood uses undefined area \"meadow\""},
    // Duplicates.
    {"DuplicateCamp", "stories/tiny.xml", "<camp name=\"hill\"", "<camp name=\"home\"",
     "stories/tiny.xml:84: duplicate camp id \"home\" (first on line 70)"},
    {"DuplicateEvent", "events/tiny.xml", "id=\"moreWood\"", "id=\"moreDeer\"",
     "events/tiny.xml:6: duplicate event id \"moreDeer\" (first on line 3)"},
    // Goal order.
    {"GoalOrderDropsGoal", "stories/tiny.xml", "order=\"1\"", "order=\"2\"",
     "stories/tiny.xml:99: goal \"g_hill\" has order 2, outside 0 to 1: the loader drops it"},
    // Unknown types and attributes.
    {"UnknownEffectType", "events/tiny.xml", "type=\"herd\"", "type=\"herds\"",
     "events/tiny.xml:4: unknown effect type \"herds\""},
    {"UnknownImprovementType", "stories/tiny.xml", "type=\"maxFood\"", "type=\"maxfood\"",
     "stories/tiny.xml:16: unknown improvement type \"maxfood\""},
    {"UnknownRequirementType", "stories/tiny.xml", "type=\"innovation\"", "type=\"invention\"",
     "stories/tiny.xml:96: unknown requirement type \"invention\""},
    {"UnknownAttribute", "stories/tiny.xml", "<tool name=\"stick\" value=\"1\"/>\n    </tools>",
     "<tool name=\"stick\" vlaue=\"1\"/>\n    </tools>",
     "stories/tiny.xml:113: unknown attribute \"vlaue\" on <tool>"},
    {"UnknownPrerequisiteType", "events/tiny.xml", "type=\"goal\"", "type=\"goals\"",
     "events/tiny.xml:11: unknown prerequisite type \"goals\""},
    // Attributes belong to their effect, requirement or improvement type.
    {"AttributeOfAnotherEffectType", "events/tiny.xml", "<effect type=\"herd\" name=\"deer\"",
     "<effect type=\"herd\" camp=\"home\" name=\"deer\"",
     "events/tiny.xml:4: unknown attribute \"camp\" on <effect>"},
    {"AttributeOfAnotherRequirementType", "stories/tiny.xml",
     "<req type=\"innovation\" option=\"fire\"/>",
     "<req type=\"innovation\" option=\"fire\" value=\"1\"/>",
     "stories/tiny.xml:96: unknown attribute \"value\" on <req>"},
    {"UnknownElementInCamp", "stories/tiny.xml", "<herd name=\"deer\" number=\"2\"/>",
     "<herd name=\"deer\" number=\"2\"/><herds/>",
     "stories/tiny.xml:89: unknown element <herds> in <herds>"},
    {"UnknownAttributeOnASection", "stories/tiny.xml", "<tools>\n    <tool name=\"stick\">",
     "<tools kind=\"all\">\n    <tool name=\"stick\">",
     "stories/tiny.xml:62: unknown attribute \"kind\" on <tools>"},
    // Events that can never be offered.
    {"PairableWithoutPartner", "events/tiny.xml", "cost=\"1\" canPair=\"true\">",
     "cost=\"2\" canPair=\"true\">", "events/tiny.xml:3: event \"moreDeer\" can pair but no other"},
    {"CostNeverDrawn", "events/tiny.xml", "cost=\"-2\"", "cost=\"-3\"",
     "events/tiny.xml:13: event \"slide\" has cost -3: only -2 to 2 are drawn"},
    // Text keys missing in one language.
    {"MissingSpanishCampName", "lang/stories_es.plist", "<key>camp_hill</key>",
     "<key>camp_hil</key>",
     "stories/tiny.xml:84: text key \"camp_hill\" is missing in lang/stories_es.plist"},
    {"MissingEnglishEventText", "lang/events_en.plist", "<key>slide_effect</key>",
     "<key>slide_effects</key>",
     "events/tiny.xml:13: text key \"slide_effect\" is missing in lang/events_en.plist"},
    {"MissingTutorial", "lang/stories_en.plist", "<key>hunt_1</key>", "<key>hunt_2</key>",
     "stories/tiny.xml:7: text key \"hunt_1\" is missing in lang/stories_en.plist"},
    {"SpanishKeyNotInEnglish", "lang/goals_es.plist", "<key>g_hill</key>", "<key>g_hills</key>",
     "key \"g_hills\" is missing in the English fallback lang/goals_en.plist"},
    {"MalformedXml", "stories/tiny.xml", "</camps>", "</camp>",
     "story file is not well-formed XML"},
    {"MissingCharacter", "stories/tiny.xml",
     "<character activity=\"hunt\" name=\"Cai\" voice=\"arin\" portrait=\"portrait_cai\"/>", "",
     "no character speaks for \"hunt\""},
    {"LowerCaseAccentedLetter", "lang/stories_es.plist", "<string>camp_hill texto</string>",
     "<string>camp_hill canción</string>",
     "lang/stories_es.plist:19: text \"camp_hill\" has the lower-case letter \"ó\""},
    {"ScoresOutOfOrder", "stories/tiny.xml", "B=\"3\"", "B=\"1\"",
     "stories/tiny.xml:106: score thresholds must satisfy 1 <= A <= B <= C"},
    // The rules sum effect and improvement values with counts: huge ones are refused.
    {"HugeEffectValue", "events/tiny.xml", "name=\"deer\" value=\"1\"",
     "name=\"deer\" value=\"2147483647\"",
     "events/tiny.xml:4: attribute \"value\" 2147483647 is outside -100000 to 100000"},
    {"HugeImprovementValue", "stories/tiny.xml", "<improv type=\"maxFood\" value=\"2\"/>",
     "<improv type=\"maxFood\" value=\"-100001\"/>",
     "stories/tiny.xml:16: attribute \"value\" -100001 is outside -100000 to 100000"},
    {"LongStoryId", "stories/tiny.xml", "<story id=\"tiny\"",

     "<story id=\"tinyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\"",
     "story id longer than 64 characters"},
    // Counts beyond what play can gather: the story could never be finished.
    {"HugeAreaYield", "stories/tiny.xml",
     "<resource name=\"wood\" value=\"2\"/>\n      </resources>\n    </area>",
     "<resource name=\"wood\" value=\"2147483647\"/>\n      </resources>\n    </area>",
     "stories/tiny.xml:52: attribute \"value\" 2147483647 is outside 0 to 100000"},
    {"HugeToolCost", "stories/tiny.xml",
     "<resource name=\"wood\" value=\"2\"/>\n      </resources>\n    </tool>",
     "<resource name=\"wood\" value=\"100001\"/>\n      </resources>\n    </tool>",
     "stories/tiny.xml:65: attribute \"value\" 100001 is outside 0 to 100000"},
    {"HugeHerd", "stories/tiny.xml", "<herd name=\"deer\" number=\"4\"/>",
     "<herd name=\"deer\" number=\"2147483647\"/>",
     "stories/tiny.xml:78: attribute \"number\" 2147483647 is outside 0 to 100000"},
    {"NegativeFoodReq", "stories/tiny.xml", "foodReq=\"1\" background=\"cave\"",
     "foodReq=\"-5\" background=\"cave\"",
     "stories/tiny.xml:70: attribute \"foodReq\" -5 is outside 0 to 100000"},
    // A declared document type means nothing to the game's reader.
    {"DocumentTypeDeclaration", "stories/tiny.xml", "<story id=\"tiny\"",
     "<!DOCTYPE story [<!ENTITY lots \"lots\">]>\n<story id=\"tiny\"",
     "stories/tiny.xml:3: document type or entity declaration"},
    {"LongName", "stories/tiny.xml", "<herd name=\"deer\" number=\"4\"/>",
     "<herd name=\"deeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeer\" "
     "number=\"4\"/>",
     "stories/tiny.xml:78: herd of camp home names an id longer than 64 characters"},
    // Two events that each wait for the other: neither ever comes.
    {"TwoEventPrerequisiteCycle", "events/tiny.xml",
     "<effect type=\"area\" area=\"field\" resource=\"wood\" value=\"1\"/>",
     "<effect type=\"area\" area=\"field\" resource=\"wood\" value=\"1\"/>"
     "<prereq type=\"event\" name=\"slide\"/>",
     "events/tiny.xml:6: event \"moreWood\" depends on itself through its prerequisites"},
    // The hunting ground never slows an animal of resistance 1 or more.
    {"UncatchableAnimal", "stories/tiny.xml", "resistance=\"0.4\"", "resistance=\"1\"",
     "stories/tiny.xml:35: animal \"deer\" can never be slowed on the hunting ground"},
    {"AnimalWithoutResistance", "stories/tiny.xml", " resistance=\"0.4\"", "",
     "animal \"deer\" can never be slowed on the hunting ground (resistance 1.00)"},
};

// Adds no state of its own; it only ties the suite to BrokenCase as its parameter. The cases hold
// pointers to string literals, which live as long as the program.
class LintBrokenFixture : public testing::TestWithParam<BrokenCase> {};

TEST_P(LintBrokenFixture, ReportsTheFaultAndFails) {
    const BrokenCase& broken = GetParam();
    const Fixture fixture;
    // Stops the case at once when the fixture has changed under it, and names the text to look
    // for, instead of failing later with a puzzling report.
    ASSERT_TRUE(fixture.patch(broken.file, broken.from, broken.to))
        << broken.file << " no longer holds " << broken.from;
    const LintRun run = fixture.lint();
    // Exactly 1, not merely nonzero: a usage error gives 2 and a run that broke off gives -1, and
    // neither shows that the fault was found.
    EXPECT_EQ(run.exitCode, 1);
    // Looks for a fragment, not the whole output, because one patch can cause further faults.
    // Renaming a camp, for example, also takes away the id that other elements refer to.
    EXPECT_NE(run.output.find(broken.expected), std::string::npos)
        << "expected: " << broken.expected << "\nreport:\n"
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(EachKindOfFault, LintBrokenFixture, testing::ValuesIn(kBrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& param) {
                             // Names each case after its row instead of its index, so a single one
                             // can be chosen, as in
                             // EachKindOfFault/LintBrokenFixture.ReportsTheFaultAndFails/UndefinedArea.
                             return std::string(param.param.name);
                         });

// A goal that asks for preys: the fixture's g_hill asks for a deer instead of the open route,
// and the one event that brings deer back is changed one way or another.
struct DeadEndCase {
    const char* name;
    const char* from;  // in events/tiny.xml; empty: the event stays as it is
    const char* to;
    // True when the tool must report the goal and fail; false when the event can still bring the
    // animal back in time.
    bool deadEnd;
};

// An event saves the goal only if it can come again, adds animals, names that animal or all of
// them, and does not wait for the very goal in question. Waiting for g_fire is fine because that
// goal comes earlier, while waiting for g_hill is a dead end. The patches rely on moreDeer being
// the first event in the file, since their texts can also match later events.
const DeadEndCase kDeadEndCases[] = {
    {"EventThatComesAgainSavesIt", "", "", false},
    {"EveryHerdSavesIt", "name=\"deer\" value=\"1\"", "name=\"all\" value=\"1\"", false},
    {"UniqueEventComesOnce", "canPair=\"true\">", "canPair=\"true\" unique=\"true\">", true},
    {"EventThatThinsTheHerd", "name=\"deer\" value=\"1\"", "name=\"deer\" value=\"-1\"", true},
    {"EventForAnotherAnimal", "name=\"deer\" value=\"1\"", "name=\"boar\" value=\"1\"", true},
    {"EventOnlyOnceTheGoalIsMet", "value=\"1\"/>\n  </event>",
     "value=\"1\"/><prereq type=\"goal\" name=\"g_hill\"/>\n  </event>", true},
    {"EventAfterAnEarlierGoal", "value=\"1\"/>\n  </event>",
     "value=\"1\"/><prereq type=\"goal\" name=\"g_fire\"/>\n  </event>", false},
};

TEST(LintDeadEnd, GoalWhoseAnimalCanVanishForGoodIsReported) {
    const std::string report =
        "stories/tiny.xml:101: goal \"g_hill\" asks for prey \"deer\", whose herds can all be "
        "hunted to 0";
    for (const DeadEndCase& c : kDeadEndCases) {
        const Fixture fixture;
        // Applied to every case, as the unpatched goal asks for no prey and there would be nothing
        // to report.
        ASSERT_TRUE(fixture.patch("stories/tiny.xml", "<req type=\"unblock\" option=\"hill\"/>",
                                  "<req type=\"prey\" option=\"deer\" value=\"1\"/>"));
        if (c.from[0] != '\0') {
            ASSERT_TRUE(fixture.patch("events/tiny.xml", c.from, c.to)) << c.name;
        }
        const LintRun run = fixture.lint();
        // Compares presence with expectation, so it catches both a missing report and a false one.
        EXPECT_EQ(run.output.find(report) != std::string::npos, c.deadEnd) << c.name << "\n"
                                                                           << run.output;
        if (c.deadEnd) {
            EXPECT_EQ(run.exitCode, 1) << c.name;
        } else {
            // A wider search than the full report, so a prey complaint about another goal or line
            // also fails. The exit code is not checked for these cases.
            EXPECT_EQ(run.output.find("asks for prey"), std::string::npos) << c.name;
        }
    }
}

TEST(LintFixture, EveryReportLineNamesFileAndLine) {
    const Fixture fixture;
    ASSERT_TRUE(fixture.patch("stories/tiny.xml", "<area name=\"field\"/>", "<area name=\"x\"/>"));
    // A second fault in a second file, so the form of the line is checked for both the story and
    // the events.
    ASSERT_TRUE(fixture.patch("events/tiny.xml", "type=\"herd\"", "type=\"herds\""));
    const LintRun run = fixture.lint();
    // A file name without a colon, a line number, then some text. `events/tiny.xml:4: unknown
    // effect type "herds"` fits; a line without a number does not.
    const std::regex line("^[^:\\n]+:[0-9]+: .+$");
    size_t count = 0;
    size_t start = 0;
    while (start < run.output.size()) {
        const size_t end = run.output.find('\n', start);
        // If the last line has no newline, `end` is npos and the length becomes huge, but substr
        // stops at the end of the string. The step below then moves `start` to the end and
        // finishes the loop.
        const std::string one = run.output.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(one, line)) << one;
        ++count;
        start = end == std::string::npos ? run.output.size() : end + 1;
    }
    // Without this count, an empty report would pass, because the loop would have nothing to
    // check. Two faults must give at least two lines.
    EXPECT_GE(count, 2u);
}

// With a gui/ folder the sprite check runs: every frame and image the story needs is reported
// until an atlas or a file provides it.
TEST(LintFixture, ArtCheckReportsMissingFramesUntilProvided) {
    const Fixture fixture;
    // Head and tail enclose the list of frames. Put together with nothing between them they form a
    // valid atlas that provides no frame.
    const std::string atlasHead =
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    const std::string atlasTail = "</dict>\n</dict>\n</plist>\n";
    fs::create_directories(fixture.path() + "/gui");
    {
        // The block closes the file before the tool starts. Otherwise the text could still be in
        // this process's buffer and the tool would read an incomplete atlas.
        std::ofstream atlas(fixture.path() + "/gui/base-0.plist");
        atlas << atlasHead << atlasTail;
    }
    const LintRun missing = fixture.lint();
    EXPECT_EQ(missing.exitCode, 1);
    // These four samples cover both kinds of art: frames looked up in an atlas, and images that
    // are files of their own.
    EXPECT_NE(missing.output.find("sprite frame \"icon_deer.png\" is in no atlas"),
              std::string::npos)
        << missing.output;
    EXPECT_NE(missing.output.find("sprite frame \"portrait_cai.png\""), std::string::npos);
    EXPECT_NE(missing.output.find("image \"gui/sprites/cave_antecessor.png\" is missing"),
              std::string::npos);
    EXPECT_NE(missing.output.find("image \"gui/sprites/block_rocks.png\" is missing"),
              std::string::npos);

    // Provide exactly what was reported: the check is then satisfied.
    const std::regex frame("sprite frame \"([^\"]+)\"");
    const std::regex image("image \"([^\"]+)\" is missing");
    std::string frames;
    for (auto it = std::sregex_iterator(missing.output.begin(), missing.output.end(), frame);
         it != std::sregex_iterator(); ++it) {
        // An entry needs only its name here: a report about icon_deer.png becomes that key with an
        // empty dictionary, without any size or position.
        frames += "<key>" + (*it)[1].str() + "</key>\n<dict/>\n";
    }
    for (auto it = std::sregex_iterator(missing.output.begin(), missing.output.end(), image);
         it != std::sregex_iterator(); ++it) {
        // The reported path is relative to the asset folder, so gui/sprites/block_rocks.png lands
        // inside the copy, in folders made as needed.
        const fs::path file = fs::path(fixture.path()) / (*it)[1].str();
        fs::create_directories(file.parent_path());
        // The content is no real picture, so the test holds only while the tool asks for the
        // file's presence and does not decode it. The unnamed stream closes at the end of the
        // statement.
        std::ofstream(file.string()) << "image";
    }
    {
        // Opening the file again empties it, so the new atlas replaces the one without frames.
        std::ofstream atlas(fixture.path() + "/gui/base-0.plist");
        atlas << atlasHead << frames << atlasTail;
    }
    const LintRun provided = fixture.lint();
    // Also shows that the first report was complete: anything it had left out would still be
    // missing now and give a fault.
    EXPECT_EQ(provided.exitCode, 0) << provided.output;
}

// A chain of prerequisites as long as a generated story may hold, closed into one cycle: the
// tool walks it without running out of its own stack, and reports the cycle once.
TEST(LintFixture, AVeryLongInnovationCycleIsReportedOnce) {
    const Fixture fixture;
    constexpr int kInnovations = 40000;
    std::string innovations;
    for (int i = 0; i < kInnovations; ++i) {
        // Each innovation requires the next one, and the modulo closes the ring: n0 needs n1, n1
        // needs n2, and n39999 needs n0 again.
        innovations += "<innovation id=\"n" + std::to_string(i) +
                       "\" branch=\"hearth\"><prereqs><pre id=\"n" +
                       std::to_string((i + 1) % kInnovations) + "\"/></prereqs></innovation>\n";
    }
    // Inserted right after the opening tag, which pushes the rest of the file down by 40000 lines.
    // For that reason no line number is checked here.
    ASSERT_TRUE(fixture.patch("stories/tiny.xml", "<innovations>", "<innovations>" + innovations));
    const LintRun run = fixture.lint();
    EXPECT_EQ(run.exitCode, 1);
    const std::string fault = "depends on itself through its prerequisites";
    const size_t first = run.output.find(fault);
    // Only the first 2000 characters are shown, as a report on so many elements could flood the
    // log. The test must stop here, because the next search starts from `first`.
    ASSERT_NE(first, std::string::npos) << run.output.substr(0, 2000);
    // Searching on from just behind the first match proves there is no second one, whichever
    // member of the ring was named.
    EXPECT_EQ(run.output.find(fault, first + 1), std::string::npos) << "one report per cycle";
}

TEST(LintUsage, UnknownOptionAndMissingFolderAreUsageErrors) {
    EXPECT_EQ(runLint("--frobnicate").exitCode, 2);
    // The option comes last, so there is no value left for it to take.
    EXPECT_EQ(runLint("--assets").exitCode, 2) << "--assets without its folder";
    const LintRun help = runLint("--help");
    EXPECT_EQ(help.exitCode, 0);
    // Help has to be on standard output, since runLint throws standard error away.
    EXPECT_NE(help.output.find("--assets"), std::string::npos) << help.output;
    const test::TempDir empty;
    // The folder exists but is empty. That counts as a wrong call with 2, not as faulty content
    // with 1.
    EXPECT_EQ(runLint("--assets '" + empty.path() + "'").exitCode, 2);
}

}  // namespace
