/*
 * Checks a store that holds typed values in memory and writes them to a property list on flush.
 * Tests mostly write through one store and then read the file through a second store or the
 * parser, so that values in memory cannot hide a bad write. A file that does not parse to a map is
 * moved aside under a new name, while one that cannot be read or moved stays in place and makes
 * flush fail. Two tests fork a child, one killed during its flushes and one exiting normally, and
 * the parent judges what reached the disk. The flush listener, the environment and the descriptor
 * limit belong to the whole process, so changes to them reach beyond a single test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>         // Required for: open, O_RDONLY
#include <signal.h>        // Required for: kill, SIGKILL
#include <sys/resource.h>  // Required for: getrlimit, setrlimit
#include <sys/wait.h>      // Required for: waitpid
#include <unistd.h>        // Required for: fork, _exit, usleep, close

#include <algorithm>   // Required for: std::sort
#include <cstdlib>     // Required for: setenv, unsetenv, std::system
#include <ctime>       // Required for: std::time, localtime_r, std::strftime
#include <filesystem>  // Required for: directory_iterator
#include <random>      // Required for: std::mt19937

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "tests/support/PlatformSkips.h"
#include "tests/support/TempDir.h"

namespace {

using engine::KeyValueStore;
using engine::Value;
using engine::ValueMap;

// The files beside the store whose names start with "store.plist.corrupt-".
std::vector<std::string> movedAside(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match just at the start, which makes this a
        // prefix test.
        if (name.rfind("store.plist.corrupt-", 0) == 0) {
            names.push_back(name);
        }
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the name a store moved aside in that second takes when the name is free. It uses local
// time, as the store must for the collision test below to work. The stamp needs 16 bytes: eight
// digits, a dash, six digits and the terminator.
std::string corruptName(time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string("store.plist.corrupt-") + text;
}

class KeyValueStoreTest : public testing::Test {
protected:
    std::string path() const { return dir.path() + "/store.plist"; }
    test::TempDir dir;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypesOnDisk) {
    {
        KeyValueStore store(path());
        store.setInteger("progress", -7);
        store.setFloat("volume", 0.1f);
        store.setString("language", "es");
        store.setString("number text", "12");
        store.setBool("sound", false);
        ASSERT_TRUE(store.flush());
    }
    // Parsed without a store, so this sees the types in the file itself and not a getter's
    // conversion. "12" has to come back as a string although it looks like a number.
    std::optional<Value> root = engine::parsePropertyList(test::readFile(path()));
    ASSERT_TRUE(root.has_value());
    const ValueMap& map = root->asValueMap();
    EXPECT_EQ(map.at("progress"), Value(-7));
    EXPECT_EQ(map.at("volume").getType(), Value::Type::Real);
    EXPECT_EQ(map.at("language"), Value("es"));
    EXPECT_EQ(map.at("number text"), Value("12"));
    EXPECT_EQ(map.at("sound"), Value(false));

    KeyValueStore reopened(path());
    EXPECT_EQ(reopened.getInteger("progress"), -7);
    EXPECT_EQ(reopened.getFloat("volume"), 0.1f);  // exactly the float that went in
    EXPECT_EQ(reopened.getString("language"), "es");
    // The default is true, so a false result can come just from the stored value.
    EXPECT_FALSE(reopened.getBool("sound", true));
}

TEST_F(KeyValueStoreTest, DefaultsForAbsentAndUnconvertibleValues) {
    // Written straight to the file, so the store meets types its caller did not expect. Text of
    // digits converts ("12" gives 12), a real loses its fraction (2.75 gives 2) and true gives 1.
    // "noEvent" and the list cannot become a number, so the caller's default is returned.
    ValueMap map{{"text", Value("noEvent")},
                 {"digits", Value("12")},
                 {"real", Value(2.75)},
                 {"flag", Value(true)},
                 {"list", Value(engine::ValueVector{Value(1)})}};
    dir.write("store.plist", engine::writePropertyList(Value(map)));
    KeyValueStore store(path());
    EXPECT_EQ(store.getInteger("absent", -1), -1);
    EXPECT_EQ(store.getString("absent", "noEvent"), "noEvent");
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getFloat("absent", 1.5f), 1.5f);
    EXPECT_FALSE(store.hasKey("absent"));

    EXPECT_EQ(store.getInteger("text", -1), -1);
    EXPECT_EQ(store.getInteger("digits", -1), 12);
    EXPECT_EQ(store.getInteger("real", -1), 2);
    EXPECT_EQ(store.getString("real"), "2.75");
    EXPECT_EQ(store.getInteger("flag"), 1);
    EXPECT_EQ(store.getString("list", "none"), "none");
    EXPECT_EQ(store.getInteger("list", -1), -1);
    // An unconvertible value still counts as present, so a returned default does not prove that
    // the key is absent.
    EXPECT_TRUE(store.hasKey("list"));
}

TEST_F(KeyValueStoreTest, OnlyChangesNeedAFlush) {
    KeyValueStore store(path());
    EXPECT_FALSE(store.hasUnflushedWrites());
    // Flushing with nothing changed succeeds without creating a file.
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(std::filesystem::exists(path()));  // nothing to write yet

    store.setInteger("a", 1);
    EXPECT_TRUE(store.hasUnflushedWrites());
    ASSERT_TRUE(store.flush());
    // Neither setting an equal value nor removing an absent key marks the store as changed.
    store.setInteger("a", 1);
    store.remove("never there");
    EXPECT_FALSE(store.hasUnflushedWrites());
    store.setString("a", "1");  // another type is a change
    EXPECT_TRUE(store.hasUnflushedWrites());
    ASSERT_TRUE(store.flush());
    store.remove("a");
    EXPECT_TRUE(store.hasUnflushedWrites());
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(KeyValueStore(path()).hasKey("a"));
}

TEST_F(KeyValueStoreTest, FlushListenerHearsEveryWriteAndNothingElse) {
    std::vector<std::string> heard;
    // The listener is shared by all stores and holds a reference to heard, so it must be cleared
    // before heard goes out of scope.
    KeyValueStore::setFlushListener([&heard](const std::string& file) { heard.push_back(file); });
    {
        KeyValueStore store(path());
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(heard.empty());  // nothing written
        store.setInteger("a", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(heard, std::vector<std::string>{path()});
        // When the listener runs, the file it is told about holds the new values.
        KeyValueStore::setFlushListener([&heard](const std::string& file) {
            heard.push_back(file);
            // This second store makes no changes, so its destructor has nothing to flush and does
            // not call the listener again.
            EXPECT_EQ(KeyValueStore(file).getInteger("a"), 2);
        });
        store.setInteger("a", 2);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(heard.size(), 2u);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(heard.size(), 2u);  // clean again
    }
    std::string blocker = dir.write("not-a-folder", "file");
    {
        // Declared before the store so that it outlives it and also catches the line logged by the
        // destructor's flush.
        engine::LogCapture quiet;
        KeyValueStore failing(blocker + "/store.plist");
        failing.setInteger("a", 1);
        EXPECT_FALSE(failing.flush());
    }                             // the destructor's flush fails too
    EXPECT_EQ(heard.size(), 2u);  // a failed flush wrote nothing to copy
    KeyValueStore::setFlushListener({});
}

TEST_F(KeyValueStoreTest, DestructorAndReopenFlushPendingWrites) {
    std::string other = dir.path() + "/other/store.plist";
    {
        KeyValueStore store(path());
        store.setInteger("first", 1);
        store.open(other);  // flushes "first" to the old file
        EXPECT_EQ(store.getFilePath(), other);
        // Opening another file replaces the values in memory; nothing carries over from the old
        // one.
        EXPECT_FALSE(store.hasKey("first"));
        store.setInteger("second", 2);
    }  // flushes "second", creating the folder
    EXPECT_EQ(KeyValueStore(path()).getInteger("first"), 1);
    EXPECT_EQ(KeyValueStore(other).getInteger("second"), 2);
    EXPECT_FALSE(KeyValueStore(other).hasKey("first"));
}

TEST_F(KeyValueStoreTest, UnreadableStoreIsMovedAsideAndDefaultsServed) {
    struct Case {
        const char* name;
        std::string content;
    };
    std::string valid = engine::writePropertyList(Value(ValueMap{{"progress", Value(3)}}));
    // The first three do not parse as property lists. The last two do, but their root is not a
    // map, and they are treated as just as unusable.
    const Case cases[] = {
        {"garbage", "\x01\x02 not a property list"},
        {"empty file", ""},
        {"torn write", valid.substr(0, valid.size() / 2)},
        {"array root", engine::writePropertyList(Value(engine::ValueVector{Value(3)}))},
        {"string root", engine::writePropertyList(Value("progress"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the count of moved files at one.
        test::TempDir folder;
        std::string file = folder.write("store.plist", c.content);
        engine::LogCapture capture;
        KeyValueStore store(file);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("KeyValueStore::open - error"));
        EXPECT_EQ(store.getInteger("progress", -1), -1);
        EXPECT_FALSE(std::filesystem::exists(file));

        std::vector<std::string> aside = movedAside(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        // The single log line must name the copy, so that a user's data can be found again.
        EXPECT_TRUE(capture.contains(aside[0]));
        EXPECT_EQ(test::readFile(folder.path() + "/" + aside[0]), c.content);

        // The new store takes the old name; the copy stays as it was.
        store.setInteger("progress", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(KeyValueStore(file).getInteger("progress"), 1);
        EXPECT_EQ(test::readFile(folder.path() + "/" + aside[0]), c.content);
    }
}

TEST_F(KeyValueStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Whatever second the move happens in, its plain name is already taken.
    time_t now = std::time(nullptr);
    // Takes the names for now, now + 1 and now + 2, so the move collides even if the clock ticks
    // before the store opens.
    for (time_t when = now; when <= now + 2; ++when) {
        dir.write(corruptName(when), "earlier copy");
    }
    dir.write("store.plist", "corrupt again");
    {
        engine::LogCapture capture;
        KeyValueStore store(path());
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    std::vector<std::string> aside = movedAside(dir.path());
    // Three earlier copies plus the one just moved.
    ASSERT_EQ(aside.size(), 4u);
    int copies = 0;
    for (const std::string& name : aside) {
        std::string content = test::readFile(dir.path() + "/" + name);
        if (content == "corrupt again") {
            // When the stamped name is taken, the store appends a counter, which starts at 1.
            EXPECT_EQ(name.substr(name.size() - 2), "-1");
            ++copies;
        } else {
            EXPECT_EQ(content, "earlier copy");
        }
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeMovedAsideIsNeverOverwritten) {
    std::string file = dir.write("store.plist", "corrupt");
    // An immutable file can be neither renamed nor linked (needs root on a file system with
    // attributes).
    std::string quoted = "'" + file + "'";
    // The attribute call fails without the needed rights or file system support, and then the test
    // is skipped.
    if (std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "cannot make a file immutable here";
    }
    {
        engine::LogCapture capture;
        KeyValueStore store(path());
        EXPECT_TRUE(capture.contains("cannot be moved aside"));
        EXPECT_EQ(store.getInteger("progress", -1), -1);
        store.setInteger("progress", 2);
        // Setting a value works in memory, but flush must refuse, because writing would destroy
        // the one copy of the old data.
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(capture.contains("KeyValueStore::flush - error"));
    }
    // Cleared after the store is gone, so the destructor's flush meets the immutable file too.
    // Left set, the attribute would keep the file from being deleted.
    std::system(("chattr -i " + quoted).c_str());
    EXPECT_EQ(test::readFile(file), "corrupt");
    EXPECT_TRUE(movedAside(dir.path()).empty());
}

TEST_F(KeyValueStoreTest, ReadErrorKeepsTheFileInPlace) {
    std::string valid = engine::writePropertyList(Value(ValueMap{{"progress", Value(3)}}));
    std::string file = dir.write("store.plist", valid);
    {
        // Out of file descriptors, as a busy phone may be: the store itself is healthy.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit none = saved;
        // Lowers just the soft limit. The hard limit stays, which lets an unprivileged process
        // raise the soft one again.
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
        // WebAssembly's C library takes the limit and opens files all the same.
        int probe = open(file.c_str(), O_RDONLY);
        if (probe >= 0) {
            close(probe);
            // GTEST_SKIP returns from the test, so the limit has to be restored first.
            ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
            GTEST_SKIP() << "a limit of no file descriptors does not stop files opening here";
        }
        engine::LogCapture capture;
        KeyValueStore store(file);
        // Restored as soon as the store has tried to open its file, since later checks open files
        // again.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
        EXPECT_TRUE(capture.contains("cannot be read"));
        EXPECT_EQ(store.getInteger("progress", -1), -1);
        store.setInteger("progress", 0);
        // Descriptors are available again, yet flush still fails: the store remembers that its
        // file was not read. Writing now would replace a healthy progress of 3 with 0.
        EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_EQ(test::readFile(file), valid);
    EXPECT_EQ(KeyValueStore(file).getInteger("progress"), 3);
}

TEST_F(KeyValueStoreTest, FailedFlushIsReportedAndKeepsTheWrites) {
    std::string blocker = dir.write("not-a-folder", "file");
    engine::LogCapture opening;
    // The parent of this path is a regular file, so opening finds no store and flushing cannot
    // create the folder.
    KeyValueStore store(blocker + "/store.plist");
    EXPECT_TRUE(opening.lines().empty());  // no file there: a first run
    store.setInteger("a", 1);
    {
        engine::LogCapture capture;
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("KeyValueStore::flush - error, cannot create folder"));
    }
    // A failed flush leaves the change pending, so a later flush can try again.
    EXPECT_TRUE(store.hasUnflushedWrites());
    EXPECT_EQ(store.getInteger("a"), 1);
    engine::LogCapture quiet;  // the destructor tries once more
}

// What the writer child stores at generation g: every piece is recomputed from g alone.
std::string payloadFor(int generation) {
    // The length jumps between generations, so bytes left from a longer older payload would show.
    // Generation 1 gives 64 + 131 = 195 characters; generation 63 gives 64 + 8253 % 8192 = 125.
    // The product would overflow an int beyond about 16 million generations.
    std::string payload(64 + static_cast<size_t>(generation * 131 % 8192), ' ');
    for (size_t i = 0; i < payload.size(); ++i) {
        // The start letter shifts with the generation, so equal lengths still differ: generation 1
        // begins with "b".
        payload[i] = static_cast<char>('a' + (generation + static_cast<int>(i)) % 26);
    }
    return payload;
}

// Each generation writes one slot in turn, so a full set of slots reflects the last 64
// generations.
constexpr int kSlots = 64;

// Runs in the forked child and carries on from the generation on disk. Its three changes go out in
// one flush, so a reader must see them all or none. On failure it leaves through _exit, which
// skips the exit handlers and static destructors inherited from the parent; the parent then sees a
// normal exit instead of a kill.
[[noreturn]] void writeGenerationsForever(const std::string& file) {
    KeyValueStore store(file);
    int generation = store.getInteger("generation", 0);
    for (;;) {
        ++generation;
        store.setInteger("generation", generation);
        store.setString("payload", payloadFor(generation));
        store.setInteger("slot_" + std::to_string(generation % kSlots), generation);
        if (!store.flush()) {
            _exit(3);
        }
    }
}

// A store that holds one whole generation: the payload and every slot agree with it.
void expectWholeGeneration(const KeyValueStore& store, int generation) {
    if (generation == 0) {
        EXPECT_FALSE(store.hasKey("payload"));
        return;
    }
    EXPECT_EQ(store.getString("payload"), payloadFor(generation));
    for (int slot = 0; slot < kSlots; ++slot) {
        // Finds the newest generation not above this one that wrote the slot. For generation 70
        // and slot 5, 65 % 64 = 1 gives 69, and 69 % 64 is 5. The added kSlots handles a negative
        // remainder: generation 3 and slot 5 give -2, then 62, then -59, which is below 1, so the
        // slot was never written.
        int latest = generation - ((generation - slot) % kSlots + kSlots) % kSlots;
        std::string key = "slot_" + std::to_string(slot);
        if (latest >= 1) {
            EXPECT_EQ(store.getInteger(key, -1), latest) << key;
        } else {
            EXPECT_FALSE(store.hasKey(key)) << key;
        }
    }
}

// The generation a reader sees in the file right now (0 when there is none or it is mid-write).
int generationOnDisk(const std::string& file) {
    // Reads through the parser and not a store, because opening a store on a file it cannot parse
    // would move that file away from the running writer.
    std::optional<Value> root = engine::parsePropertyList(test::readFile(file));
    if (!root || root->getType() != Value::Type::Map) {
        return 0;
    }
    auto it = root->asValueMap().find("generation");
    return it == root->asValueMap().end() ? 0 : it->second.asInt();
}

TEST_F(KeyValueStoreTest, KilledWhileFlushingLeavesAWholeGeneration) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    const unsigned seed = std::random_device{}();
    // Names the seed in a failure message, so the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int previous = 0;
    int killedMidRun = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Never returns, so the child cannot run on into the parent's part of the loop.
            writeGenerationsForever(path());
        }
        // Let the writer finish at least one flush of its own first, however slow the machine
        // (sanitizers, two busy cores), then kill it at a random instant of a later one.
        for (int waited = 0; waited < 5000 && generationOnDisk(path()) <= previous; ++waited) {
            usleep(1000);
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // False if the child left through _exit(3), meaning that one of its flushes failed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped on its own, status " << status;
        killedMidRun += WTERMSIG(status) == SIGKILL ? 1 : 0;

        std::string text = test::readFile(path());
        if (!text.empty()) {
            // The raw text is parsed before a store opens the file, since opening would move a
            // damaged file aside and hide the evidence.
            std::optional<Value> root = engine::parsePropertyList(text);
            ASSERT_TRUE(root && root->getType() == Value::Type::Map) << "round " << round;
        }
        engine::LogCapture capture;
        KeyValueStore fresh(path());
        // The streamed line is evaluated just on failure, when there is at least one line to
        // index.
        ASSERT_TRUE(capture.lines().empty()) << capture.lines()[0];
        int generation = fresh.getInteger("generation", 0);
        // The generation may run ahead of what the parent last saw, but falling back would mean a
        // finished flush was lost.
        EXPECT_GE(generation, previous) << "round " << round;
        expectWholeGeneration(fresh, generation);
        // Stops at the first bad round, before the next writer changes the file.
        ASSERT_FALSE(HasFailure()) << "round " << round << ", generation " << generation;
        previous = generation;
    }
    EXPECT_EQ(killedMidRun, 200);
    EXPECT_TRUE(movedAside(dir.path()).empty());
    RecordProperty("generations", previous);
    // Every round's writer got further than the last, so kills did land during flushes.
    EXPECT_GE(previous, 200);
}

TEST(KeyValueStoreInstanceTest, LivesInTheDataDirectory) {
    const char* dataDir = std::getenv("VEYRUN_DATA_DIR");
    ASSERT_NE(dataDir, nullptr);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), dataDir);
    EXPECT_EQ(KeyValueStore::getInstance().getFilePath(), std::string(dataDir) + "/store.plist");
    EXPECT_EQ(&KeyValueStore::getInstance(), &KeyValueStore::getInstance());
}

TEST(KeyValueStoreInstanceTest, DataDirectoryFallbacks) {
    std::string saved = std::getenv("VEYRUN_DATA_DIR");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because later setenv and unsetenv calls may invalidate the pointer from
    // getenv.
    std::optional<std::string> savedXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    // Has to go first: while it is set, this variable wins over the two fallbacks tested next.
    unsetenv("VEYRUN_DATA_DIR");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), "/data/xdg/veyrun");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // not absolute: ignored
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), "/home/player/.local/share/veyrun");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), "/home/player/.local/share/veyrun");
    setenv("VEYRUN_DATA_DIR", "/data/own", 1);
    EXPECT_EQ(KeyValueStore::defaultDataDirectory(), "/data/own");

    setenv("VEYRUN_DATA_DIR", saved.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was unset at the start, it already is again, so there is nothing to restore.
    if (savedXdg) {
        setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    }
}

TEST(KeyValueStoreInstanceTest, UnflushedWritesReachTheDiskAtNormalExit) {
    VEYRUN_SKIP_WITHOUT_PROCESSES();
    test::TempDir dir;
    std::string file = dir.path() + "/store.plist";
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore& store = KeyValueStore::getInstance();
        // Points the shared instance at this test's own folder before anything is set.
        store.open(file);
        store.setString("language", "es");
        store.setInteger("progress", 2);
        // Runs static destructors, which is what flushes the shared store. Locals are not
        // destroyed, so the child does not run the destructor of dir and the folder is left for
        // the parent to read.
        std::exit(0);  // no flush of our own
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    KeyValueStore written(file);
    EXPECT_EQ(written.getString("language"), "es");
    EXPECT_EQ(written.getInteger("progress"), 2);
}

}  // namespace
