// docs/ARCHITECTURE.md stays true: every path it names exists, and its table of includes that
// climb back up the game's folders is exactly the set the code has.
#include <gtest/gtest.h>

#include <algorithm>   // Required for: std::find
#include <filesystem>  // Required for: walking the tree
#include <fstream>     // Required for: reading the page and the sources
#include <regex>       // Required for: includes and table rows
#include <set>         // Required for: the arrows
#include <string>      // Required for: lines
#include <vector>      // Required for: the folder order

namespace fs = std::filesystem;

namespace {

// The source tree: the test support knows where its assets are.
fs::path sourceRoot() {
    return fs::path(VEYRUN_SOURCE_ASSETS).parent_path();
}

fs::path page() {
    return sourceRoot() / "docs" / "ARCHITECTURE.md";
}

// The game's folders in the order of its subsystems: an include from an earlier folder to a
// later one climbs back up.
const std::vector<std::string>& folderOrder() {
    static const std::vector<std::string> order = {"shell", "model",      "story", "persistence",
                                                   "camp",  "activities", "menus"};
    return order;
}

int rank(const std::string& folder) {
    const auto& order = folderOrder();
    auto found = std::find(order.begin(), order.end(), folder);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

using Arrow = std::pair<std::string, std::string>;

std::set<Arrow> upwardArrowsInCode() {
    std::set<Arrow> arrows;
    const std::regex include(R"re(^\s*#include "Classes/(\w+)/)re");
    for (const std::string& folder : folderOrder()) {
        for (const auto& entry : fs::directory_iterator(sourceRoot() / "Classes" / folder)) {
            std::ifstream file(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(file, line)) {
                if (std::regex_search(line, match, include) && rank(match[1]) > rank(folder)) {
                    arrows.insert({folder, match[1]});
                }
            }
        }
    }
    return arrows;
}

std::set<Arrow> upwardArrowsOnPage() {
    std::set<Arrow> arrows;
    const std::regex row(R"(^\| (\w+) \| (\w+) \| .+\|$)");
    std::ifstream file(page());
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
        if (std::regex_match(line, match, row) && rank(match[1]) >= 0 && rank(match[2]) >= 0) {
            arrows.insert({match[1], match[2]});
        }
    }
    return arrows;
}

TEST(ArchitecturePageTest, EveryPathItNamesExists) {
    std::ifstream file(page());
    ASSERT_TRUE(file) << page();
    const std::regex path(
        R"(`((?:Classes|engine|tests|tools|desktop|web|assets|docs|bench|scripts|art)/[\w./-]*)`)");
    std::string line;
    int number = 0;
    int named = 0;
    while (std::getline(file, line)) {
        ++number;
        for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it) {
            ++named;
            EXPECT_TRUE(fs::exists(sourceRoot() / (*it)[1].str()))
                << "docs/ARCHITECTURE.md:" << number << " names " << (*it)[1] << ", which is gone";
        }
    }
    EXPECT_GT(named, 20) << "the page should point at the files it explains";
}

TEST(ArchitecturePageTest, ItsUpwardArrowsAreExactlyTheCodes) {
    const std::set<Arrow> inCode = upwardArrowsInCode();
    const std::set<Arrow> onPage = upwardArrowsOnPage();
    for (const Arrow& arrow : inCode) {
        EXPECT_TRUE(onPage.count(arrow))
            << "Classes/" << arrow.first << " includes Classes/" << arrow.second
            << ": an arrow back up the page does not list (say why it is needed, or remove it)";
    }
    for (const Arrow& arrow : onPage) {
        EXPECT_TRUE(inCode.count(arrow)) << "the page lists " << arrow.first << " -> "
                                         << arrow.second << ", which the code no longer has";
    }
}

}  // namespace
