/*
 * Checks how a locale string becomes a language code, which environment variable supplies it, and
 * how the keep-screen-on wish reaches a replaceable handler; the last two work on process-wide
 * state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Device.h"

using engine::Device;

TEST(Device, LanguageIsTheLanguagePartOfTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Cut at the first _ or - and lower-cased: FR_fr gives fr. C, POSIX and an empty locale fall
    // back to en.
    const Case cases[] = {{"es_ES.UTF-8", "es"}, {"en_GB", "en"}, {"pt-BR", "pt"}, {"FR_fr", "fr"},
                          {"C", "en"},           {"POSIX", "en"}, {"", "en"},      {"de", "de"},
                          {"gsw_CH", "gsw"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Device::languageOfLocale(c.locale), c.language) << c.locale;
    }
}

TEST(Device, CurrentLanguageReadsTheLocaleVariablesInOrder) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "it_IT", 1);
    // LC_ALL outranks the other two, so an inherited value would hide them.
    unsetenv("LC_ALL");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "it");
    setenv("LC_ALL", "es_ES", 1);
    EXPECT_EQ(Device::getCurrentLanguageCode(), "es");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "de");
}

TEST(Device, KeepScreenOnReachesThePlatformHandlerEvenWhenWishedEarlier) {
    std::vector<bool> calls;
    Device::setKeepScreenOn(true);
    Device::setKeepScreenOnHandler([&](bool on) { calls.push_back(on); });
    Device::setKeepScreenOn(false);
    // With no handler the next wish is stored but not delivered.
    Device::setKeepScreenOnHandler({});
    Device::setKeepScreenOn(true);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Device::isKeepScreenOn());
    Device::setKeepScreenOn(false);
}
