// Log capture while another thread logs: the texture loader reports unreadable files from its
// worker while the main thread opens, reads and closes captures.
#include <gtest/gtest.h>

#include <atomic>  // Required for: std::atomic
#include <thread>  // Required for: std::thread

#include "engine/core/Log.h"
#include "tests/support/PlatformSkips.h"

namespace {

TEST(LogCaptureTest, CapturesOpenAndCloseWhileAWorkerLogs) {
    VEYRUN_SKIP_WITHOUT_THREADS();
    engine::LogCapture outer;
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker([&] {
        while (!stop && written < 200000) {
            engine::log("LogCaptureTest::worker - error, line %d", written.load());
            ++written;
        }
    });
    // Each capture the main thread opens must see whole lines only, and closing one while the
    // worker walks the open list must not disturb the others.
    size_t seen = 0;
    for (int i = 0; i < 2000; ++i) {
        engine::LogCapture inner;
        engine::log("LogCaptureTest::main - error, round %d", i);
        for (const std::string& line : inner.lines()) {
            ASSERT_EQ(line.rfind("LogCaptureTest::", 0), 0u) << line;
        }
        seen += inner.count("LogCaptureTest::main");
    }
    stop = true;
    worker.join();
    EXPECT_EQ(seen, 2000u);
    EXPECT_EQ(outer.count("LogCaptureTest::main"), 2000u);
    EXPECT_EQ(outer.count("LogCaptureTest::worker"), static_cast<size_t>(written.load()));
}

}  // namespace
