// The game itself, played by scripts on the fixture story (data/): two migrations to the game
// over, the ending and the menu; and the same run killed on the migration screen, the game over
// and the ending, then started again, losing nothing.
#include <gtest/gtest.h>

#include <fcntl.h>     // Required for: the pipe's flags
#include <poll.h>      // Required for: reading the game's output with a deadline
#include <signal.h>    // Required for: kill, SIGKILL
#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, execv, pipe

#include <chrono>  // Required for: the deadline
#include <string>  // Required for: std::string
#include <vector>  // Required for: arguments, lines

#include "engine/core/KeyValueStore.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kScripts = LEAVING_SCRIPTS;

struct GameRun {
    int exitCode = -1;  // -1 when killed or not ended normally
    std::vector<std::string> stateLines;
    std::string output;
};

// Runs the game on a play script with the fixture assets and `dataDir`. With `killAtState`, the
// game is killed (SIGKILL) as soon as it prints its first state line.
GameRun play(const std::string& script, const std::string& dataDir, bool killAtState,
             const std::vector<std::string>& extra = {}) {
    GameRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return run;
    }
    std::vector<std::string> args = {VEYRUN_EXECUTABLE};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("--play");
    args.push_back(kScripts + "/" + script);
    pid_t child = fork();
    if (child == 0) {
        setenv("VEYRUN_ASSETS", LEAVING_ASSETS, 1);
        setenv("VEYRUN_DATA_DIR", dataDir.c_str(), 1);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    std::string pending;
    bool killed = false;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 500) <= 0) {
            continue;
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
        if (n <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<size_t>(n));
        pending.append(buffer, static_cast<size_t>(n));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("{\"scene\"", 0) == 0) {
                run.stateLines.push_back(line);
                if (killAtState && !killed) {
                    kill(child, SIGKILL);
                    killed = true;
                }
            }
        }
    }
    if (!killed && std::chrono::steady_clock::now() >= deadline) {
        kill(child, SIGKILL);
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    size_t end = line.find_first_of(",}", at + key.size());
    return line.substr(at + key.size(), end - at - key.size());
}

class ScriptedRunTest : public ::testing::Test {
protected:
    test::TempDir dir_;
    std::string storeFile() const { return dir_.path() + "/store.plist"; }
};

TEST_F(ScriptedRunTest, TwoMigrationsToTheGameOverTheEndingAndTheMenu) {
    const GameRun run = play("twoMigrations.play", dir_.path(), false,
                             {"--scene", "migration", "--story", "antecessor1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.stateLines.size(), 5u) << run.output;
    // The journey of the entry, then one migration per famished camp with a column.
    EXPECT_EQ(field(run.stateLines[0], "migrations"), "1");
    EXPECT_EQ(field(run.stateLines[2], "migrations"), "2");
    EXPECT_EQ(field(run.stateLines[3], "scene"), "\"gameOver\"");
    EXPECT_EQ(field(run.stateLines[3], "grade"), "\"B\"");
    EXPECT_EQ(field(run.stateLines[4], "scene"), "\"mainMenu\"");
    engine::KeyValueStore store(storeFile());
    EXPECT_EQ(store.getString("antecessor1_score", ""), "B");
    EXPECT_EQ(store.getString("lastStoryFinished", ""), "noLastStoryFinished")
        << "the menu showed the grade and cleared the marker";
    EXPECT_EQ(store.getString("currentStory", "x"), "");
    EXPECT_EQ(store.getInteger("progress", 0), 1);
}

TEST_F(ScriptedRunTest, KilledOnTheMigrationScreenContinuesInTheNewCamp) {
    const GameRun killed = play("killOnMigration.play", dir_.path(), true,
                                {"--scene", "migration", "--story", "antecessor1"});
    ASSERT_EQ(killed.stateLines.size(), 1u) << killed.output;
    ASSERT_EQ(field(killed.stateLines[0], "scene"), "\"migration\"");
    const std::string bones = field(killed.stateLines[0], "resources");
    {
        engine::KeyValueStore store(storeFile());
        EXPECT_EQ(store.getInteger("antecessor1_numLayers", 0), 4) << "the stay's layer";
        EXPECT_NE(store.getInteger("antecessor1_stats_1_actionsTaken", -1), -1)
            << "the new stay's record";
    }
    const GameRun again = play("continueAfterKill.play", dir_.path(), false);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    ASSERT_EQ(again.stateLines.size(), 1u) << again.output;
    const std::string& state = again.stateLines[0];
    EXPECT_EQ(field(state, "scene"), "\"camp\"");
    EXPECT_EQ(field(state, "migrations"), field(killed.stateLines[0], "migrations"));
    EXPECT_EQ(field(state, "food"), field(killed.stateLines[0], "food"));
    EXPECT_NE(state.find("\"bone\":8"), std::string::npos) << state;
    engine::KeyValueStore store(storeFile());
    EXPECT_EQ(store.getInteger("antecessor1_numLayers", 0), 4) << "no layer drawn twice";
}

TEST_F(ScriptedRunTest, KilledOnTheGameOverOrTheEndingKeepsTheGrade) {
    for (const char* script : {"killOnGameOver.play", "killOnFinish.play"}) {
        test::TempDir data;
        const GameRun killed =
            play(script, data.path(), true, {"--scene", "migration", "--story", "antecessor1"});
        ASSERT_EQ(killed.stateLines.size(), 1u) << script << killed.output;
        EXPECT_EQ(field(killed.stateLines[0], "grade"), "\"B\"") << script;
        const GameRun again = play("menuAfterKill.play", data.path(), false);
        ASSERT_EQ(again.exitCode, 0) << script << again.output;
        engine::KeyValueStore store(data.path() + "/store.plist");
        EXPECT_EQ(store.getString("antecessor1_score", ""), "B") << script;
        EXPECT_EQ(store.getString("currentStory", "x"), "") << script;
        EXPECT_EQ(store.getInteger("progress", 0), 1) << script;
    }
}

}  // namespace
