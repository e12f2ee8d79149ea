/*
 * Reads one XML file, parses it with pugixml and turns byte offsets into line numbers. The
 * constructor does all the work in a fixed order: it records where each line starts before it
 * looks for declarations or parses, because both of those steps need that table. When reading or
 * parsing fails, ok_ stays false and error_ holds the reason.
 */
#include "tools/veyrun-lint/XmlFile.h"

#include <algorithm>  // Required for: std::upper_bound
#include <fstream>    // Required for: std::ifstream
#include <iterator>   // Required for: std::istreambuf_iterator
#include <utility>    // Required for: std::move

namespace Veyrun::lint {

XmlFile::XmlFile(const std::string& path, std::string name) : name_(std::move(name)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot be read";
        return;
    }
    exists_ = true;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lineStarts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStarts_.push_back(i + 1);
        }
    }
    for (const char* declaration : {"<!DOCTYPE", "<!ENTITY"}) {
        const size_t at = text.find(declaration);
        if (at != std::string::npos) {
            const int line = lineOfOffset(static_cast<ptrdiff_t>(at));
            // Zero means nothing found yet, so the first hit is taken as it is and a second one
            // counts only if it is earlier.
            declarationLine_ = declarationLine_ == 0 ? line : std::min(declarationLine_, line);
        }
    }
    // The same options as the game's loader, so what parses here parses there.
    const unsigned options = pugi::parse_default;
    const pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size(), options);
    if (!result) {
        error_ = std::string("is not well-formed XML: ") + result.description();
        errorLine_ = lineOfOffset(result.offset);
        return;
    }
    ok_ = true;
}

int XmlFile::line(const pugi::xml_node& node) const {
    if (!node) {
        return 0;
    }
    return lineOfOffset(node.offset_debug());
}

int XmlFile::lineOfOffset(ptrdiff_t offset) const {
    if (offset < 0 || lineStarts_.empty()) {
        return 0;
    }
    const auto after =
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<size_t>(offset));
    return static_cast<int>(after - lineStarts_.begin());
}

}  // namespace Veyrun::lint
