// The text shown for a key in one of the game's dictionaries, in the player's language.
//
// Stateless: every lookup reads the dictionary files again through the engine's file layer, so a
// language change takes effect at the next lookup; the caller owns the returned text.
//
//   std::string title = Translation::create("antecessor1", "stories");   // "LA CUEVA"
//   std::string lang = Translation::getSystemLang();                       // "es" or "en"
//
// NOTE: a lookup parses a property list (cached by the engine while the file is unchanged);
// look texts up when a scene or a panel is built, never once per frame.
#pragma once

#include <string>  // Required for: std::string

namespace Veyrun {

class Translation {
public:
    Translation() = default;
    virtual ~Translation() = default;

    // The value of `key` in "lang/" + dictionary + "_" + language + ".plist", ASCII letters in
    // upper case; the English file when the key is not there; the key itself, unchanged, when
    // neither file has it.
    static std::string create(const std::string& key, const std::string& dictionary);

    // A count and its noun: "1 ACTION", "3 ACTIONS". The noun is `key`, or `key` + "_one" for
    // exactly one (the singular, in English and Spanish alike); a dictionary without the
    // singular gives the plural.
    static std::string count(int number, const std::string& key, const std::string& dictionary);

    // "es" when the device's language code is exactly "es", "en" for every other code.
    static std::string getSystemLang();

    // `text` with "a" to "z" turned into "A" to "Z"; every other byte (UTF-8 included) unchanged.
    static std::string toUpperAscii(std::string text);

private:
    // Looks `key` up in one dictionary file; false when the file or the key is absent.
    static bool lookUp(const std::string& key, const std::string& dictionary,
                       const std::string& language, std::string& text);
};

}  // namespace Veyrun
