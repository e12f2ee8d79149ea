/*
 * Reads a language code from the platform's locale name, and relays the wish to keep the screen on
 * to an installed handler. The wish and the handler are shared by the whole process and may arrive
 * in either order.
 */
#include "engine/core/Device.h"

#include <cctype>  // Required for: std::isalpha, std::tolower

#include "engine/system/Platform.h"

namespace engine {

namespace {
bool keepScreenOn = false;

std::function<void(bool)>& keepScreenOnHandler() {
    static std::function<void(bool)> handler;
    return handler;
}
}  // namespace

std::string Device::languageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // The cast matters: std::isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name no language.
    if (code.size() < 2 || code == "posix") {
        return "en";
    }
    return code;
}

std::string Device::getCurrentLanguageCode() {
    return languageOfLocale(Platform::localeName());
}

void Device::setKeepScreenOn(bool on) {
    // Stored first, so the wish is kept even with no handler.
    keepScreenOn = on;
    if (keepScreenOnHandler()) {
        keepScreenOnHandler()(on);
    }
}

void Device::setKeepScreenOnHandler(std::function<void(bool on)> handler) {
    keepScreenOnHandler() = std::move(handler);
    // A wish made before the platform was ready still counts.
    if (keepScreenOnHandler() && keepScreenOn) {
        // Only a wish of true is replayed; otherwise the handler waits for the next
        // setKeepScreenOn().
        keepScreenOnHandler()(true);
    }
}

bool Device::isKeepScreenOn() {
    return keepScreenOn;
}

}  // namespace engine
