// A temporary folder removed with everything in it when the object goes.
//
//   test::TempDir dir;
//   std::string file = dir.path() + "/store.plist";
#pragma once

#include <string>  // Required for: std::string

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes `content` to path()/relative, creating folders on the way; returns the full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace test
