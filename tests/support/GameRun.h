// The built game run once as a player would start it (veyrun with arguments, typically --play),
// with its asset and save folders pointed at a test's temporary ones, and its output read back:
// the exit status, every "state" line as JSON, and what it printed.
//
//   test::GameRun run = test::runGame({assets.root().string(), data.path(), "--play x.play"});
//   ASSERT_EQ(run.status, 0) << run.err;
#pragma once

#include <nlohmann/json.hpp>  // Required for: the state lines
#include <string>             // Required for: std::string
#include <vector>             // Required for: std::vector

namespace test {

struct GameInvocation {
    std::string assets;     // VEYRUN_ASSETS; empty keeps the built tree the game finds itself
    std::string dataDir;    // VEYRUN_DATA_DIR, and the working folder (where shots land)
    std::string arguments;  // the command line after the executable, already quoted
};

struct GameRun {
    int status = -1;  // the exit status, or -1 when the game did not exit by itself
    std::vector<nlohmann::json> states;
    std::string out;
    std::string err;
};

GameRun runGame(const GameInvocation& invocation);

}  // namespace test
