// The store's defences around its write path: the checksum that tells changed content, the
// previous generation it falls back to, the one-writer lock and a file-size limit.
#include <gtest/gtest.h>

#include <signal.h>        // Required for: SIGXFSZ
#include <sys/resource.h>  // Required for: setrlimit, RLIMIT_FSIZE
#include <sys/wait.h>      // Required for: waitpid
#include <unistd.h>        // Required for: fork, _exit, pipe

#include <filesystem>  // Required for: exists, directory_iterator
#include <string>      // Required for: std::string

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "tests/support/PlatformSkips.h"
#include "tests/support/TempDir.h"

namespace {

using engine::KeyValueStore;
using engine::Value;
using engine::ValueMap;
using Recovery = engine::KeyValueStore::Recovery;

int filesMovedAside(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename().string().rfind("store.plist.corrupt-", 0) == 0 ? 1 : 0;
    }
    return count;
}

// Replaces the first `from` in the file with `to`, which keeps the file a valid property list.
void editFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = test::readFile(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    test::TempDir scratch;
    std::filesystem::copy_file(scratch.write("edited", text), path,
                               std::filesystem::copy_options::overwrite_existing);
}

class StoreGenerationsTest : public testing::Test {
protected:
    std::string path() const { return dir.path() + "/store.plist"; }
    // Two flushes: food 10 in the first generation, food 12 and a name in the second.
    void writeTwoGenerations() {
        KeyValueStore store(path());
        store.setInteger("food", 10);
        ASSERT_TRUE(store.flush());
        store.setInteger("food", 12);
        store.setString("camp", "river");
        ASSERT_TRUE(store.flush());
    }
    test::TempDir dir;
};

TEST_F(StoreGenerationsTest, EveryFlushKeepsTheFileItReplaces) {
    writeTwoGenerations();
    KeyValueStore previous(path() + ".previous");
    EXPECT_EQ(previous.getInteger("food"), 10);
    EXPECT_FALSE(previous.hasKey("camp"));
    KeyValueStore current(path());
    EXPECT_EQ(current.getInteger("food"), 12);
    EXPECT_EQ(current.getRecovery(), Recovery::None);
}

TEST_F(StoreGenerationsTest, ChangedValueIsDamageAndThePreviousGenerationIsRead) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
    };
    // One changed byte of each kind of value, of a key, and of the checksum line itself.
    const Case cases[] = {
        {"integer digit", "<integer>12</integer>", "<integer>19</integer>"},
        {"text letter", "<string>river</string>", "<string>rivet</string>"},
        {"key letter", "<key>camp</key>", "<key>cemp</key>"},
        {"boolean", "<true/>", "<fals/>"},
        {"real digit", "<real>0.5</real>", "<real>0.7</real>"},
        {"checksum digit", "fnv1a64 ", "fnv1a64 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir folder;
        const std::string file = folder.path() + "/store.plist";
        {
            KeyValueStore store(file);
            store.setInteger("food", 10);
            ASSERT_TRUE(store.flush());
            store.setInteger("food", 12);
            store.setString("camp", "river");
            store.setBool("sound", true);
            store.setFloat("volume", 0.5f);
            ASSERT_TRUE(store.flush());
        }
        editFile(file, c.from, c.to);
        engine::LogCapture capture;
        KeyValueStore store(file);
        EXPECT_EQ(store.getRecovery(), Recovery::FromPrevious);
        EXPECT_EQ(store.getInteger("food"), 10);
        EXPECT_FALSE(store.hasKey("camp"));
        EXPECT_EQ(filesMovedAside(folder.path()), 1);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("starting from its previous generation"));

        // The recovered values are written back as the store at the next flush.
        EXPECT_TRUE(store.hasUnflushedWrites());
        ASSERT_TRUE(store.flush());
        KeyValueStore again(file);
        EXPECT_EQ(again.getRecovery(), Recovery::None);
        EXPECT_EQ(again.getInteger("food"), 10);
    }
}

TEST_F(StoreGenerationsTest, DamageWithoutAWholePreviousGenerationStartsEmptyAndSaysSo) {
    writeTwoGenerations();
    dir.write("store.plist.previous", "torn");
    editFile(path(), "<integer>12</integer>", "<integer>13</integer>");
    engine::LogCapture capture;
    KeyValueStore store(path());
    EXPECT_EQ(store.getRecovery(), Recovery::StartedEmpty);
    EXPECT_FALSE(store.hasKey("food"));
    EXPECT_TRUE(capture.contains("starting empty"));
    // A damaged file is never kept as the generation to fall back to.
    store.setInteger("food", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(test::readFile(path() + ".previous"), "torn");
}

TEST_F(StoreGenerationsTest, MissingStoreBesideAPreviousGenerationReadsIt) {
    // A launch that moved a damaged store aside and was killed before it wrote again.
    writeTwoGenerations();
    std::filesystem::remove(path());
    KeyValueStore store(path());
    EXPECT_EQ(store.getRecovery(), Recovery::FromPrevious);
    EXPECT_EQ(store.getInteger("food"), 10);
}

TEST_F(StoreGenerationsTest, StoreWrittenWithoutAChecksumStillLoads) {
    // The file as builds before the checksum wrote it, edited by hand or not.
    dir.write("store.plist", engine::writePropertyList(Value(
                                 ValueMap{{"progress", Value(2)}, {"language", Value("es")}})));
    engine::LogCapture capture;
    KeyValueStore store(path());
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(store.getRecovery(), Recovery::None);
    EXPECT_EQ(store.getInteger("progress"), 2);
    store.setInteger("progress", 3);
    ASSERT_TRUE(store.flush());
    // The new file carries its checksum and is still a plain property list for any reader.
    const std::string written = test::readFile(path());
    EXPECT_NE(written.find("<!-- checksum fnv1a64 "), std::string::npos);
    std::optional<Value> root = engine::parsePropertyList(written);
    ASSERT_TRUE(root && root->getType() == Value::Type::Map);
    EXPECT_EQ(root->asValueMap().at("progress").asInt(), 3);
    // And the old file is the previous generation.
    EXPECT_EQ(KeyValueStore(path() + ".previous").getInteger("progress"), 2);
}

TEST_F(StoreGenerationsTest, ChecksumLineRoundTrip) {
    const std::string text = engine::writePropertyList(Value(ValueMap{{"a", Value(1)}}));
    const std::string checked = KeyValueStore::withChecksum(text);
    EXPECT_EQ(KeyValueStore::readChecked(checked), text);
    EXPECT_EQ(KeyValueStore::readChecked(text), text);  // no line: read as it is
    std::string torn = checked.substr(0, checked.size() - 6);
    EXPECT_EQ(KeyValueStore::readChecked(torn), std::nullopt);
    std::string changed = checked;
    changed[changed.find("<integer>1") + 9] = '2';
    EXPECT_EQ(KeyValueStore::readChecked(changed), std::nullopt);
}

// Runs `body` in a child process and gives its exit status (-signal when a signal ended it).
template <typename Body>
int inChild(Body body) {
    pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(StoreGenerationsTest, SecondWriterOnTheFolderReadsButNeverWrites) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    writeTwoGenerations();
    const std::string before = test::readFile(path());
    {
        KeyValueStore first(path(), KeyValueStore::Lock::Exclusive);
        EXPECT_FALSE(first.isWriterElsewhere());
        const int second = inChild([this] {
            engine::LogCapture capture;
            KeyValueStore store(path(), KeyValueStore::Lock::Exclusive);
            if (!store.isWriterElsewhere() || store.getInteger("food") != 12) {
                return 1;
            }
            store.setInteger("food", 99);
            if (store.flush() || store.flush()) {
                return 2;
            }
            // Said once when opening and once at the first refused flush.
            return capture.lines().size() == 2 ? 0 : 3;
        });
        EXPECT_EQ(second, 0);
        EXPECT_EQ(test::readFile(path()), before);
        first.setInteger("food", 13);
        EXPECT_TRUE(first.flush());
    }
    // Once the first is gone, the next one writes.
    EXPECT_EQ(inChild([this] {
                  KeyValueStore store(path(), KeyValueStore::Lock::Exclusive);
                  store.setInteger("food", 14);
                  return !store.isWriterElsewhere() && store.flush() ? 0 : 1;
              }),
              0);
    EXPECT_EQ(KeyValueStore(path()).getInteger("food"), 14);
}

TEST_F(StoreGenerationsTest, LockTakenLaterReadsWhatAnotherWriterLeft) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    writeTwoGenerations();
    KeyValueStore late(path());  // opened before the other process wrote
    EXPECT_EQ(inChild([this] {
                  KeyValueStore store(path(), KeyValueStore::Lock::Exclusive);
                  store.setInteger("food", 30);
                  return store.flush() ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(late.lockForWriting());
    EXPECT_EQ(late.getInteger("food"), 30);
}

TEST_F(StoreGenerationsTest, FileSizeLimitFailsTheFlushInsteadOfEndingTheProcess) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    writeTwoGenerations();
    const std::string before = test::readFile(path());
    const int status = inChild([this] {
        rlimit limit{};
        limit.rlim_cur = 2048;
        limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture capture;
        KeyValueStore store(path());
        store.setString("payload", std::string(64 * 1024, 'x'));
        if (store.flush()) {
            return 1;
        }
        if (!store.hasUnflushedWrites() || !capture.contains("KeyValueStore::flush - error")) {
            return 2;
        }
        return 0;
    });
    ASSERT_NE(status, -SIGXFSZ) << "the file-size signal ended the process";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::readFile(path()), before);
}

TEST_F(StoreGenerationsTest, FailedWritesKeepBothGenerationsAndLeaveNoStrayName) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    writeTwoGenerations();
    const int status = inChild([this] {
        rlimit limit{};
        limit.rlim_cur = 2048;
        limit.rlim_max = RLIM_INFINITY;
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture capture;
        KeyValueStore store(path());
        store.setString("payload", std::string(64 * 1024, 'x'));
        // As a full disk answers every save of a streak.
        return store.flush() || store.flush() || store.flush() ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(KeyValueStore(path()).getInteger("food"), 12);
    EXPECT_EQ(KeyValueStore(path() + ".previous").getInteger("food"), 10)
        << "a write that never happened replaced the previous generation";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "store.plist" || name == "store.plist.previous") << name;
    }
}

TEST_F(StoreGenerationsTest, FlushesOfTheSameFileTwiceLeaveOnlyTheTwoNames) {
    // The previous generation already names the file being replaced when nothing changed on
    // disk in between (a store opened twice on one file writes after the other).
    writeTwoGenerations();
    {
        KeyValueStore first(path());
        first.setInteger("food", 13);
        ASSERT_TRUE(first.flush());
        first.setInteger("food", 14);
        ASSERT_TRUE(first.flush());
    }
    int names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++names;
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
    EXPECT_EQ(names, 2);
    EXPECT_EQ(KeyValueStore(path() + ".previous").getInteger("food"), 13);
}

}  // namespace
