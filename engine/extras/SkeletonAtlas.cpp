/*
 * Reads a line-based text of page and region statements into an atlas, then looks regions up by
 * name. parse handles one line at a time: it splits it into words, checks them and appends to the
 * atlas. The first bad line ends the work with nullopt, so no partly filled atlas is returned.
 * Order matters, because a region belongs to the page stated last before it.
 */
#include "engine/extras/SkeletonAtlas.h"

#include <cmath>  // Required for: std::isfinite
#include <set>    // Required for: std::set

#include "engine/core/FileUtils.h"
#include "engine/core/RealText.h"

namespace engine {

namespace {

// Splits at spaces and tabs, and a run of them counts as one gap, so no returned word is empty.
// The words are views into the line and must not outlive its text. Names and picture paths cannot
// contain blanks, as there is no quoting.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Writes out even when it returns false, so callers must check the result before using the number.
bool readNumber(std::string_view word, float& out) {
    RealText::Reading<float> number = RealText::readFloat(word);
    out = number.value;
    return number.status == RealText::Status::Ok && std::isfinite(out);
}

}  // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(std::string_view text, const std::string& folder,
                                                  std::string* error) {
    SkeletonAtlas atlas;
    std::set<std::string> names;
    size_t lineNumber = 0;
    auto fail = [&](const std::string& message) -> std::optional<SkeletonAtlas> {
        if (error) {
            *error = "line " + std::to_string(lineNumber) + ": " + message;
        }
        return std::nullopt;
    };

    size_t pos = 0;
    // With <=, text ending in a newline yields one more, empty line, which is skipped. After the
    // last line pos is size + 1, which ends the loop. Empty text therefore gives an empty atlas
    // and no error.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Lines that end in CR LF would otherwise keep the CR in their last word, and its number
        // would not parse.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<std::string_view> words = wordsOf(line);
        // Only a # that opens the first word makes a comment; one after a statement counts as
        // extra words, and the statement is refused.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (words[0] == "page") {
            Page page;
            if (words.size() != 4 || !readNumber(words[2], page.size.width) ||
                !readNumber(words[3], page.size.height)) {
                return fail("expected: page <picture> <width> <height>");
            }
            if (page.size.width <= 0 || page.size.height <= 0) {
                return fail("a page needs a positive size");
            }
            page.imagePath = folder + std::string(words[1]);
            // The check covers the folder and the picture name joined, so the folder passed in has
            // to satisfy it too.
            if (!FileUtils::isSafeRelativePath(page.imagePath)) {
                return fail("unsafe picture path");
            }
            atlas.pages_.push_back(page);
        } else if (words[0] == "region") {
            Region region;
            float x = 0, y = 0, w = 0, h = 0;
            if (words.size() != 6 || !readNumber(words[2], x) || !readNumber(words[3], y) ||
                !readNumber(words[4], w) || !readNumber(words[5], h)) {
                return fail("expected: region <name> <x> <y> <width> <height>");
            }
            if (atlas.pages_.empty()) {
                return fail("a region before any page");
            }
            region.name = std::string(words[1]);
            region.page = atlas.pages_.size() - 1;
            region.rect = Rect(x, y, w, h);
            const Size& page = atlas.pages_.back().size;
            // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 fits and width
            // 57 is refused.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > page.width || y + h > page.height) {
                return fail("region " + region.name + " lies outside its page");
            }
            // Names must be unique across all pages, because findRegion searches by name alone and
            // would only ever reach the first.
            if (!names.insert(region.name).second) {
                return fail("repeated region " + region.name);
            }
            atlas.regions_.push_back(region);
        } else {
            return fail("unknown statement " + std::string(words[0]));
        }
    }
    return atlas;
}

// Scans the regions in file order, so the cost grows with their number. The result points into
// this atlas and is valid only while the atlas lives and its regions stay unchanged.
const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const Region& region : regions_) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

}  // namespace engine
