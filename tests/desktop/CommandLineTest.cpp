// The desktop shell's switches: what makes a run, and what is refused before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CommandLine.h"

using desktop::CommandLine;

namespace {

// Hands lists of switches to the command line parser in memory and checks what comes back, without
// starting a game. The helper parse() gathers the return value and the three output arguments in
// one Parsed. That gives three outcomes to tell apart: an accepted line, a refusal with a message,
// and a request for help, which is not ok either but sets help.
struct Parsed {
    bool ok = false;
    bool help = false;
    std::string message;
    CommandLine line;
};

// The program name goes in first because argument 0 is not a switch. It must be inserted before
// the pointers are taken, as inserting can move the strings. The list has no closing null pointer,
// so the parser must go by the count.
Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "veyrun");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    Parsed parsed;
    parsed.ok = CommandLine::parse(static_cast<int>(argv.size()), argv.data(), parsed.line,
                                   parsed.message, parsed.help);
    return parsed;
}

TEST(CommandLineTest, NoSwitchesOpenTheFirstSceneInAWindow) {
    Parsed parsed = parse({});
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_TRUE(parsed.line.scene.empty());
    EXPECT_TRUE(parsed.line.play.empty());
    EXPECT_TRUE(parsed.line.screenshot.empty());
}

TEST(CommandLineTest, PlayTakesItsModeAndSize) {
    Parsed parsed =
        parse({"--play", "menu.play", "--offscreen", "--size", "1080x2340", "--scene", "extras"});
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_EQ(parsed.line.play, "menu.play");
    EXPECT_TRUE(parsed.line.offscreen);
    EXPECT_FALSE(parsed.line.window);
    EXPECT_EQ(parsed.line.width, 1080);
    EXPECT_EQ(parsed.line.height, 2340);
    EXPECT_TRUE(parsed.line.sizeGiven);
    EXPECT_EQ(parsed.line.scene, "extras");
}

TEST(CommandLineTest, ScreenshotKeepsItsFramesAndDefaultSize) {
    Parsed parsed = parse({"--screenshot", "out.png", "--frames", "5"});
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_EQ(parsed.line.screenshot, "out.png");
    EXPECT_EQ(parsed.line.frames, 5);
    EXPECT_EQ(parsed.line.width, 1080);
    EXPECT_EQ(parsed.line.height, 1920);
    // Tells the default 1080x1920 from the same size asked for by hand.
    EXPECT_FALSE(parsed.line.sizeGiven);
}

TEST(CommandLineTest, RefusedSwitchesSayWhy) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The messages are fragments, found anywhere in the full text. The size cases cover a missing
    // side, a zero side, a side of 9000 and text left over after a valid size.
    const Case cases[] = {
        {{"--size", "1080"}, "--size takes WxH"},
        {{"--size", "1080x0"}, "--size takes WxH"},
        {{"--size", "9000x100"}, "--size takes WxH"},
        {{"--size", "10x10x"}, "--size takes WxH"},
        {{"--frames", "0"}, "--frames"},
        {{"--scene", "nowhere"}, "no scene named nowhere"},
        {{"--window"}, "--offscreen and --window go with --play"},
        {{"--play", "a.play", "--offscreen", "--window"}, "excludes"},
        {{"--play", "a.play", "--screenshot", "x.png"}, "--play takes its pictures with the shot"},
        {{"--scene", "extras", "--animal", "deer"}, "unknown argument --animal"},
        {{"--story"}, "--story"},
        {{"stray"}, "unknown argument stray"},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(c.arguments);
        EXPECT_FALSE(parsed.ok) << c.arguments[0];
        // A refusal must not pass for a help request, since ok is false in both.
        EXPECT_FALSE(parsed.help);
        EXPECT_NE(parsed.message.find(c.message), std::string::npos)
            << c.arguments[0] << ": " << parsed.message;
    }
}

TEST(CommandLineTest, HelpListsTheSwitchesAndTheScriptCommands) {
    Parsed parsed = parse({"--help"});
    // Help also stops the run, so a caller must look at help before treating false as an error.
    EXPECT_FALSE(parsed.ok);
    EXPECT_TRUE(parsed.help);
    for (const char* word : {"--play", "--offscreen", "--scene", "--story", "tapuntil SCENE [S]",
                             "drag X1 Y1 X2 Y2 S"}) {
        EXPECT_NE(parsed.message.find(word), std::string::npos) << word;
    }
}

}  // namespace
