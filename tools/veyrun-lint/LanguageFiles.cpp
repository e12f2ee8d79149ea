/*
 * Loads each pair of dictionary and language at construction, reporting structural faults as they
 * are met, and keeps the keys of each file in a set, with the line of their first occurrence
 * beside it. Lookups go by the name that fileName() builds, which is also the text shown in
 * reports and the path below the asset root. check() then compares the other languages with
 * English from the stored keys alone, without reading the files again.
 */
#include "tools/veyrun-lint/LanguageFiles.h"

#include "tools/veyrun-lint/XmlFile.h"

namespace Veyrun::lint {

LanguageFiles::LanguageFiles(const std::string& assetsDir, Diagnostics& report) : report_(report) {
    for (const std::string& dictionary : dictionaries()) {
        for (const std::string& language : languages()) {
            load(assetsDir, dictionary, language);
        }
    }
}

const std::vector<std::string>& LanguageFiles::dictionaries() {
    static const std::vector<std::string> names = {"base", "stories", "events", "innovations",
                                                   "goals"};
    return names;
}

const std::vector<std::string>& LanguageFiles::languages() {
    static const std::vector<std::string> codes = {"en", "es"};
    return codes;
}

std::string LanguageFiles::fileName(const std::string& dictionary, const std::string& language) {
    return "lang/" + dictionary + "_" + language + ".plist";
}

void LanguageFiles::load(const std::string& assetsDir, const std::string& dictionary,
                         const std::string& language) {
    const std::string name = fileName(dictionary, language);
    // Both entries are made before the file is opened, so a missing or malformed file leaves an
    // empty key set and has() answers false for it.
    std::set<std::string>& keys = keys_[name];
    std::map<std::string, int>& lines = lines_[name];
    const XmlFile file(assetsDir + "/" + name, name);
    if (!file.exists()) {
        missingFiles_.insert(name);
        report_.add(name, 0, "language file is missing");
        return;
    }
    if (!file.ok()) {
        report_.add(name, file.errorLine(), "language file " + file.error());
        return;
    }
    const pugi::xml_node dict = file.root().child("dict");
    if (std::string(file.root().name()) != "plist" || !dict) {
        report_.add(name, file.line(file.root()), "root must be a plist holding one dict");
        return;
    }
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (std::string(node.name()) != "key") {
            report_.add(name, file.line(node),
                        "expected <key>, found <" + std::string(node.name()) + ">");
            continue;
        }
        const std::string key = node.child_value();
        const pugi::xml_node value = node.next_sibling();
        if (!value || std::string(value.name()) != "string") {
            report_.add(name, file.line(node), "key \"" + key + "\" has no <string> value");
        } else {
            // Steps onto the value so that the loop moves on to the next key; otherwise each
            // <string> would be reported as an unexpected element. When the value is of another
            // kind, the node stays on the key and the loop examines that element next.
            node = value;
            checkLetterCase(name, file.line(node), key, value.child_value());
        }
        // A key without a usable value is still recorded, so later lookups do not report it as
        // missing too. On a repeat the line of the first occurrence is kept.
        if (!keys.insert(key).second) {
            report_.add(
                name, file.line(node),
                "duplicate key \"" + key + "\" (first on line " + std::to_string(lines[key]) + ")");
            continue;
        }
        lines[key] = file.line(node);
    }
}

// The game shows every text in upper case but raises ASCII letters only, so an accented
// lower-case letter would show lower case in the middle of a capital word ("CANCIóN"): texts
// must spell such letters as capitals already.
void LanguageFiles::checkLetterCase(const std::string& name, int line, const std::string& key,
                                    const std::string& text) const {
    // For example, "ó" is the bytes C3 B3 and is caught, while the capital "Ó" is C3 93 and
    // passes. The first hit ends the scan, so a text gets at most one report.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        // UTF-8 of U+00E0..U+00FE (lower-case Latin-1 letters), but for U+00F7 (division sign).
        if (lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            report_.add(name, line,
                        "text \"" + key + "\" has the lower-case letter \"" + text.substr(i, 2) +
                            "\", which shows lower case in the game's upper-case texts: write "
                            "it as a capital");
            return;
        }
    }
}

bool LanguageFiles::has(const std::string& dictionary, const std::string& language,
                        const std::string& key) const {
    const auto found = keys_.find(fileName(dictionary, language));
    return found != keys_.end() && found->second.count(key) > 0;
}

const std::set<std::string>& LanguageFiles::keys(const std::string& dictionary,
                                                 const std::string& language) const {
    // Gives the returned reference something lasting to point at when no such file was loaded.
    static const std::set<std::string> none;
    const auto found = keys_.find(fileName(dictionary, language));
    return found == keys_.end() ? none : found->second;
}

void LanguageFiles::check() const {
    for (const std::string& dictionary : dictionaries()) {
        const std::string english = fileName(dictionary, "en");
        // Without the English file each key of the other language would be reported, so the single
        // report from load() stands for them.
        if (missingFiles_.count(english) > 0) {
            continue;
        }
        for (const std::string& language : languages()) {
            if (language == "en") {
                continue;
            }
            const std::string name = fileName(dictionary, language);
            for (const std::string& key : keys(dictionary, language)) {
                if (!has(dictionary, "en", key)) {
                    // at() finds its entry here, as load() stores a line for each key it inserts.
                    report_.add(
                        name, lines_.at(name).at(key),
                        "key \"" + key + "\" is missing in the English fallback " + english);
                }
            }
        }
    }
}

}  // namespace Veyrun::lint
