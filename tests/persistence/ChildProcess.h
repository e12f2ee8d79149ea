// Runs one test of this executable in a fresh process, so that nothing the parent holds in
// memory (singletons, the store's values) can leak into what the child reads from disk.
//
//   int status = test::runTestInFreshProcess("SaveChild.LoadAndDump", {{"SAVE_OUT", path}});
#pragma once

#include <string>   // Required for: std::string
#include <utility>  // Required for: std::pair
#include <vector>   // Required for: std::vector

namespace test {

using EnvVars = std::vector<std::pair<std::string, std::string>>;

// Executes this test binary with only the test `testName` selected and `env` added to its
// environment; returns its exit code, or -1 when it did not exit normally.
int runTestInFreshProcess(const std::string& testName, const EnvVars& env);

}  // namespace test
