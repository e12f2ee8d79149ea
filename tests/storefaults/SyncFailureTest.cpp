// A disk that refuses to sync: this executable puts its own fsync in front of the C library's,
// so a test can make the sync of a file or of a folder fail while the rest of the write path
// runs for real.
#include <gtest/gtest.h>

#include <sys/stat.h>     // Required for: fstat, S_ISDIR
#include <sys/syscall.h>  // Required for: SYS_fsync
#include <unistd.h>       // Required for: syscall

#include <cerrno>  // Required for: errno, EIO
#include <string>  // Required for: std::string

#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

bool failFolderSync = false;
bool failFileSync = false;

}  // namespace

extern "C" int fsync(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        const bool folder = S_ISDIR(info.st_mode);
        if ((folder && failFolderSync) || (!folder && failFileSync)) {
            errno = EIO;
            return -1;
        }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

class SyncFailureTest : public testing::Test {
protected:
    void TearDown() override {
        failFolderSync = false;
        failFileSync = false;
    }
    test::TempDir dir;
};

TEST_F(SyncFailureTest, FolderSyncFailingAfterTheRenameIsNoFailedWrite) {
    const std::string file = dir.write("data.txt", "old");
    failFolderSync = true;
    engine::LogCapture capture;
    std::string error;
    // The new file is in place, so the write did happen: it says so, and logs the doubt.
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(file, "new", &error));
    EXPECT_EQ(test::readFile(file), "new");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("FileUtils::writeFileAtomically - error"));
    EXPECT_TRUE(capture.contains("cannot be synced"));
}

TEST_F(SyncFailureTest, StoreFlushReportsWhatIsOnDisk) {
    const std::string file = dir.path() + "/store.plist";
    engine::KeyValueStore store(file);
    store.setInteger("food", 10);
    ASSERT_TRUE(store.flush());

    // The folder sync fails: the new file is the store, nothing is left pending.
    failFolderSync = true;
    store.setInteger("food", 11);
    {
        engine::LogCapture capture;
        EXPECT_TRUE(store.flush());
    }
    EXPECT_FALSE(store.hasUnflushedWrites());
    EXPECT_EQ(engine::KeyValueStore(file).getInteger("food"), 11);

    // The file's own sync fails: the old file stays, the write stays pending.
    failFolderSync = false;
    failFileSync = true;
    store.setInteger("food", 12);
    {
        engine::LogCapture capture;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(capture.contains("KeyValueStore::flush - error, cannot sync"));
    }
    EXPECT_TRUE(store.hasUnflushedWrites());
    failFileSync = false;
    EXPECT_EQ(engine::KeyValueStore(file).getInteger("food"), 11);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(engine::KeyValueStore(file).getInteger("food"), 12);
}

}  // namespace
