/*
 * Re-executes the running binary with a gtest filter, waits for that process and returns its exit
 * code, or -1 for every other end.
 */
#include "tests/persistence/ChildProcess.h"

#include <sys/wait.h>  // Required for: waitpid
#include <unistd.h>    // Required for: fork, execv, readlink, _exit

#include <cstdlib>  // Required for: setenv

namespace test {

int runTestInFreshProcess(const std::string& testName, const EnvVars& env) {
    char self[4096];
    // readlink writes no terminator, so one byte stays free for it.
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0) {
        return -1;
    }
    self[length] = '\0';
    std::string filter = "--gtest_filter=" + testName;
    pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        for (const auto& [name, value] : env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        char* argv[] = {self, filter.data(), nullptr};
        execv(self, argv);
        // Runs only if execv fails; 127 then reaches the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace test
