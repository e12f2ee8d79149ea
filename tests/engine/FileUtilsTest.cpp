/*
 * Checks that file lookups stay inside an asset root, try that root before the added search paths,
 * and keep parsed property lists until a file's size or time changes. The fixture builds a
 * temporary tree for each test and points a lookup object at its assets folder, with one file
 * placed just outside as bait. Refusals show up as an empty result plus a logged line, so those
 * tests open a log capture before the call. The last test leaves the fixture and uses the shared
 * instance, whose root comes from the process environment.
 */
#include <gtest/gtest.h>

#include <fcntl.h>     // Required for: AT_FDCWD
#include <sys/stat.h>  // Required for: utimensat

#include <cstdlib>     // Required for: std::getenv
#include <filesystem>  // Required for: std::filesystem::exists

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

// An asset root of the test's own with a file outside it that no lookup may reach.
class FileUtilsTest : public testing::Test {
protected:
    FileUtilsTest() : files(root.path() + "/assets") {
        root.write("secret.txt", "outside");
        root.write("assets/readme.txt", "root copy");
        root.write("assets/lang/readme.txt", "lang copy");
        root.write("assets/lang/base_en.plist",
                   engine::writePropertyList(Value(ValueMap{{"hello", Value("Hello")}})));
        root.write("assets/audio/tap_1.mp3", "mp3");
    }

    // Sets a file's modification time, so a rewrite within one clock tick is still seen.
    static void setModified(const std::string& path, time_t seconds) {
        // The first entry is the access time and the second the modification time. A failed ASSERT
        // leaves just this helper, so the calling test would run on, marked as failed.
        timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // Must stay declared before files: members are built in declaration order, and files takes its
    // path from root.
    test::TempDir root;
    FileUtils files;
};

TEST_F(FileUtilsTest, SafeRelativePaths) {
    struct Case {
        std::string path;
        bool safe;
    };
    // A ".." component is refused wherever it stands, even in "a//../b", which would resolve
    // inside the root. Dots within a longer name, as in "a..b" or "..hidden", are ordinary
    // characters. The last path is built with an explicit length because a plain literal would end
    // at its NUL byte.
    const Case cases[] = {
        {"lang/base_en.plist", true},
        {"a", true},
        {"./a/b", true},
        {"a..b/c...", true},
        {"..hidden", true},
        {"dir/", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../secret.txt", false},
        {"lang/../../secret.txt", false},
        {"lang/..", false},
        {"a//../b", false},
        {"lang\\base.plist", false},
        {std::string("lang/base.plist\0.mp3", 21), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::isSafeRelativePath(c.path), c.safe) << c.path;
    }
}

TEST_F(FileUtilsTest, RootIsSearchedFirstThenSearchPathsInOrder) {
    files.addSearchPath("audio");
    files.addSearchPath("lang/");
    files.addSearchPath("lang");  // the same folder: not listed twice
    // The missing slash is added before the duplicate check, so "lang" becomes "lang/" and matches
    // the entry already there.
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"audio/", "lang/"}));

    // readme.txt exists both in the root and in lang/, so this fails if a search path is tried
    // before the root.
    EXPECT_EQ(files.fullPathForFilename("readme.txt"), files.getAssetRoot() + "/readme.txt");
    EXPECT_EQ(files.getStringFromFile("readme.txt"), "root copy");
    EXPECT_EQ(files.fullPathForFilename("base_en.plist"),
              files.getAssetRoot() + "/lang/base_en.plist");
    EXPECT_EQ(files.fullPathForFilename("tap_1.mp3"), files.getAssetRoot() + "/audio/tap_1.mp3");
    EXPECT_TRUE(files.isFileExist("lang/base_en.plist"));
    EXPECT_FALSE(files.isFileExist("missing.txt"));
    // A folder is no file.
    EXPECT_FALSE(files.isFileExist("lang"));
    // readText keeps a missing file apart from an empty one; getStringFromFile gives "" for both.
    EXPECT_EQ(files.readText("missing.txt"), std::nullopt);
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
}

TEST_F(FileUtilsTest, RefusedPathsAreMissingAndLoggedOnce) {
    files.addSearchPath("lang/");
    // The secret file exists, so an empty answer for the paths that lead to it comes from the
    // refusal and not from a failed search. The NUL case would find readme.txt if the name were
    // cut at the NUL.
    const std::string refused[] = {"../secret.txt", "lang/../../secret.txt",
                                   root.path() + "/secret.txt", std::string("readme.txt\0x", 12),
                                   "lang\\..\\..\\secret.txt"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        {
            // A capture of its own for each block starts the count at zero.
            engine::LogCapture capture;
            EXPECT_EQ(files.fullPathForFilename(path), "");
            EXPECT_EQ(capture.count("FileUtils::fullPathForFilename - error, refused path"), 1u);
            EXPECT_EQ(capture.lines().size(), 1u);
        }
        {
            engine::LogCapture capture;
            EXPECT_EQ(files.readText(path), std::nullopt);
            EXPECT_TRUE(files.getValueMapFromFile(path).empty());
            EXPECT_FALSE(files.isFileExist(path));
            EXPECT_EQ(capture.lines().size(), 3u);  // one line per call
        }
    }
    engine::LogCapture capture;
    files.fullPathForFilename("../x");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{
                                   "FileUtils::fullPathForFilename - error, refused path ../x"});
}

TEST_F(FileUtilsTest, LoggedPathStaysOneLine) {
    engine::LogCapture capture;
    // Printed raw, the newline in this name would let a path forge a second log entry.
    files.fullPathForFilename("../a\nFileUtils::fake line");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].find('\n'), std::string::npos);
}

TEST_F(FileUtilsTest, UnsafeSearchPathsAreRefused) {
    engine::LogCapture capture;
    files.addSearchPath("../");
    files.addSearchPath("/tmp");
    EXPECT_TRUE(files.getSearchPaths().empty());
    EXPECT_EQ(capture.count("FileUtils::addSearchPath - error, refused path"), 2u);
    // Had "../" been accepted, this plain name would have resolved to the file beside the assets
    // folder.
    EXPECT_EQ(files.fullPathForFilename("secret.txt"), "");
}

TEST_F(FileUtilsTest, ValueMapOfAPropertyList) {
    EXPECT_EQ(files.getValueMapFromFile("lang/base_en.plist"),
              (ValueMap{{"hello", Value("Hello")}}));
    // One list is cut off in the middle, the next parses but has an array at its root, and the
    // third file does not exist. Callers get an empty map for all three.
    root.write("assets/broken.plist", "<plist><dict><key>a</key>");
    root.write("assets/array.plist", engine::writePropertyList(Value(engine::ValueVector{})));
    EXPECT_TRUE(files.getValueMapFromFile("broken.plist").empty());
    EXPECT_TRUE(files.getValueMapFromFile("array.plist").empty());
    EXPECT_TRUE(files.getValueMapFromFile("missing.plist").empty());
}

TEST_F(FileUtilsTest, ChangedFileIsReadAgain) {
    std::string path = root.write("assets/d.plist",
                                  engine::writePropertyList(Value(ValueMap{{"k", Value("old")}})));
    // Fixed times make the result independent of how fast the test runs. "old" and "new" have
    // equal length, so the step from 1000 to 2000 is the sole sign of change; later "newer" adds
    // two bytes while the time stays 2000.
    setModified(path, 1000);
    EXPECT_EQ(files.getValueMapFromFile("d.plist").at("k"), Value("old"));

    // Same size, new time.
    root.write("assets/d.plist", engine::writePropertyList(Value(ValueMap{{"k", Value("new")}})));
    setModified(path, 2000);
    EXPECT_EQ(files.getValueMapFromFile("d.plist").at("k"), Value("new"));

    // Same time, new size.
    root.write("assets/d.plist", engine::writePropertyList(Value(ValueMap{{"k", Value("newer")}})));
    setModified(path, 2000);
    EXPECT_EQ(files.getValueMapFromFile("d.plist").at("k"), Value("newer"));
}

TEST_F(FileUtilsTest, UnchangedFileIsServedFromTheCache) {
    std::string path = root.write("assets/c.plist",
                                  engine::writePropertyList(Value(ValueMap{{"k", Value("one")}})));
    setModified(path, 1000);
    EXPECT_EQ(files.getValueMapFromFile("c.plist").at("k"), Value("one"));
    // Same size and time: the cache cannot tell, which shows the cache is used.
    root.write("assets/c.plist", engine::writePropertyList(Value(ValueMap{{"k", Value("two")}})));
    // The rewrite gave the file a new time, so it is set back to 1000 to match what the cache
    // remembers.
    setModified(path, 1000);
    EXPECT_EQ(files.getValueMapFromFile("c.plist").at("k"), Value("one"));
    files.purgeCache();
    EXPECT_EQ(files.getValueMapFromFile("c.plist").at("k"), Value("two"));
}

TEST_F(FileUtilsTest, WritesAValueMapThatReadsBack) {
    // Covers a number, text with a non-ASCII letter and characters that XML must escape, and a
    // nested array.
    ValueMap map{{"n", Value(3)},
                 {"s", Value("é & <x>")},
                 {"list", Value(engine::ValueVector{Value(true)})}};
    // Neither new nor folder exists yet, so the write has to create both.
    std::string path = files.getAssetRoot() + "/new/folder/out.plist";
    ASSERT_TRUE(files.writeValueMapToFile(map, path));
    EXPECT_EQ(files.getValueMapFromFile("new/folder/out.plist"), map);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFile) {
    // A regular file cannot have children, so no folder can be made at this path.
    std::string blocker = root.write("assets/file", "a file, not a folder");
    engine::LogCapture capture;
    EXPECT_FALSE(files.writeValueMapToFile({}, blocker + "/out.plist"));
    EXPECT_TRUE(capture.contains("FileUtils::writeValueMapToFile - error"));

    // A folder in the way of the temporary file: the old file stays whole.
    std::string target = root.write("assets/kept.plist", "old content");
    std::filesystem::create_directory(target + ".tmp");
    // With a file inside, the folder cannot be removed as an empty one to make room for the
    // temporary file.
    root.write("assets/kept.plist.tmp/inside", "x");
    EXPECT_FALSE(files.writeValueMapToFile({{"a", Value(1)}}, target));
    EXPECT_EQ(test::readFile(target), "old content");
}

TEST(FileUtilsInstanceTest, AssetRootComesFromTheEnvironment) {
    const char* assets = std::getenv("VEYRUN_ASSETS");
    // Stops here when the variable is unset, since building a string from a null pointer is
    // undefined.
    ASSERT_NE(assets, nullptr);
    FileUtils& files = FileUtils::getInstance();
    EXPECT_EQ(&files, &FileUtils::getInstance());
    std::string expected = assets;
    // Trailing slashes are dropped but a lone "/" stays: "/a/b//" becomes "/a/b".
    while (expected.size() > 1 && expected.back() == '/') {
        expected.pop_back();
    }
    EXPECT_EQ(files.getAssetRoot(), expected);
}

}  // namespace
