#include <gtest/gtest.h>

#include <cstdlib>   // Required for: setenv, unsetenv, getenv
#include <optional>  // Required for: std::optional
#include <string>    // Required for: std::string
#include <vector>    // Required for: std::vector

#include "Classes/persistence/UserData.h"
#include "Classes/shell/Translation.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "tests/persistence/PlistWriter.h"
#include "tests/support/TempDir.h"

namespace {

using Veyrun::Translation;

// Dictionaries of the test's own as the asset root: Spanish and English files of "base", an
// English-only "events", and no French at all.
class TranslationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setAssetRoot(assets.path());
        write({{"lang/base_es.plist",
                R"({"play": "Jugar", "song": "canción de caña", "empty": "", "mixed": "MiXeD 2",
                   "count": 12, "flag": True})"},
               {"lang/base_en.plist",
                R"({"play": "Play", "song": "song", "empty": "Empty", "mixed": "Mixed",
                   "onlyEnglish": "Only english", "count": 1, "flag": False,
                   "accented": "café über naïve"})"},
               {"lang/events_en.plist", R"({"storm_name": "Storm"})"}});
        previousLanguage = engine::KeyValueStore::getInstance().getString("language", "");
    }

    void TearDown() override {
        engine::KeyValueStore::getInstance().setString("language", previousLanguage);
        engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
    }

    // Each entry: a path under the asset root and a Python dict literal.
    void write(std::vector<test::PlistFile> files) {
        for (auto& file : files) {
            file.first = assets.path() + "/" + file.first;
        }
        ASSERT_TRUE(test::writePlistsWithPython(files));
    }

    static void useLanguage(const std::string& language) {
        engine::KeyValueStore::getInstance().setString("language", language);
    }

    test::TempDir assets;
    std::string previousLanguage;
};

TEST_F(TranslationTest, LooksUpTheLanguageThenEnglishThenGivesTheKey) {
    struct Case {
        const char* language;
        const char* key;
        const char* dictionary;
        const char* expected;
    };
    const Case cases[] = {
        {"es", "play", "base", "JUGAR"},
        {"es", "mixed", "base", "MIXED 2"},
        // Only ASCII letters change: the bytes of "ó" and "ñ" are left as they are.
        {"es", "song", "base", "CANCIóN DE CAñA"},
        {"en", "accented", "base", "CAFé üBER NAïVE"},
        // An empty translation counts as present: no fallback to English.
        {"es", "empty", "base", ""},
        // A non-text value shows as its text form.
        {"es", "count", "base", "12"},
        {"es", "flag", "base", "TRUE"},
        {"es", "onlyEnglish", "base", "ONLY ENGLISH"},
        {"es", "storm_name", "events", "STORM"},
        // No French file at all: everything falls through to English.
        {"fr", "play", "base", "PLAY"},
        {"fr", "empty", "base", "EMPTY"},
        {"", "play", "base", "PLAY"},
        {"en", "play", "base", "PLAY"},
        // Missing everywhere: the key itself, lower-case letters kept.
        {"es", "missing_Key", "base", "missing_Key"},
        {"en", "missing_Key", "base", "missing_Key"},
        {"es", "play", "noSuchDictionary", "play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.dictionary + " " + c.key);
        useLanguage(c.language);
        EXPECT_EQ(Translation::create(c.key, c.dictionary), c.expected);
    }
}

TEST_F(TranslationTest, FollowsTheStoredLanguageAtEveryLookup) {
    useLanguage("es");
    EXPECT_EQ(Translation::create("play", "base"), "JUGAR");
    useLanguage("en");
    EXPECT_EQ(Translation::create("play", "base"), "PLAY");
    useLanguage("es");
    EXPECT_EQ(Translation::create("play", "base"), "JUGAR");
}

TEST_F(TranslationTest, ReadsAChangedDictionaryAgain) {
    useLanguage("es");
    EXPECT_EQ(Translation::create("play", "base"), "JUGAR");
    write({{"lang/base_es.plist", R"({"play": "Jugar otra vez"})"}});
    EXPECT_EQ(Translation::create("play", "base"), "JUGAR OTRA VEZ");
    // The key that left the Spanish file now comes from English.
    EXPECT_EQ(Translation::create("mixed", "base"), "MIXED");
}

TEST_F(TranslationTest, ALanguageCodeThatWouldLeaveTheFolderReadsAsAbsent) {
    // A file outside "lang/" that a damaged store's language code would name.
    write({{"secret.plist", R"({"play": "Secret"})"}});
    engine::LogCapture capture;
    for (const char* language : {"../secret", "x/../../secret"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        EXPECT_EQ(Translation::create("play", "base"), "PLAY");
    }
    EXPECT_TRUE(capture.contains("refused path"));
}

// Sets one environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(TranslationSystemLang, MapsOnlySpanishToSpanish) {
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"}, {"es", "es"},     {"ES_mx", "es"}, {"en_US.UTF-8", "en"},
        {"fr_FR", "en"},       {"est_EE", "en"}, {"C", "en"},     {"pt-BR", "en"},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        ScopedEnv all("LC_ALL", locale);
        EXPECT_EQ(Translation::getSystemLang(), expected);
    }
}

}  // namespace

TEST_F(TranslationTest, CountsTakeTheSingularForOneAndThePluralOtherwise) {
    write({{"lang/base_es.plist", R"({"actions": "acciones", "actions_one": "ACCIÓN"})"},
           {"lang/base_en.plist",
            R"({"actions": "actions", "actions_one": "action", "camps": "camps"})"}});
    struct Case {
        const char* language;
        int number;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"en", 1, "actions", "1 ACTION"},
        {"en", 0, "actions", "0 ACTIONS"},
        {"en", 2, "actions", "2 ACTIONS"},
        {"es", 1, "actions", "1 ACCIÓN"},
        {"es", 0, "actions", "0 ACCIONES"},
        {"es", 11, "actions", "11 ACCIONES"},
        // No singular anywhere: the plural, never the key.
        {"es", 1, "camps", "1 CAMPS"},
        {"en", -1, "actions", "-1 ACTIONS"},
    };
    for (const Case& c : cases) {
        useLanguage(c.language);
        EXPECT_EQ(Translation::count(c.number, c.key, "base"), c.shown)
            << c.language << " " << c.number << " " << c.key;
    }
}

TEST(ShippedDictionaries, EveryCountedNounHasItsSingularInBothLanguages) {
    engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
    const std::string previous = engine::KeyValueStore::getInstance().getString("language", "");
    for (const char* language : {"en", "es"}) {
        engine::KeyValueStore::getInstance().setString("language", language);
        for (const char* key : {"actionsTaken", "toolsMade", "animalsHunted", "campsMoved",
                                "innovationsDeveloped", "goalsAchieved", "migrations", "hunters"}) {
            const std::string one = Translation::count(1, key, "base");
            const std::string many = Translation::count(2, key, "base");
            EXPECT_EQ(one, "1 " + Translation::create(std::string(key) + "_one", "base"))
                << language << " " << key;
            EXPECT_NE(one.substr(2), many.substr(2)) << language << " " << key;
        }
    }
    engine::KeyValueStore::getInstance().setString("language", previous);
}
