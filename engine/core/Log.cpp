#include "engine/core/Log.h"

#include <algorithm>  // Required for: std::find, std::count_if
#include <cstdarg>    // Required for: va_list
#include <cstdio>     // Required for: vsnprintf, fputs
#include <mutex>      // Required for: image loading logs from its worker thread

namespace engine {

namespace {
// Open captures, innermost last. The engine logs from the main thread only.
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> open;
    return open;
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
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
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

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& open = captures();
    open.erase(std::find(open.begin(), open.end(), this));
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

size_t LogCapture::count(std::string_view fragment) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace engine
