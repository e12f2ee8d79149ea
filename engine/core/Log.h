// One log line per call, printf-style, to stderr and to any capture a test has open.
//
//   engine::log("Group::canUnblock - error, checking unblock for camp %s without block", id);
//
//   engine::LogCapture capture;          // in a test
//   ...;
//   EXPECT_TRUE(capture.contains("Group::canUnblock - error"));
#pragma once

#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

namespace engine {

// Writes one line; a trailing newline is added, never doubled.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While alive, collects every logged line (captures nest; each sees the lines logged in its life).
// Also silences stderr when constructed with `quiet`. Any thread may log while a capture opens,
// closes or is read.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: a worker thread may be adding a line.
    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    friend void log(const char* format, ...);
    std::vector<std::string> lines_;
    bool quiet_;
};

}  // namespace engine
