// The built game run on play scripts, as a person or CI runs it: exit status, what it prints,
// and leaving on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Starts the built executable as a separate process and judges it by exit status, output and saved
// data. The helper veyrun() goes through the shell and serves runs that end by themselves. Runs on
// endless scripts are forked directly, with their standard output on a pipe, because the test
// needs the process id to send a signal and a first line to know when. Expected statuses are 0 for
// a passed script, 1 for a failed one, 2 for wrong switches and 143 after SIGTERM.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs veyrun with the arguments (already quoted for the shell).
Finished veyrun(const std::string& arguments) {
    test::TempDir dir;
    const std::string out = dir.path() + "/out";
    const std::string err = dir.path() + "/err";
    // The two streams go to separate files so that a test can judge each on its own. The arguments
    // are pasted in as they are, which is why callers put quotes round script paths.
    const std::string command =
        std::string("'") + VEYRUN_EXECUTABLE + "' " + arguments + " >" + out + " 2>" + err;
    int raw = std::system(command.c_str());
    Finished run;
    // std::system returns a wait status that has to be unpacked first. The -1 for any other ending
    // cannot be mistaken for an exit status, which lies between 0 and 255.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = test::readFile(out);
    run.err = test::readFile(err);
    return run;
}

std::string script(const std::string& name) {
    return std::string(VEYRUN_DESKTOP_TEST_SCRIPTS) + "/" + name;
}

TEST(PlayerProcessTest, TheExampleScriptPassesAndPrintsTheState) {
    Finished run =
        veyrun("--scene extras --play '" + std::string(VEYRUN_EXAMPLE_SCRIPTS) + "/extras.play'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"scene\":\"extras\",\"story\":", 0), 0u) << run.out;
}

TEST(PlayerProcessTest, AFailingScriptPrintsItsLineTheSceneAndTheTree) {
    Finished run = veyrun("--scene extras --play '" + script("failing.play") + "'");
    EXPECT_EQ(run.status, 1);
    // The scene and the node tree follow the error, so only the first line can be compared as a
    // whole.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first, script("failing.play") + ":5: expect: no shown node \"menu\"") << run.err;
    EXPECT_NE(run.err.find("\nrunning scene: \"extras\"\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\nScene \"extras\" at (540,960)\n"), std::string::npos) << run.err;
    // The two leading spaces are the depth in the tree: the page view is a child of the scene.
    EXPECT_NE(run.err.find("  PageView \"pages\" at (540,1300)\n"), std::string::npos) << run.err;
}

TEST(PlayerProcessTest, ABadScriptFailsBeforeTheGameStarts) {
    test::TempDir dir;
    const std::string bad = dir.write("bad.play", "scene extras\nwait 1\nteleport 3 4\n");
    Finished run = veyrun("--scene extras --play '" + bad + "'");
    EXPECT_EQ(run.status, 1);
    // The error must be all there is on the error stream, even though the first two script lines
    // are good.
    EXPECT_EQ(run.err, bad + ":3: unknown command \"teleport\"\n");
}

TEST(PlayerProcessTest, HeadlessRunsTakeNoPictures) {
    test::TempDir dir;
    const std::string shot = dir.write("shot.play", "wait 0.1\nshot " + dir.path() + "/x.png\n");
    Finished run = veyrun("--scene extras --play '" + shot + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(":2: shot: no picture in a headless run: play with --offscreen"),
              std::string::npos)
        << run.err;
}

TEST(PlayerProcessTest, BadSwitchesAreUsageErrors) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--scene nowhere", "no scene named nowhere"},
        {"--size 10by10", "--size takes WxH"},
        {"--offscreen", "--offscreen and --window go with --play"},
        {"--play a.play --offscreen --window", "excludes"},
        {"--bogus", "unknown argument --bogus"},
        {"--scene extras --animal deer", "unknown argument --animal"},
    };
    for (const Case& c : cases) {
        Finished run = veyrun(c.arguments);
        // Status 2 keeps a wrong call apart from a script that ran and failed with 1.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

TEST(PlayerProcessTest, AGameSceneOpensWithItsStoryAndOptions) {
    Finished run = veyrun("--scene gather --story antecessor1 --inventory wood:7,flake:3 --play '" +
                          script("gather-state.play") + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("{\"scene\":\"gather\",\"story\":\"antecessor1\",", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\"wood\":7"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"flake\":3"), std::string::npos) << run.out;
}

// Starts veyrun with `arguments`, waits for its first line on stdout (the game runs by then),
// sends SIGTERM and returns how it ended.
int terminateAfterFirstLine(std::vector<std::string> arguments, const std::string& dataDir,
                            std::string& line) {
    int output[2];
    if (pipe(output) != 0) {
        return -1;
    }
    pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        // Makes the pipe the child's standard output. Both original ends can then be closed, as
        // the copy stays open across the exec.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        // Set in the child only, so the game saves into the test's directory and the environment
        // of the test process stays as it was.
        setenv("VEYRUN_DATA_DIR", dataDir.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(VEYRUN_EXECUTABLE)};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(VEYRUN_EXECUTABLE, argv.data());
        // Reached only if the exec failed. _exit leaves at once, without running the exit handlers
        // copied from the test process, and 127 cannot pass for the expected 143.
        _exit(127);
    }
    // While the parent holds a write end, the read below would never see the end of the stream and
    // would hang if the game quit without printing a line.
    close(output[1]);
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(output[0]);
    kill(child, SIGTERM);
    int status = 0;
    // Also collects the ended child, so that it does not stay behind as a zombie.
    if (waitpid(child, &status, 0) != child) {
        return -1;
    }
    // This is the raw wait status: callers must test it with WIFEXITED before they read an exit
    // code from it.
    return status;
}

TEST(PlayerProcessTest, SigtermSavesTheGameAndLeaves) {
    test::TempDir data;
    std::string line;
    int status =
        terminateAfterFirstLine({"--scene", "gather", "--story", "antecessor1", "--inventory",
                                 "wood:7", "--play", script("gather-endless.play")},
                                data.path(), line);
    EXPECT_EQ(line.rfind("{\"scene\":\"gather\"", 0), 0u) << line;
    ASSERT_TRUE(WIFEXITED(status)) << "left through its own exit, not killed by the signal";
    // 143 is 128 + 15, the number of SIGTERM, which is how shells report that signal.
    EXPECT_EQ(WEXITSTATUS(status), 143);
    // Only the background path writes the inventory: the stocked wood is in the store.
    const std::string store = test::readFile(data.path() + "/store.plist");
    const size_t key = store.find("antecessor1_inventory_wood");
    ASSERT_NE(key, std::string::npos) << store;
    // The search starts at the key, so a 7 earlier in the file does not count.
    EXPECT_NE(store.find("7", key), std::string::npos);
}

TEST(PlayerProcessTest, SigtermLeavesAReviewSceneToo) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        const std::string path = script("endless.play");
        // The list is variadic, so the closing null needs the cast to be passed as a pointer.
        execl(VEYRUN_EXECUTABLE, VEYRUN_EXECUTABLE, "--scene", "extras", "--play", path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // As above, the parent's write end must go, or a game that ends early would leave the loop
    // waiting.
    close(output[1]);
    // The state line comes once the game runs, so the handler is in place.
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(output[0]);
    EXPECT_EQ(line.rfind("{\"scene\":\"extras\"", 0), 0u) << line;
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "left through its own exit, not killed by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 143);
}

}  // namespace
