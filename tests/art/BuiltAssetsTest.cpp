// The built asset tree against art/inventory.txt: every name the game asks for has its picture,
// nothing is shipped that is not listed, and every atlas page is one a phone can load.
#include <gtest/gtest.h>
#include <pugixml.hpp>  // Required for: reading the pages' property lists independently

#include <dirent.h>  // Required for: opendir, readdir

#include <fstream>  // Required for: std::ifstream
#include <map>      // Required for: std::map
#include <regex>    // Required for: std::regex_match
#include <set>      // Required for: std::set
#include <sstream>  // Required for: std::istringstream

#include "tests/support/TempDir.h"

namespace {

// Subfolder paths are formed by appending "/gui" or "/fonts", and each added part supplies its own
// leading slash.
const std::string kBuilt = VEYRUN_BUILT_ASSETS;
const int kMaxPageSide = 2048;

// Names are held in sets, so the order of lines and repeated entries in the text files do not
// matter, and a folder listing can be compared with them directly.
struct Inventory {
    std::map<std::string, std::set<std::string>> byTarget;  // page, "sprites" or "fonts" -> names
    std::set<std::string> outlinedPages;                    // pages with an outlined frame
    std::set<std::string> uncompressed;  // art/uncompressed.txt: paths under gui/ with no ETC1
};

// A file that cannot be opened gives empty containers here, not an error. The callers catch it:
// SetUp() asserts on byTarget and the shipped-files test asserts on uncompressed.
Inventory readInventory() {
    Inventory inventory;
    std::ifstream in(VEYRUN_ART_INVENTORY);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Fields split on whitespace. A line with two fields leaves mark empty, and a single
        // "outlined" line is enough to put its whole page in outlinedPages.
        std::istringstream fields(line);
        std::string target, name, mark;
        fields >> target >> name >> mark;
        inventory.byTarget[target].insert(name);
        if (mark == "outlined") {
            inventory.outlinedPages.insert(target);
        }
    }
    std::ifstream kept(VEYRUN_ART_UNCOMPRESSED);
    while (std::getline(kept, line)) {
        if (!line.empty() && line[0] != '#') {
            // The whole line is the path, unsplit, so a trailing space would become part of it and
            // stop it matching in compressedBeside().
            inventory.uncompressed.insert(line);
        }
    }
    return inventory;
}

// Lists one level only and leaves subfolders out, which is why gui/ and gui/sprites/ can be
// compared separately. A folder that cannot be opened gives an empty set, so the failure shows up
// in the caller's comparison.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && entry->d_type != DT_DIR) {
                names.insert(name);
            }
        }
        closedir(dir);
    }
    return names;
}

// The size test must come first: with a tail longer than the text, the unsigned subtraction would
// wrap to a huge position and compare() would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // The width sits at byte 16 and the height at byte 20, four bytes each, so 24 bytes are the
    // least that can be read without running past the end.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0) {
        return {0, 0};
    }
    // Most significant byte first: 00 00 08 00 gives 8 << 8 = 2048. The casts matter where char is
    // signed, since a byte above 7f would otherwise extend its sign over the higher bits.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// In a property list a dict holds its keys and values as alternating siblings, so the value is the
// node right after the matching key. An absent key gives a null node, whose name and text read as
// empty, so chained lookups end in a failed expectation and not a crash.
pugi::xml_node valueOf(const pugi::xml_node& dict, const std::string& key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (k.text().get() == key) {
            return k.next_sibling();
        }
    }
    return {};
}

class BuiltAssets : public testing::Test {
protected:
    // Each test gets its own freshly read inventory, so entries that operator[] adds in one test
    // do not reach another. A fatal failure here keeps the test body from running.
    void SetUp() override {
        inventory_ = readInventory();
        ASSERT_FALSE(inventory_.byTarget.empty()) << "cannot read " << VEYRUN_ART_INVENTORY;
    }
    // A page is whatever target is left after the known others are excluded, so a new kind of
    // target must be excluded here or it will be expected to have a plist and a png.
    std::set<std::string> pages() const {
        std::set<std::string> result;
        for (const auto& [target, names] : inventory_.byTarget) {
            // Skeletons ("anims/NAME") have their own test: BuiltSkeletonsTest.cpp.
            if (target != "sprites" && target != "fonts" && target.rfind("anims/", 0) != 0) {
                result.insert(target);
            }
        }
        return result;
    }
    Inventory inventory_;
};

}  // namespace

TEST_F(BuiltAssets, InventoryHoldsThePagesAndFilesTheGameLoadsByName) {
    // The pages the menu and the loading screen load, and loose pictures every story needs.
    const std::set<std::string> requiredPages = {"menu-0",       "menu-1",  "activities-0",
                                                 "activities-1", "base-0",  "base-1",
                                                 "camps-0",      "camps-1", "camps-2"};
    // This is an exact match: when packing spills onto another page, the list above has to grow
    // with it. The sprites below are only a required subset.
    EXPECT_EQ(pages(), requiredPages);
    // If the target is missing, operator[] makes an empty set, and each name in the loop then
    // fails by itself.
    const std::set<std::string>& sprites = inventory_.byTarget["sprites"];
    for (const char* name :
         {"star.png", "snow.png", "run.png", "huntingBackground_antecessor.jpg",
          "huntingBackground_neanderthal.jpg", "whitePlains_neanderthal.png", "cave_antecessor.png",
          "river_neanderthal.png", "block_rockfall.png", "block_snowAvalanche.png",
          "block_bear.png", "block_wolfpack.png", "block_sabertooth.png", "block_enemy.png",
          "bison.png", "megaloceros.png", "turtle.png", "mammoth.png", "woollyRhino.png"}) {
        EXPECT_EQ(sprites.count(name), 1u) << name;
    }
    EXPECT_EQ(inventory_.byTarget["fonts"],
              (std::set<std::string>{"antecessor.ttf", "antecessor-text.ttf"}));
}

// The ETC1 files built beside `relative` (under gui/, NAME.png or NAME.jpg), named as they are
// in its folder: NAME.pkm, and for a PNG its alpha, exact where the outline reads it.
std::set<std::string> compressedBeside(const Inventory& inventory, const std::string& relative,
                                       bool exactAlpha) {
    // The lookup uses the path under gui/, such as "sprites/star.png", not the bare file name. No
    // companions are then expected beside the picture.
    if (inventory.uncompressed.count(relative)) {
        return {};
    }
    // Without a slash find_last_of gives npos, and adding 1 wraps it to 0, so a page name is kept
    // whole. "sprites/star.png" becomes "star.png", then the stem "star", giving star.pkm and
    // star.alpha.pkm, while a JPEG adds only the .pkm.
    const std::string file = relative.substr(relative.find_last_of('/') + 1);
    const std::string stem = file.substr(0, file.find_last_of('.'));
    std::set<std::string> files{stem + ".pkm"};
    if (endsWith(file, ".png")) {
        files.insert(stem + (exactAlpha ? ".alpha8" : ".alpha.pkm"));
    }
    return files;
}

TEST_F(BuiltAssets, EveryListedNameHasItsPictureAndNothingElseIsShipped) {
    const std::string gui = kBuilt + "/gui";
    // An empty list would make every picture expect compressed files, burying the real cause under
    // misleading mismatches.
    ASSERT_FALSE(inventory_.uncompressed.empty()) << "cannot read " << VEYRUN_ART_UNCOMPRESSED;
    // Pages: a plist and a png each, with their ETC1 files; frames exactly the listed ones.
    std::set<std::string> expectedGuiFiles;
    for (const std::string& page : pages()) {
        expectedGuiFiles.insert(page + ".plist");
        expectedGuiFiles.insert(page + ".png");
        for (const std::string& file : compressedBeside(
                 inventory_, page + ".png", inventory_.outlinedPages.count(page) != 0)) {
            expectedGuiFiles.insert(file);
        }
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((gui + "/" + page + ".plist").c_str())) << page;
        std::set<std::string> frames;
        pugi::xml_node dict = valueOf(document.child("plist").child("dict"), "frames");
        // Stepping to the next "key" sibling jumps over the value dict between two names.
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            frames.insert(key.text().get());
        }
        EXPECT_EQ(frames, inventory_.byTarget[page]) << "frames of " << page;
    }
    EXPECT_EQ(filesIn(gui), expectedGuiFiles) << "files directly in gui/";
    // A copy is extended while the loop walks the inventory's own set, so the added .pkm names are
    // not themselves taken for pictures.
    std::set<std::string> expectedSprites = inventory_.byTarget["sprites"];
    for (const std::string& name : inventory_.byTarget["sprites"]) {
        for (const std::string& file : compressedBeside(inventory_, "sprites/" + name, false)) {
            expectedSprites.insert(file);
        }
    }
    EXPECT_EQ(filesIn(gui + "/sprites"), expectedSprites) << "files in gui/sprites/";
    // Every kept-uncompressed name is one the inventory ships.
    for (const std::string& kept : inventory_.uncompressed) {
        // "sprites/" is 8 characters long, so "sprites/run.png" is looked up as "run.png". Other
        // entries are cut at the first dot: "menu-0.png" is looked up as page "menu-0".
        const bool sprite = kept.rfind("sprites/", 0) == 0;
        EXPECT_TRUE(sprite ? inventory_.byTarget["sprites"].count(kept.substr(8)) != 0
                           : pages().count(kept.substr(0, kept.find('.'))) != 0)
            << kept << " is kept uncompressed but not built";
    }

    // The listings above prove only names, so the leading bytes are checked to show that the
    // content fits the extension.
    for (const std::string& name : inventory_.byTarget["sprites"]) {
        const std::string bytes = test::readFile(gui + "/sprites/" + name);
        if (endsWith(name, ".jpg")) {
            EXPECT_EQ(bytes.compare(0, 3, "\xff\xd8\xff"), 0) << name << " is not a JPEG";
        } else {
            EXPECT_GT(pngSize(bytes).first, 0) << name << " is not a PNG";
        }
    }
    // A floor on the size, not a parse: it rules out an empty or badly truncated font.
    EXPECT_GT(test::readFile(kBuilt + "/fonts/antecessor.ttf").size(), 10000u);
    EXPECT_NE(test::readFile(kBuilt + "/fonts/antecessor-LICENSE.txt").find("Open Font License"),
              std::string::npos);
    // The plain text face and its licence travel together.
    EXPECT_GT(test::readFile(kBuilt + "/fonts/antecessor-text.ttf").size(), 10000u);
    EXPECT_NE(test::readFile(kBuilt + "/fonts/antecessor-text-LICENSE.txt").find("DejaVu"),
              std::string::npos);
}

TEST_F(BuiltAssets, EveryPageIsWellFormedAndWithinThePhoneLimit) {
    // regex_match must cover the whole string, so spaces or negative numbers fail.
    // "{{2,4},{100,50}}" yields x 2, y 4, width 100, height 50.
    const std::regex rectForm(R"(\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\})");
    const std::regex pairForm(R"(\{(\d+),(\d+)\})");
    // Offsets may be negative or end in a half: "{-3,2.5}" passes, "{2.25,0}" does not.
    const std::regex offsetForm(R"(\{(-?\d+(\.5)?),(-?\d+(\.5)?)\})");
    for (const std::string& page : pages()) {
        const std::string text = test::readFile(kBuilt + "/gui/" + page + ".plist");
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(text.c_str())) << page;
        pugi::xml_node root = document.child("plist").child("dict");
        pugi::xml_node metadata = valueOf(root, "metadata");
        ASSERT_STREQ(metadata.name(), "dict") << page;
        EXPECT_STREQ(valueOf(metadata, "textureFileName").text().get(), (page + ".png").c_str());
        EXPECT_STREQ(valueOf(metadata, "format").name(), "integer");
        EXPECT_EQ(valueOf(metadata, "format").text().as_int(), 1);
        std::smatch m;
        // The match results point into the string they came from, so it needs a named variable
        // that outlives the reads of m.
        const std::string size = valueOf(metadata, "size").text().get();
        ASSERT_TRUE(std::regex_match(size, m, pairForm)) << page << " size " << size;
        const int pageW = std::stoi(m[1]), pageH = std::stoi(m[2]);
        // The frame bounds below rely on the size the plist states, so it must first agree with
        // the picture itself.
        EXPECT_EQ(pngSize(test::readFile(kBuilt + "/gui/" + page + ".png")),
                  std::make_pair(pageW, pageH))
            << page;
        EXPECT_LE(pageW, kMaxPageSide) << page;
        EXPECT_LE(pageH, kMaxPageSide) << page;

        pugi::xml_node frames = valueOf(root, "frames");
        // Without this stop, a page lacking its frames dict would skip the loop and pass
        // unchecked.
        ASSERT_STREQ(frames.name(), "dict") << page;
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            const std::string name = key.text().get();
            pugi::xml_node frame = key.next_sibling();
            const std::string rect = valueOf(frame, "frame").text().get();
            const std::string source = valueOf(frame, "sourceSize").text().get();
            const std::string offset = valueOf(frame, "offset").text().get();
            // A property list writes a boolean as an empty element, so the answer is the element's
            // name and not its text.
            const std::string rotated = valueOf(frame, "rotated").name();
            ASSERT_TRUE(rotated == "true" || rotated == "false") << name;
            ASSERT_TRUE(std::regex_match(offset, offsetForm)) << name << " offset " << offset;
            ASSERT_TRUE(std::regex_match(source, m, pairForm)) << name << " sourceSize " << source;
            // The numbers are copied out before the next match overwrites m.
            const int sourceW = std::stoi(m[1]), sourceH = std::stoi(m[2]);
            ASSERT_TRUE(std::regex_match(rect, m, rectForm)) << name << " frame " << rect;
            const int x = std::stoi(m[1]), y = std::stoi(m[2]);
            const int w = std::stoi(m[3]), h = std::stoi(m[4]);
            EXPECT_LE(w, sourceW) << name;
            EXPECT_LE(h, sourceH) << name;
            // The rect gives the size before turning. A rotated 100 by 40 frame takes up 40 across
            // and 100 down, so at x = 10 it ends at 50. Ending exactly on the page edge is
            // allowed.
            const int storedW = rotated == "true" ? h : w, storedH = rotated == "true" ? w : h;
            EXPECT_LE(x + storedW, pageW) << name << " leaves its page";
            EXPECT_LE(y + storedH, pageH) << name << " leaves its page";
        }
    }
}
