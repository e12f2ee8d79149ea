/*
 * Creates a uniquely named folder, deletes it on destruction, and writes and reads whole files in
 * binary mode, so bytes come back unchanged.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>     // Required for: mkdtemp
#include <filesystem>  // Required for: remove_all, create_directories
#include <fstream>     // Required for: std::ofstream
#include <sstream>     // Required for: std::stringstream

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veyrun-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the buffer must be writable and afterwards holds the
    // real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, which would end the
    // program from a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << content;
    return full.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace test
