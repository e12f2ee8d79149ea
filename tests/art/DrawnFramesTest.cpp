// What a player sees of each built picture, decoded back out of the built pages: icons must be
// told apart at the size the game shows them, and a drawing must sit whole inside its box unless
// it is meant to run off an edge (a landscape, a band of earth, a bust).
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::max
#include <cstdlib>    // Required for: std::abs
#include <fstream>    // Required for: std::ifstream
#include <map>        // Required for: std::map
#include <sstream>    // Required for: std::istringstream
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "tools/atlas-packer/Atlas.h"                // Required for: extractFrame, outlineRoom
#include "tools/atlas-packer/ContactSheet.h"         // Required for: shrinkToFit
#include "tools/atlas-packer/Image.h"                // Required for: the built pixels
#include "tools/atlas-packer/PlistReader.h"          // Required for: the pages' frames
#include "tools/atlas-packer/SkeletonAtlasReader.h"  // Required for: the skeletons' regions

namespace {

const std::string kGui = std::string(VEYRUN_BUILT_ASSETS) + "/gui/";

// One picture as its source was drawn (untrimmed), with the box its drawing was clipped to.
struct BuiltFrame {
    std::string target, name;
    atlas::Image picture;
    int room = 0;  // transparent canvas round the drawing (outlined frames)
};

bool startsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

// The pictures of the inventory whose names start with `prefix`, read back from the built tree
// (only the pages holding one are decoded).
std::vector<BuiltFrame> builtFrames(const std::string& prefix = "") {
    std::map<std::string, std::map<std::string, bool>> byTarget;  // target -> name -> outlined
    std::ifstream in(VEYRUN_ART_INVENTORY);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string target, name, mark;
        fields >> target >> name >> mark;
        if (!target.empty() && target[0] != '#' && target != "fonts" && startsWith(name, prefix)) {
            byTarget[target][name] = mark == "outlined";
        }
    }
    const int room = atlas::PackOptions{}.outlineRoom;
    std::vector<BuiltFrame> frames;
    for (const auto& [target, names] : byTarget) {
        if (target == "sprites") {
            for (const auto& [name, outlined] : names) {
                frames.push_back({target, name, atlas::readPng(kGui + "sprites/" + name), 0});
            }
            continue;
        }
        const bool skeleton = target.rfind("anims/", 0) == 0;
        const atlas::PageInfo info = skeleton ? atlas::readSkeletonAtlas(kGui + target + ".atlas")
                                              : atlas::readPagePlist(kGui + target + ".plist");
        const std::string folder = skeleton ? kGui + "anims/" : kGui;
        const atlas::Image texture = atlas::readPng(folder + info.textureFileName);
        for (const atlas::Frame& frame : info.frames) {
            const auto listed = names.find(frame.name);
            if (listed == names.end()) {
                continue;
            }
            const bool outlined = listed->second;
            frames.push_back(
                {target, frame.name, atlas::extractFrame(texture, frame), outlined ? room : 0});
        }
    }
    return frames;
}

const std::vector<BuiltFrame>& frames() {
    static const std::vector<BuiltFrame> all = builtFrames();
    return all;
}

// --- Icons ------------------------------------------------------------------------------------

// Icons are 160 px sources shown at half size, each a thing drawn on the same disc. Compared at
// that size, over the pixels where either icon shows its thing rather than the bare disc: the
// share of them whose colour differs clearly. 0 for identical pictures, 1 for two things that
// never overlap in shape or colour.
double shownDifference(const atlas::Image& a, const atlas::Image& b) {
    const int shown = 80;
    const atlas::Image sa = atlas::shrinkToFit(a, shown), sb = atlas::shrinkToFit(b, shown);
    if (sa.width() != sb.width() || sa.height() != sb.height()) {
        return 1;
    }
    auto premultiplied = [](const atlas::Pixel& p, int channel) {
        const int value = channel == 0 ? p.r : channel == 1 ? p.g : channel == 2 ? p.b : 255;
        return value * p.a / 255;
    };
    auto far = [&](const atlas::Pixel& p, const atlas::Pixel& q) {
        int most = 0;
        for (int c = 0; c < 4; ++c) {
            most = std::max(most, std::abs(premultiplied(p, c) - premultiplied(q, c)));
        }
        return most > 48;  // past the grain's darkening of the disc
    };
    // The bare disc, just inside its rim, above where any thing is drawn.
    const atlas::Pixel discA = sa.at(shown / 2, 7), discB = sb.at(shown / 2, 7);
    int thing = 0, differing = 0;
    for (int y = 0; y < sa.height(); ++y) {
        for (int x = 0; x < sa.width(); ++x) {
            const atlas::Pixel& p = sa.at(x, y);
            const atlas::Pixel& q = sb.at(x, y);
            if (far(p, discA) || far(q, discB)) {
                ++thing;
                differing += far(p, q);
            }
        }
    }
    return thing == 0 ? 0 : static_cast<double>(differing) / thing;
}

// Below this share, two icons read as the same thing on a phone. Measured: one stone outline with
// a corner moved (an old chopper against an old scraper) scores 0.10, while the most alike pairs
// that still read apart at a glance (bison and mammoth, flint and stone) score 0.13 to 0.16.
const double kDistinctIcons = 0.12;

TEST(BuiltIcons, NoTwoIconsAreTheSamePictureOrNearlySo) {
    const std::vector<BuiltFrame> icons = builtFrames("icon_");
    ASSERT_GE(icons.size(), 10u) << "the built pages hold too few icons";
    for (size_t i = 0; i < icons.size(); ++i) {
        for (size_t j = i + 1; j < icons.size(); ++j) {
            const BuiltFrame& a = icons[i];
            const BuiltFrame& b = icons[j];
            EXPECT_FALSE(a.picture == b.picture) << a.name << " and " << b.name << " are identical";
            const double difference = shownDifference(a.picture, b.picture);
            EXPECT_GE(difference, kDistinctIcons)
                << a.name << " and " << b.name << " look alike at 80 px (" << difference << ")";
        }
    }
}

// --- Whole drawings ---------------------------------------------------------------------------

enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

// Pictures meant to run off an edge of their box: the scene places them against the screen's
// edge, tiles them side by side, or crops them on purpose. A name ending in '*' is a prefix.
struct Declared {
    const char* target;  // "" for any
    const char* name;
    int edges;
};
const Declared kDeclaredEdges[] = {
    // Full-screen landscapes, their sky left transparent; the hunting ground and endings.
    {"sprites", "*.jpg", kAll},
    {"sprites", "cave_*", kLeft | kRight | kBottom},
    {"sprites", "shelter_*", kLeft | kRight | kBottom},
    {"sprites", "mountain_*", kLeft | kRight | kBottom},
    {"sprites", "river_*", kLeft | kRight | kBottom},
    {"sprites", "whitePlains_*", kLeft | kRight | kBottom},
    // Bands of earth laid edge to edge under the camp; roots hang from the band above.
    {"base-1", "strata_*", kLeft | kRight},
    {"base-1", "strata_root_*", kTop},
    {"base-1", "strata_surface.png", kBottom},
    // The menu's fire scene and the migration's sky and land span the screen.
    {"menu-0", "mainFire*", kLeft | kRight | kBottom},
    {"base-0", "migration_sky.png", kLeft | kRight | kBottom},
    {"base-0", "migration_land.png", kLeft | kRight | kBottom},
    // The skull's panel slides out of the screen's right edge.
    {"base-0", "skull_*_background.png", kRight},
    // The storyteller sits on the screen's bottom edge.
    {"menu-1", "storyTeller.png", kBottom},
    // Portraits are busts: the chest runs off the bottom.
    {"", "portrait*", kBottom},
    // Skeleton parts: a head's neck ends where the body covers it; the talking busts' body and
    // hanging arm run off the bottom like the portraits.
    {"anims/*", "*head", kBottom},
    {"anims/lothia", "body", kBottom},
    {"anims/lothia", "armBack", kBottom},
    {"anims/mentor_*", "body", kBottom},
    {"anims/mentor_*", "armBack", kBottom},
};

// '*' stands for any run of characters.
bool matches(const char* pattern, const char* text) {
    if (*pattern == 0) {
        return *text == 0;
    }
    if (*pattern == '*') {
        return matches(pattern + 1, text) || (*text != 0 && matches(pattern, text + 1));
    }
    return *pattern == *text && matches(pattern + 1, text + 1);
}

int declaredEdges(const BuiltFrame& frame) {
    int edges = 0;
    for (const Declared& d : kDeclaredEdges) {
        if ((*d.target == 0 || matches(d.target, frame.target.c_str())) &&
            matches(d.name, frame.name.c_str())) {
            edges |= d.edges;
        }
    }
    return edges;
}

// Edges of the drawing's box holding a clearly opaque pixel (antialiasing leaves faint ones).
int touchedEdges(const BuiltFrame& frame) {
    const atlas::Image& p = frame.picture;
    const int x0 = frame.room, y0 = frame.room;
    const int x1 = p.width() - 1 - frame.room, y1 = p.height() - 1 - frame.room;
    const int kOpaque = 128;
    int edges = 0;
    for (int x = x0; x <= x1; ++x) {
        edges |= (p.at(x, y0).a >= kOpaque ? kTop : 0) | (p.at(x, y1).a >= kOpaque ? kBottom : 0);
    }
    for (int y = y0; y <= y1; ++y) {
        edges |= (p.at(x0, y).a >= kOpaque ? kLeft : 0) | (p.at(x1, y).a >= kOpaque ? kRight : 0);
    }
    return edges;
}

std::string edgeNames(int edges) {
    std::string names;
    for (const auto& [edge, name] :
         {std::pair{kLeft, "left"}, {kTop, "top"}, {kRight, "right"}, {kBottom, "bottom"}}) {
        if (edges & edge) {
            names += names.empty() ? name : std::string(" ") + name;
        }
    }
    return names;
}

TEST(BuiltDrawings, NoDrawingTouchesItsBoxExceptOnADeclaredEdge) {
    ASSERT_GT(frames().size(), 100u);
    for (const BuiltFrame& frame : frames()) {
        const int cut = touchedEdges(frame) & ~declaredEdges(frame);
        EXPECT_EQ(cut, 0) << frame.target << " " << frame.name << " is cut at its "
                          << edgeNames(cut) << " edge";
    }
}

TEST(BuiltDrawings, EveryDeclaredEdgeIsOneAPictureRunsOffStill) {
    // A line of the table that no picture needs any more would let a new cut pass unseen.
    for (const Declared& d : kDeclaredEdges) {
        int used = 0;
        for (const BuiltFrame& frame : frames()) {
            if ((*d.target == 0 || matches(d.target, frame.target.c_str())) &&
                matches(d.name, frame.name.c_str())) {
                used |= touchedEdges(frame) & d.edges;
            }
        }
        EXPECT_NE(used, 0) << d.target << " " << d.name << " declares edges no picture touches";
    }
}

TEST(BuiltDrawings, TheDeclaredEdgesMatchWhatTheyAreFor) {
    // The table's patterns against names they must and must not cover.
    const struct {
        const char* target;
        const char* name;
        int edges;
    } cases[] = {
        {"sprites", "cave_antecessor.png", kLeft | kRight | kBottom},
        {"sprites", "ending_prologue.jpg", kAll},
        {"sprites", "bison.png", 0},
        {"camps-0", "gather_antecessor.png", 0},
        {"camps-2", "innovate_zoom_neanderthal.png", 0},
        {"camps-1", "portrait_oruk_old.png", kBottom},
        {"base-1", "strata_root_1.png", kLeft | kRight | kTop},
        {"base-1", "icon_stone.png", 0},
        {"anims/lothia", "head", kBottom},
        {"anims/mentor_neanderthal", "armBack", kBottom},
        {"anims/group_antecessor", "walker0_body", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(declaredEdges({c.target, c.name, {}, 0}), c.edges) << c.target << " " << c.name;
    }
}

}  // namespace
