// The platform's answers on a desktop: where the game's assets are, and the user's locale.
// The data folder's fallbacks are checked with the store (tests/engine/KeyValueStoreTest).
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: readlink

#include <cstdlib>   // Required for: setenv, unsetenv, getenv
#include <optional>  // Required for: std::optional
#include <string>    // Required for: std::string
#include <utility>   // Required for: std::pair
#include <vector>    // Required for: std::vector

#include "engine/system/Platform.h"

using engine::Platform;

namespace {

// Sets the variables for one test and puts back what was there.
class Environment {
public:
    explicit Environment(std::vector<std::string> names) {
        for (const std::string& name : names) {
            const char* value = std::getenv(name.c_str());
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string executableFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    const std::string exe(path, length > 0 ? static_cast<size_t>(length) : 0);
    return exe.substr(0, exe.rfind('/'));
}

TEST(PlatformTest, AssetFolderIsTheVariableElseBesideTheExecutable) {
    Environment restore({"VEYRUN_ASSETS"});
    Environment::set("VEYRUN_ASSETS", "/games/veyrun/assets");
    EXPECT_EQ(Platform::assetFolder(), "/games/veyrun/assets");
    // Empty counts as unset: the folder beside the executable, wherever the shell was started.
    for (const char* unset : {"", static_cast<const char*>(nullptr)}) {
        Environment::set("VEYRUN_ASSETS", unset);
        EXPECT_EQ(Platform::assetFolder(), executableFolder() + "/assets");
    }
}

TEST(PlatformTest, LocaleIsTheFirstSetOfTheThreeVariables) {
    Environment restore({"LC_ALL", "LC_MESSAGES", "LANG"});
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* locale;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", "de_DE", "fr_FR", "es_ES.UTF-8"},
        {"", "de_DE", "fr_FR", "de_DE"},  // empty counts as unset
        {nullptr, nullptr, "fr_FR", "fr_FR"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        Environment::set("LC_ALL", c.all);
        Environment::set("LC_MESSAGES", c.messages);
        Environment::set("LANG", c.lang);
        EXPECT_EQ(Platform::localeName(), c.locale) << (c.all ? c.all : "(unset)");
    }
}

}  // namespace
