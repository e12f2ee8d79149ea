#include "tests/support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>  // Required for: std::system
#include <sstream>  // Required for: reading the output by lines

#include "tests/support/TempDir.h"

namespace test {

GameRun runGame(const GameInvocation& invocation) {
    TempDir dir;
    const std::string out = dir.path() + "/out";
    const std::string err = dir.path() + "/err";
    std::string command = "cd '" + invocation.dataDir + "' && ";
    if (!invocation.assets.empty()) {
        command += "VEYRUN_ASSETS='" + invocation.assets + "' ";
    }
    command += "VEYRUN_DATA_DIR='" + invocation.dataDir + "' '" + VEYRUN_EXECUTABLE + "' " +
               invocation.arguments + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    GameRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Only the state command prints a line that starts with its object.
        if (line.rfind("{\"scene\"", 0) == 0) {
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
        }
    }
    return run;
}

}  // namespace test
