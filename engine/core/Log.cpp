#include "engine/core/Log.h"

#include "engine/core/Assert.h"

#include <algorithm>  // Required for: std::find, std::count_if
#include <cstdarg>    // Required for: va_list
#include <cstdio>     // Required for: vsnprintf, fputs
#include <cstdlib>    // Required for: std::abort
#include <mutex>      // Required for: image loading logs from its worker thread

namespace engine {

namespace {
// Open captures, innermost last. The texture loader logs from its worker thread while tests
// open and close captures on the main thread, so every touch of the list or of a capture's lines
// takes this lock.
// Never destroyed, like the singletons (see Director.h): exit handlers and the loader's thread
// may log after static destruction has begun.
std::vector<LogCapture*>& captures() {
    static auto* open = new std::vector<LogCapture*>();
    return *open;
}

std::mutex& captureMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}
}  // namespace

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof small) {
        line.assign(small, static_cast<size_t>(needed));
    } else {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    std::lock_guard<std::mutex> lock(captureMutex());
    bool quiet = false;
    for (LogCapture* capture : captures()) {
        capture->lines_.push_back(line);
        quiet = quiet || capture->quiet_;
    }
    if (!quiet) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
}

void failAssertion(const char* file, int line, const char* condition, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("%s", message);
    // Straight to stderr too: a quiet capture must not hide why the program stopped.
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n%s\n", file, line, condition, message);
    std::abort();
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    std::lock_guard<std::mutex> lock(captureMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(captureMutex());
    auto& open = captures();
    open.erase(std::find(open.begin(), open.end(), this));
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(captureMutex());
    return lines_;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(captureMutex());
    lines_.clear();
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard<std::mutex> lock(captureMutex());
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace engine
