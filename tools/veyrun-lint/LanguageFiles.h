// The text dictionaries of every language the game offers, read from "lang/" + dictionary + "_" +
// language + ".plist", and the check that each file is a well-formed dictionary of strings.
//
//   LanguageFiles texts(assetsDir, report);
//   texts.check();                                   // structure, duplicates, keys only in "es"
//   if (!texts.has("stories", "es", "camp_camp1")) { ... }
#pragma once

#include <map>     // Required for: std::map
#include <set>     // Required for: std::set
#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

#include "tools/veyrun-lint/Diagnostics.h"

namespace Veyrun::lint {

// Holds copies of the keys only; reports go to the Diagnostics it was given, which must outlive it.
class LanguageFiles {
public:
    LanguageFiles(const std::string& assetsDir, Diagnostics& report);

    static const std::vector<std::string>& dictionaries();
    static const std::vector<std::string>& languages();
    // File name shown in reports, relative to the asset root.
    static std::string fileName(const std::string& dictionary, const std::string& language);

    bool has(const std::string& dictionary, const std::string& language,
             const std::string& key) const;
    // Every key of one file (empty when the file is missing).
    const std::set<std::string>& keys(const std::string& dictionary,
                                      const std::string& language) const;
    // English holds every key: a key that only another language has is reported.
    void check() const;

private:
    void load(const std::string& assetsDir, const std::string& dictionary,
              const std::string& language);
    void checkLetterCase(const std::string& name, int line, const std::string& key,
                         const std::string& text) const;

    Diagnostics& report_;
    std::map<std::string, std::set<std::string>> keys_;  // by fileName()
    std::map<std::string, std::map<std::string, int>> lines_;
    std::set<std::string> missingFiles_;
};

}  // namespace Veyrun::lint
