// Device services: the device's language and keeping the screen awake.
//
//   std::string code = Device::getCurrentLanguageCode();   // "es" for es_ES.UTF-8
//   Device::setKeepScreenOn(true);                          // during narration
#pragma once

#include <functional>  // Required for: the platform's screen handler
#include <string>      // Required for: std::string

namespace engine {

class Device {
public:
    // The language part of the device locale, lower case ("en" when none is set).
    static std::string getCurrentLanguageCode();
    // The language part of a locale name: "es_ES.UTF-8" -> "es", "pt-BR" -> "pt", "C" -> "en".
    static std::string languageOfLocale(const std::string& locale);
    // Keeps the screen from dimming or locking while on (narration); the platform's handler
    // does the work, and without one only the wish is remembered.
    static void setKeepScreenOn(bool on);
    static bool isKeepScreenOn();
    // The platform layer installs what keeping the screen on means there.
    static void setKeepScreenOnHandler(std::function<void(bool on)> handler);
};

}  // namespace engine
