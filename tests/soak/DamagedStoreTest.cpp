// A player's store can be damaged: a full disk, a crash, a hand edit, a newer version of the
// game. Whatever the damage, the game must start, read its settings, and find the saved game
// either whole or absent, never half; a file it cannot read, or whose checksum no longer
// matches, is kept aside, never overwritten, and the game goes on from the previous generation
// of the store. A hand-edited store as older builds wrote it (no checksum line) is read as it is.
#include <gtest/gtest.h>

#include <filesystem>  // Required for: finding the file kept aside
#include <functional>  // Required for: std::function
#include <random>      // Required for: the random bytes
#include <string>      // Required for: std::string
#include <utility>     // Required for: std::pair
#include <vector>      // Required for: std::vector

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/persistence/PersistenceFixture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    std::string name;
    // Makes the damaged file from the whole one.
    std::function<std::string(const std::string& whole)> make;
    // The file still reads as a store: nothing is moved aside.
    bool readable;
};

// The file as a build before checksums wrote it: without its last line.
std::string withoutChecksum(const std::string& text) {
    const size_t mark = text.rfind("<!-- checksum");
    return mark == std::string::npos ? text : text.substr(0, mark);
}

// A hand edit of a store without a checksum line.
std::function<std::string(const std::string&)> onOldFormat(
    std::function<std::string(const std::string&)> edit) {
    return [edit](const std::string& whole) { return edit(withoutChecksum(whole)); };
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The value element after <key>key</key>: where it starts, and where it ends (one past).
std::pair<size_t, size_t> valueAfter(const std::string& text, const std::string& key) {
    const std::string tag = "<key>" + key + "</key>";
    const size_t at = text.find(tag);
    if (at == std::string::npos) {
        return {std::string::npos, std::string::npos};
    }
    const size_t open = text.find('<', at + tag.size());
    size_t close = text.find('>', open);
    if (text[close - 1] != '/') {  // <integer>3</integer>, not <true/>
        close = text.find('>', text.find("</", close));
    }
    return {open, close + 1};
}

// The value after <key>key</key> becomes `value`.
std::string retype(std::string text, const std::string& key, const std::string& value) {
    const auto [begin, end] = valueAfter(text, key);
    if (begin != std::string::npos) {
        text.replace(begin, end - begin, value);
    }
    return text;
}

// The same text in another element: <integer>3</integer> becomes <string>3</string>.
std::string retypeKeepingText(const std::string& text, const std::string& key,
                              const std::string& element) {
    const auto [begin, end] = valueAfter(text, key);
    if (begin == std::string::npos) {
        return text;
    }
    const size_t inner = text.find('>', begin) + 1;
    const size_t innerEnd = text.find("</", inner);
    return retype(
        text, key,
        "<" + element + ">" + text.substr(inner, innerEnd - inner) + "</" + element + ">");
}

std::vector<Damage> damages() {
    std::vector<Damage> table;
    table.push_back({"Empty", [](const std::string&) { return std::string(); }, false});
    // Truncated at 10 %, 20 %, ... 90 % of its length (a full disk, a crash mid-write).
    for (int tenth = 1; tenth <= 9; ++tenth) {
        table.push_back({"TruncatedAt" + std::to_string(tenth * 10) + "Percent",
                         [tenth](const std::string& whole) {
                             return whole.substr(0, whole.size() * static_cast<size_t>(tenth) / 10);
                         },
                         false});
    }
    table.push_back({"RandomBytes",
                     [](const std::string& whole) {
                         std::mt19937 random(2024);
                         std::string bytes(whole.size(), '\0');
                         for (char& byte : bytes) {
                             byte = static_cast<char>(random() & 0xff);
                         }
                         return bytes;
                     },
                     false});
    table.push_back({"BytesFlippedInTheMiddle",
                     [](const std::string& whole) {
                         std::string bytes = whole;
                         for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) {
                             bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
                         }
                         return bytes;
                     },
                     false});
    table.push_back({"RootIsNoDict",
                     [](const std::string&) {
                         return std::string(
                             "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>"
                             "<string>currentStory</string></array></plist>");
                     },
                     false});
    // Hand-edited types: each value still converts to what the game reads.
    table.push_back({"WrongTypesThatConvert", onOldFormat([](const std::string& whole) {
                         std::string text =
                             retypeKeepingText(whole, "saveTest_inventory_food", "string");
                         text = retypeKeepingText(text, "saveTest_herd_c1_deer", "real");
                         text = retypeKeepingText(text, "saveTest_stats_0_actionsTaken", "string");
                         return retype(text, "saveTest_goal_g1", "<integer>1</integer>");
                     }),
                     true});
    // Hand-edited settings that do not convert: each reads as its default.
    table.push_back({"SettingsOfWrongTypes", onOldFormat([](const std::string& whole) {
                         std::string text = retype(whole, "sound", "<dict/>");
                         text = retype(text, "language", "<array><string>es</string></array>");
                         text = retype(text, "progress", "<string>lots</string>");
                         return text;
                     }),
                     true});
    // A newer version's store: keys and kinds of value this version does not know.
    table.push_back({"FutureVersionWithUnknownKeys", onOldFormat([](const std::string& whole) {
                         return replaceAll(
                             whole, "<dict>",
                             "<dict><key>storeFormat</key><integer>9</integer>"
                             "<key>saveTest_inventory_obsidian</key><integer>3</integer>"
                             "<key>cloud</key><dict><key>account</key><string>x</string></dict>"
                             "<key>saveTest_journal</key><array><string>day 1</string></array>"
                             "<key>saveTest_firstPlayed</key><date>2031-01-01T00:00:00Z</date>");
                     }),
                     true});
    // The same hand edits on a store that carries its checksum: changed content is damage.
    table.push_back({"OneDigitChanged",
                     [](const std::string& whole) {
                         return retype(whole, "saveTest_inventory_food", "<integer>19</integer>");
                     },
                     false});
    table.push_back({"WrongTypesUnderAChecksum",
                     [](const std::string& whole) {
                         return retypeKeepingText(whole, "saveTest_inventory_food", "string");
                     },
                     false});
    return table;
}

class DamagedStoreTest : public test::PersistenceFixture,
                         public ::testing::WithParamInterface<Damage> {
protected:
    // Plays and saves a mid-game with settings, then gives the saved file and the state that
    // "continue" restores from it, and the same for the generation before it.
    void saveAGame(std::string& file, std::string& whole, std::string& earlier) {
        data().setLanguage("es");
        data().setSound(false);
        data().resetProgress();
        startNewGame();
        playMidGame();
        ASSERT_TRUE(data().storeState());
        file = test::readFile(storePath());
        ASSERT_FALSE(file.empty());
        const std::string previous = test::readFile(storePath() + ".previous");
        ASSERT_FALSE(previous.empty());
        ASSERT_NE(previous, file);

        test::TempDir other;
        store().open(other.write("store.plist", previous));
        continueGame();
        earlier = test::dumpState();
        store().open(storePath());
        continueGame();
        whole = test::dumpState();
        ASSERT_NE(earlier, whole) << "the previous generation holds an earlier game";
    }

    // The files beside the store that hold a damaged store kept aside.
    std::vector<std::string> keptAside() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_.path())) {
            if (entry.path().filename().string().rfind("store.plist.corrupt-", 0) == 0) {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }
};

TEST_P(DamagedStoreTest, GameStartsWithItsSettingsAndTheSavedGameWholeOrAbsent) {
    const Damage& damage = GetParam();
    std::string file;
    std::string whole;
    std::string earlier;
    saveAGame(file, whole, earlier);
    ASSERT_FALSE(HasFatalFailure());
    const std::string damaged = damage.make(file);
    ASSERT_NE(damaged, file);
    world().clear();
    dir_.write("store.plist", damaged);

    // The game starts: the store opens as at launch, the menu reads the settings.
    engine::LogCapture capture;
    store().open(storePath());
    const std::string language = data().getLanguage();
    const bool sound = data().getSound();
    const int progress = data().getProgress();
    const std::string current = data().getCurrentStory();

    const std::vector<std::string> aside = keptAside();
    if (!damage.readable) {
        ASSERT_EQ(aside.size(), 1u) << "the damaged store must be kept aside";
        EXPECT_EQ(test::readFile(aside[0]), damaged) << "kept aside byte for byte";
        EXPECT_TRUE(capture.contains("KeyValueStore::open - error"));
        EXPECT_TRUE(capture.contains("starting from its previous generation"));
        EXPECT_EQ(store().getRecovery(), engine::KeyValueStore::Recovery::FromPrevious);
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(store().getRecovery(), engine::KeyValueStore::Recovery::None);
    }
    if (damage.name == "SettingsOfWrongTypes") {
        EXPECT_EQ(language, "");
        EXPECT_TRUE(sound);
        EXPECT_EQ(progress, 0);
    } else {
        // The settings were flushed before the game began: every generation holds them.
        EXPECT_EQ(language, "es");
        EXPECT_FALSE(sound);
        EXPECT_EQ(progress, 0);
    }

    // "Continue" restores a whole game: the one saved, or the one saved before it.
    ASSERT_EQ(current, "saveTest");
    continueGame();
    EXPECT_EQ(test::dumpState(), damage.readable ? whole : earlier);

    // Playing on writes a store that opens again; nothing kept aside is overwritten.
    data().setSound(true);
    ASSERT_TRUE(store().flush());
    store().open(storePath());
    EXPECT_TRUE(data().getSound());
    EXPECT_EQ(keptAside(), aside);
    for (const std::string& path : aside) {
        EXPECT_EQ(test::readFile(path), damaged);
    }
    if (damage.name == "FutureVersionWithUnknownKeys") {
        // A newer version's data survives this version's writes.
        EXPECT_EQ(store().getInteger("storeFormat", 0), 9);
        EXPECT_EQ(store().getInteger("saveTest_inventory_obsidian", 0), 3);
        EXPECT_TRUE(store().hasKey("cloud"));
        EXPECT_TRUE(store().hasKey("saveTest_journal"));
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest, ::testing::ValuesIn(damages()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
