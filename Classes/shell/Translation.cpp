#include "Classes/shell/Translation.h"

#include "Classes/persistence/UserData.h"
#include "engine/core/Device.h"     // Required for: the device's language code
#include "engine/core/FileUtils.h"  // Required for: the dictionaries as property lists

namespace Veyrun {

std::string Translation::create(const std::string& key, const std::string& dictionary) {
    std::string text;
    if (lookUp(key, dictionary, UserData::getInstance().getLanguage(), text) ||
        lookUp(key, dictionary, "en", text)) {
        return toUpperAscii(std::move(text));
    }
    // A missing key shows as written, so missing translations stand out on screen.
    return key;
}

std::string Translation::count(int number, const std::string& key, const std::string& dictionary) {
    const std::string singular = key + "_one";
    std::string text;
    const bool one =
        number == 1 && (lookUp(singular, dictionary, UserData::getInstance().getLanguage(), text) ||
                        lookUp(singular, dictionary, "en", text));
    return std::to_string(number) + " " + create(one ? singular : key, dictionary);
}

std::string Translation::getSystemLang() {
    return engine::Device::getCurrentLanguageCode() == "es" ? "es" : "en";
}

std::string Translation::toUpperAscii(std::string text) {
    for (char& byte : text) {
        if (byte >= 'a' && byte <= 'z') {
            byte = static_cast<char>(byte - 'a' + 'A');
        }
    }
    return text;
}

bool Translation::lookUp(const std::string& key, const std::string& dictionary,
                         const std::string& language, std::string& text) {
    // The file layer refuses (and logs) a path that would leave the asset root, so a language
    // code from a damaged store cannot reach other files; it reads as an absent dictionary.
    std::shared_ptr<const engine::ValueMap> entries =
        engine::FileUtils::getInstance().getSharedValueMapFromFile("lang/" + dictionary + "_" +
                                                                   language + ".plist");
    auto found = entries->find(key);
    if (found == entries->end()) {
        return false;
    }
    text = found->second.asString();
    return true;
}

}  // namespace Veyrun
