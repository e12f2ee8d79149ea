// The format table the loader reads by and the lint checks against: it is a well-formed tree,
// every variant it lists is one the loader builds (and no other), its fallbacks read as their
// kind, and the authors' page next to veyrun-lint is the page written from it.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::sort
#include <cstdlib>    // Required for: std::strtol, std::strtof
#include <fstream>    // Required for: writing the page that should be there
#include <set>        // Required for: std::set
#include <sstream>    // Required for: std::ostringstream
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/story/StoryFormat.h"
#include "Classes/story/StoryLoader.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Veyrun;
using StoryFormat::Family;
using StoryFormat::Kind;

// Turns the format table into a Markdown page and holds both the table and the loader's list of
// types to it. renderPage walks the elements once per file and the variants once per family, and
// the section helpers append to one shared stream, so the order of the rows is the order on the
// page. The last test compares that text with the file at this path character by character, so a
// change of wording or spacing in a helper asks for a new page just as a changed row does. The
// other tests read the table directly and do not depend on the rendering.
const std::string kPagePath = VEYRUN_SOURCE_ASSETS "/../tools/veyrun-lint/STORY_FORMAT.md";

// There is no default case: a kind added without a case here reaches the empty string at the end
// and gets a blank Value cell.
const char* kindText(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Integer:
            return "integer";
        case Kind::Number:
            return "number";
        case Kind::Boolean:
            return "true/false";
    }
    return "";
}

// An absent text that reads as empty is written as the plain word, because a pair of backticks
// around nothing does not show as code in Markdown. The other kinds are quoted without that check;
// FallbacksReadAsTheirKind rejects an empty fallback for them.
std::string absentText(const StoryFormat::Attribute& attribute) {
    const std::string fallback = attribute.fallback;
    if (attribute.kind == Kind::Text) {
        return fallback.empty() ? "empty" : "`" + fallback + "`";
    }
    return "`" + fallback + "`";
}

// Writes nothing at all for an element without attributes, not even the header. The blank line
// after the last row ends the table, so the example that follows is not read as one more row.
void attributeTable(std::ostringstream& page, const std::vector<StoryFormat::Attribute>& rows) {
    if (rows.empty()) {
        return;
    }
    page << "| Attribute | Value | When absent | Meaning |\n|---|---|---|---|\n";
    for (const StoryFormat::Attribute& row : rows) {
        page << "| `" << row.name << "` | " << kindText(row.kind) << " | " << absentText(row)
             << " | " << row.meaning << " |\n";
    }
    page << "\n";
}

// The backticks keep Markdown from treating the XML as HTML tags and hiding it.
void example(std::ostringstream& page, const char* xml) {
    page << "Example: `" << xml << "`\n\n";
}

// Children are found by scanning the whole table for rows whose parent is this path, so only
// direct children are named, in table order.
void elementSection(std::ostringstream& page, const StoryFormat::Element& element) {
    page << "### `<" << element.name() << ">` in `" << element.path << "`\n\n" << element.meaning;
    std::vector<std::string> children;
    for (const StoryFormat::Element& candidate : StoryFormat::elements()) {
        if (candidate.parent() == element.path) {
            children.push_back("`<" + candidate.name() + ">`");
        }
    }
    // The sentence continues the paragraph of the meaning, hence the leading space. An element
    // without children skips it.
    if (!children.empty()) {
        page << " Holds ";
        for (size_t i = 0; i < children.size(); ++i) {
            page << (i == 0 ? "" : ", ") << children[i];
        }
        page << ".";
    }
    if (element.family != Family::None) {
        page << " Its `type` attribute picks its other attributes: see the "
             << StoryFormat::familyName(element.family) << " types below.";
    }
    page << "\n\n";
    attributeTable(page, element.attributes);
    example(page, element.example);
}

// The heading is written before any row is looked at, so a family without variants still gets one.
void variantSection(std::ostringstream& page, Family family, const char* title) {
    page << "## " << title << "\n\n";
    for (const StoryFormat::Variant& variant : StoryFormat::variants()) {
        if (variant.family != family) {
            continue;
        }
        page << "### `type=\"" << variant.type << "\"`\n\n" << variant.meaning << "\n\n";
        attributeTable(page, variant.attributes);
        example(page, variant.example);
    }
}

// The authors' page, written from the table alone.
std::string renderPage() {
    std::ostringstream page;
    page << "# The story format\n\n"
            "A story is two XML files in the asset folder: the story, `stories/` + id + `.xml`, "
            "and its events, `events/` + file + `.xml` (the file named by `<events>`). The game "
            "validates nothing: an element or attribute it does not know is skipped, an absent "
            "attribute reads as the value in the column \"When absent\", and a file that is not "
            "well-formed reads as an empty story. So check every change with the lint:\n\n"
            "```sh\nveyrun-lint --assets assets antecessor1\n```\n\n"
            "Integers hold anything a 32-bit int holds; sums of them stop at the largest and the "
            "lowest value instead of wrapping around. Ids are case-sensitive and name things "
            "defined elsewhere in the same story (the lint reports ids used but not defined). "
            "Text keys and sprite names are built from the ids.\n\n"
            "This page is written from the format table, `Classes/story/StoryFormat.h`, which "
            "the loader reads by and the lint checks against; the story tests fail until the "
            "page matches the table. A new effect, requirement or improvement type is a row "
            "there, its class in `Classes/model/` and the line that builds it in "
            "`Classes/story/StoryLoader.cpp`.\n\n";
    page << "## The story file\n\n";
    for (const StoryFormat::Element& element : StoryFormat::elements()) {
        // rfind with position 0 can only match at the start, which makes this a prefix test. A
        // path under any other root than the two tested here would be left off the page.
        if (std::string(element.path).rfind("story", 0) == 0) {
            elementSection(page, element);
        }
    }
    page << "## The event file\n\n";
    for (const StoryFormat::Element& element : StoryFormat::elements()) {
        if (std::string(element.path).rfind("events", 0) == 0) {
            elementSection(page, element);
        }
    }
    variantSection(page, Family::Effect, "Effect types");
    variantSection(page, Family::Requirement, "Requirement types");
    variantSection(page, Family::Improvement, "Improvement types");
    // Each way of ending the last section writes two newlines, and the introduction keeps the text
    // from being empty, so pop_back has a newline to remove.
    std::string text = page.str();
    text.pop_back();  // one newline at the end, not two
    return text;
}

// The set of paths grows during the walk, so looking up a parent in it proves two things at once:
// the parent exists, and it stands earlier in the table. That also rules out cycles.
TEST(StoryFormatTest, TheTableIsATreeOfUniquePaths) {
    std::set<std::string> paths;
    for (const StoryFormat::Element& element : StoryFormat::elements()) {
        EXPECT_TRUE(paths.insert(element.path).second) << "twice: " << element.path;
        const std::string parent = element.parent();
        if (!parent.empty()) {
            EXPECT_EQ(paths.count(parent), 1u) << element.path << " comes before its parent";
        }
        // A fresh set for each element: two elements may share an attribute name, but one element
        // may not list it twice.
        std::set<std::string> names;
        for (const StoryFormat::Attribute& attribute : element.attributes) {
            EXPECT_TRUE(names.insert(attribute.name).second)
                << element.path << " " << attribute.name;
        }
        // The closing bracket is left out of the search because attributes may follow the name.
        EXPECT_NE(std::string(element.example).find("<" + element.name()), std::string::npos)
            << "the example of " << element.path << " does not show it";
    }
    EXPECT_NE(StoryFormat::findElement("story"), nullptr);
    EXPECT_NE(StoryFormat::findElement("events"), nullptr);
    EXPECT_EQ(StoryFormat::findElement("story/camp"), nullptr);
}

// Compares the two lists whole after sorting, since their orders need not agree. Duplicates are
// kept, so a type listed twice in the table but built once fails just as a missing one does.
TEST(StoryFormatTest, EveryVariantIsBuiltByTheLoaderAndNoOther) {
    for (Family family : {Family::Effect, Family::Requirement, Family::Improvement}) {
        std::vector<std::string> listed;
        for (const StoryFormat::Variant& variant : StoryFormat::variants()) {
            if (variant.family == family) {
                listed.push_back(variant.type);
                // The type attribute selects the variant and is described with the element that
                // carries it, so a variant must not list it again.
                EXPECT_EQ(variant.find("type"), nullptr) << variant.type << " lists \"type\"";
                EXPECT_NE(std::string(variant.example).find(std::string("type=\"") + variant.type),
                          std::string::npos)
                    << variant.type;
            }
        }
        std::vector<std::string> built = StoryLoader::typesBuilt(family);
        std::sort(listed.begin(), listed.end());
        std::sort(built.begin(), built.end());
        EXPECT_EQ(listed, built) << StoryFormat::familyName(family);
    }
}

TEST(StoryFormatTest, FallbacksReadAsTheirKind) {
    auto check = [](const std::string& where, const StoryFormat::Attribute& attribute) {
        // The end pointer set below points into this copy, so the copy has to outlive the
        // comparisons.
        const std::string fallback = attribute.fallback;
        char* end = nullptr;
        switch (attribute.kind) {
            case Kind::Integer:
                // The whole text was a number only if parsing stopped at the terminator: "12x"
                // stops at the x. An empty text also stops there, so it is tested separately. Base
                // 10 makes "0x10" fail as a fallback, although the loader accepts that form in a
                // story.
                std::strtol(fallback.c_str(), &end, 10);
                EXPECT_TRUE(!fallback.empty() && *end == '\0') << where << " " << attribute.name;
                break;
            case Kind::Number:
                std::strtof(fallback.c_str(), &end);
                EXPECT_TRUE(!fallback.empty() && *end == '\0') << where << " " << attribute.name;
                break;
            case Kind::Boolean:
                // Fallbacks are held to these two spellings, while story files may also write
                // "yes", "no" or "0".
                EXPECT_TRUE(fallback == "true" || fallback == "false")
                    << where << " " << attribute.name;
                break;
            case Kind::Text:
                break;
        }
    };
    for (const StoryFormat::Element& element : StoryFormat::elements()) {
        for (const StoryFormat::Attribute& attribute : element.attributes) {
            check(element.path, attribute);
        }
    }
    for (const StoryFormat::Variant& variant : StoryFormat::variants()) {
        for (const StoryFormat::Attribute& attribute : variant.attributes) {
            check(variant.type, attribute);
        }
    }
}

TEST(StoryFormatTest, TheAuthorsPageIsWrittenFromTheTable) {
    const std::string expected = renderPage();
    const std::string page = test::readFile(kPagePath);
    if (page != expected) {
        const std::string written = VEYRUN_TEST_BINARY_DIR "/STORY_FORMAT.md";
        // Binary mode keeps the newlines exactly as rendered, so the copied file matches on the
        // next run. The stream is a temporary that closes at the end of this statement, before the
        // failure message names the file.
        std::ofstream(written, std::ios::binary) << expected;
        ADD_FAILURE() << kPagePath << " does not match the format table; the page it should be "
                      << "is in " << written << ": copy it over";
    }
}

}  // namespace
