// Reading play scripts: every command's shape, defaults, and the message for each bad line.
#include <gtest/gtest.h>

#include <string>

#include "desktop/PlayScript.h"

using desktop::PlayCommand;
using desktop::PlayScript;
using Kind = PlayCommand::Kind;

namespace {

// Parses a text that should hold one command and hands back a copy of it. A failed EXPECT does not
// end the test, so an empty command list falls back to a default PlayCommand rather than being
// indexed past its end.
PlayCommand parseOne(const std::string& line) {
    PlayScript script;
    std::string error;
    EXPECT_TRUE(PlayScript::parse(line, "t.play", script, error)) << line << ": " << error;
    EXPECT_EQ(script.commands.size(), 1u) << line;
    return script.commands.empty() ? PlayCommand{} : script.commands[0];
}

// Returns the message for a text that must be rejected. If parse accepts it after all, the EXPECT
// here reports that and the caller's comparison then runs on whatever parse left in the string.
std::string errorOf(const std::string& text) {
    PlayScript script;
    std::string error;
    EXPECT_FALSE(PlayScript::parse(text, "t.play", script, error)) << text;
    return error;
}

TEST(PlayScriptTest, EveryCommandReadsItsArgumentsAndDefaults) {
    struct Case {
        const char* line;
        Kind kind;
        const char* text;
        std::vector<float> numbers;
    };
    // Optional seconds land in numbers as if they had been typed: "scene camp" gives 60 and "scene
    // camp 5" gives 5, while waitfor falls back to 30. The seed row expects no numbers because its
    // value goes to a field of its own. Coordinates may be negative, as -0.5 shows, while the
    // seconds in the bad-line table below may not.
    const Case cases[] = {
        {"wait 2.5", Kind::Wait, "", {2.5f}},
        {"scene camp", Kind::Scene, "camp", {60}},
        {"scene camp 5", Kind::Scene, "camp", {5}},
        {"waitfor run", Kind::WaitFor, "run", {30}},
        {"waitfor hud/foodBar 2", Kind::WaitFor, "hud/foodBar", {2}},
        {"tap run", Kind::Tap, "run", {}},
        {"tapif skip", Kind::TapIf, "skip", {}},
        {"tapxy 540 -0.5", Kind::TapXY, "", {540, -0.5f}},
        {"tapuntil mainMenu", Kind::TapUntil, "mainMenu", {60}},
        {"tapuntil camp 12", Kind::TapUntil, "camp", {12}},
        {"hold run 1.5", Kind::Hold, "run", {1.5f}},
        {"drag 1 2 3 4 0.25", Kind::Drag, "", {1, 2, 3, 4, 0.25f}},
        {"expect back", Kind::Expect, "back", {}},
        {"expectnot back", Kind::ExpectNot, "back", {}},
        {"state", Kind::State, "", {}},
        {"shot out/camp.png", Kind::Shot, "out/camp.png", {}},
        {"background", Kind::Background, "", {}},
        {"foreground", Kind::Foreground, "", {}},
        {"seed 4294967295", Kind::Seed, "", {}},
        {"inspect", Kind::Inspect, "", {}},
        {"labels", Kind::Labels, "", {}},
        {"clock", Kind::Clock, "", {}},
        {"quit", Kind::Quit, "", {}},
    };
    for (const Case& c : cases) {
        PlayCommand command = parseOne(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        // Comparing floats exactly works because the values in the table, such as 2.5 and 0.25,
        // have exact binary forms. The vector comparison covers the length too, so a missing
        // default or a number too many fails as well.
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
    }
    // 4294967295 is the largest 32-bit unsigned value. A float would round it to 4294967296, which
    // is why the seed is not kept among the numbers.
    EXPECT_EQ(parseOne("seed 4294967295").seed, 4294967295u);
}

TEST(PlayScriptTest, CommentsBlankLinesAndSpacesAreSkippedAndLinesKeepTheirNumbers) {
    PlayScript script;
    std::string error;
    // The two literals join into six lines: a comment, a blank, wait, tap, a comment and a quit
    // that has no newline after it. ASSERT stops here on failure, since the checks below index the
    // commands.
    ASSERT_TRUE(
        PlayScript::parse("# a menu run\n\n   wait 1   # settle\n\t tap  run\r\n# end\n"
                          "quit",
                          "menu.play", script, error))
        << error;
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 4);
    // The line ends in a carriage return and newline. The return must not stick to the last word,
    // or the name would be "run\r" and match no node.
    EXPECT_EQ(script.commands[1].text, "run");
    EXPECT_EQ(script.commands[2].line, 6);
    EXPECT_EQ(script.fileName, "menu.play");
}

TEST(PlayScriptTest, EachBadLineNamesItsFileLineAndFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tapp run", "t.play:1: unknown command \"tapp\""},
        {"wait 1\n\nTap run", "t.play:3: unknown command \"Tap\""},
        {"wait", "t.play:1: wrong number of arguments to \"wait\" (usage: wait SECONDS)"},
        {"wait 1 2", "t.play:1: wrong number of arguments to \"wait\" (usage: wait SECONDS)"},
        {"tap", "t.play:1: wrong number of arguments to \"tap\" (usage: tap NAME)"},
        {"tap a b", "t.play:1: wrong number of arguments to \"tap\" (usage: tap NAME)"},
        {"scene", "t.play:1: wrong number of arguments to \"scene\" (usage: scene NAME [SECONDS])"},
        {"scene camp 1 2",
         "t.play:1: wrong number of arguments to \"scene\" (usage: scene NAME [SECONDS])"},
        {"hold run", "t.play:1: wrong number of arguments to \"hold\" (usage: hold NAME SECONDS)"},
        {"drag 1 2 3 4",
         "t.play:1: wrong number of arguments to \"drag\" (usage: drag NUMBER NUMBER NUMBER NUMBER "
         "SECONDS)"},
        {"state now", "t.play:1: wrong number of arguments to \"state\" (usage: state)"},
        {"shot", "t.play:1: wrong number of arguments to \"shot\" (usage: shot FILE)"},
        {"wait soon", "t.play:1: \"soon\" is not a number"},
        {"wait 1s", "t.play:1: \"1s\" is not a number"},
        {"wait nan", "t.play:1: \"nan\" is not a number"},
        {"wait inf", "t.play:1: \"inf\" is not a number"},
        {"wait 1e99", "t.play:1: \"1e99\" is not a number"},
        {"wait -1", "t.play:1: \"-1\" seconds must not be negative"},
        {"scene camp -2", "t.play:1: \"-2\" seconds must not be negative"},
        {"tapxy 10 x", "t.play:1: \"x\" is not a number"},
        {"seed -1", "t.play:1: \"-1\" is not a whole number from 0 to 4294967295"},
        {"seed 4294967296", "t.play:1: \"4294967296\" is not a whole number from 0 to 4294967295"},
        {"seed 1.5", "t.play:1: \"1.5\" is not a whole number from 0 to 4294967295"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorOf(c.text), c.error) << c.text;
    }
}

TEST(PlayScriptTest, ABadLineAnywhereRejectsTheWholeScript) {
    PlayScript script;
    std::string error;
    // Three good lines come before the bad one, so the parser has commands at hand when it fails
    // and must still leave the script empty.
    EXPECT_FALSE(PlayScript::parse("wait 1\ntap run\nquit\nbogus\n", "t.play", script, error));
    EXPECT_EQ(error, "t.play:4: unknown command \"bogus\"");
    EXPECT_TRUE(script.commands.empty()) << "nothing of a rejected script may run";
}

TEST(PlayScriptTest, AMissingFileSaysSo) {
    PlayScript script;
    std::string error;
    EXPECT_FALSE(PlayScript::load("/nonexistent/menu.play", script, error));
    // No line number here, since the failure concerns the file and not a line in it.
    EXPECT_EQ(error, "/nonexistent/menu.play: cannot be read");
}

}  // namespace
