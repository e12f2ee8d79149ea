// Writes property lists the way other tools do: through Python's plistlib, so the game's reader is
// checked against files it did not write itself.
//
//   test::writePlistsWithPython({{dir.path() + "/lang/base_es.plist", R"({"hello": "Hola"})"}});
#pragma once

#include <string>   // Required for: std::string
#include <utility>  // Required for: std::pair
#include <vector>   // Required for: std::vector

namespace test {

// A file path and the Python dict literal (UTF-8 source) to dump there.
using PlistFile = std::pair<std::string, std::string>;

// Dumps every dict to its path as an XML property list in one Python run, creating folders on
// the way; false when Python failed.
bool writePlistsWithPython(const std::vector<PlistFile>& files);

}  // namespace test
