#include "tests/persistence/PlistWriter.h"

#include <cstdlib>     // Required for: std::system
#include <filesystem>  // Required for: create_directories, temp_directory_path
#include <fstream>     // Required for: std::ofstream

#include "tests/support/TempDir.h"

namespace test {

bool writePlistsWithPython(const std::vector<PlistFile>& files) {
    // The data goes into a script file of its own so that no shell quoting of it is needed; the
    // paths are Python raw strings (test folders hold no quote).
    TempDir scriptDir;
    std::string script =
        "# -*- coding: utf-8 -*-\n"
        "import plistlib\n";
    for (const auto& [path, dict] : files) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        script += "with open(r'" + path + "', 'wb') as f:\n    plistlib.dump(" + dict +
                  ", f, fmt=plistlib.FMT_XML)\n";
    }
    std::string scriptPath = scriptDir.write("write.py", script);
    std::string command = "python3 '" + scriptPath + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace test
