// What a platform the tests also run on cannot do. A test that needs it skips there, at the top
// of its body (or its fixture's SetUp), and says why, rather than failing or being left out of
// the build: under WebAssembly (the tests run as JavaScript under node) there is no second
// process, no thread in this build, and no sound device.
//
//   TEST_F(StoreTest, AKillLeavesTheFileWhole) {
//       VEYRUN_SKIP_WITHOUT_PROCESSES();
//       pid_t child = fork();
#pragma once

#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define VEYRUN_SKIP_WITHOUT_PROCESSES() \
    GTEST_SKIP() << "WebAssembly has no fork(): this test needs a second process"
#define VEYRUN_SKIP_WITHOUT_THREADS() \
    GTEST_SKIP() << "the WebAssembly build has no threads: std::thread cannot start one"
#define VEYRUN_SKIP_WITHOUT_AUDIO_DEVICE()                                                     \
    GTEST_SKIP() << "no sound device under node: SDL's dummy driver mixes on a thread, which " \
                    "the WebAssembly build has not, and Web Audio needs a browser"
#else
#define VEYRUN_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define VEYRUN_SKIP_WITHOUT_THREADS() static_cast<void>(0)
#define VEYRUN_SKIP_WITHOUT_AUDIO_DEVICE() static_cast<void>(0)
#endif
