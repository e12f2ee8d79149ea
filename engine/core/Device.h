// Device services: the device's language and keeping the screen awake.
//
//   std::string code = Device::getCurrentLanguageCode();   // "es" for es_ES.UTF-8
//   Device::setKeepScreenOn(true);                          // during narration
#pragma once

#include <string>  // Required for: std::string

namespace engine {

class Device {
public:
    // The language part of the device locale, lower case ("en" when none is set).
    static std::string getCurrentLanguageCode();
    // The language part of a locale name: "es_ES.UTF-8" -> "es", "pt-BR" -> "pt", "C" -> "en".
    static std::string languageOfLocale(const std::string& locale);
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();
};

}  // namespace engine
