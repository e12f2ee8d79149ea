// The built skeletons under gui/anims/, read with the engine's own loader: each loads, has the
// animations and bones the scenes use, shows an atlas region for every attachment, and stands
// where the scenes place it (the group on its feet at the origin and mirrored by "root"; the
// speakers above and to the right of their bottom-left corner).
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max
#include <cmath>      // Required for: std::fabs
#include <fstream>    // Required for: std::ifstream
#include <map>        // Required for: std::map
#include <memory>     // Required for: std::make_shared
#include <set>        // Required for: std::set
#include <sstream>    // Required for: std::istringstream

#include <dirent.h>  // Required for: opendir, readdir

#include "engine/extras/SkeletonAtlas.h"
#include "engine/extras/SkeletonData.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/headless/HeadlessApp.h"  // Required for: the autorelease pool the nodes live in
#include "tests/support/TempDir.h"
#include "tools/atlas-packer/Edges.h"  // Required for: atlas::opaqueBounds
#include "tools/atlas-packer/Image.h"  // Required for: reading the page picture

namespace {

const std::string kAnims = std::string(VEYRUN_BUILT_ASSETS) + "/gui/anims/";
const std::string kSpecies[] = {"antecessor", "neanderthal"};

struct Bounds {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Region names listed for each "anims/NAME" target of the inventory.
std::map<std::string, std::set<std::string>> inventorySkeletons() {
    std::map<std::string, std::set<std::string>> result;
    std::ifstream in(VEYRUN_ART_INVENTORY);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string target, name;
        fields >> target >> name;
        if (target.rfind("anims/", 0) == 0) {
            result[target.substr(6)].insert(name);
        }
    }
    return result;
}

std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) |
                                (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                                (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                                static_cast<unsigned char>(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

std::shared_ptr<const engine::SkeletonData> load(const std::string& name, std::string& error) {
    const std::string atlasText = test::readFile(kAnims + name + ".atlas");
    std::optional<engine::SkeletonAtlas> atlas =
        engine::SkeletonAtlas::parse(atlasText, "gui/anims/", &error);
    if (!atlas) {
        return nullptr;
    }
    std::optional<engine::SkeletonData> data =
        engine::SkeletonData::load(test::readFile(kAnims + name + ".json"), *atlas, 1, &error);
    return data ? std::make_shared<const engine::SkeletonData>(std::move(*data)) : nullptr;
}

// Where the visible pixels of the attachments lie in the node's space, as the node would draw
// them now: each quad's corners say where its picture goes, and the opaque part of its region
// (read from the page) says which share of the quad shows.
class VisibleBounds {
public:
    VisibleBounds(const engine::SkeletonData& data, const std::string& pagePath)
        : data_(data), page_(atlas::readPng(pagePath)) {}

    Bounds of(const engine::SkeletonNode& node) const {
        std::vector<engine::QuadVertices> quads;
        std::vector<size_t> pages;
        node.appendQuads(quads, pages, engine::AffineTransform::identity());
        Bounds b;
        for (const engine::QuadVertices& q : quads) {
            const engine::Rect region = regionAt(q.tl.texCoord);
            const atlas::Rect opaque = atlas::opaqueBounds(page_.crop(
                static_cast<int>(region.origin.x), static_cast<int>(region.origin.y),
                static_cast<int>(region.size.width), static_cast<int>(region.size.height)));
            // u runs left to right over the quad, v bottom to top; pixel rows run top down.
            const float u0 = opaque.x / region.size.width;
            const float u1 = (opaque.x + opaque.w) / region.size.width;
            const float v0 = 1 - (opaque.y + opaque.h) / region.size.height;
            const float v1 = 1 - opaque.y / region.size.height;
            for (float u : {u0, u1}) {
                for (float v : {v0, v1}) {
                    const engine::Vec2 p = {
                        q.bl.position.x + u * (q.br.position.x - q.bl.position.x) +
                            v * (q.tl.position.x - q.bl.position.x),
                        q.bl.position.y + u * (q.br.position.y - q.bl.position.y) +
                            v * (q.tl.position.y - q.bl.position.y)};
                    b.minX = std::min(b.minX, p.x);
                    b.maxX = std::max(b.maxX, p.x);
                    b.minY = std::min(b.minY, p.y);
                    b.maxY = std::max(b.maxY, p.y);
                }
            }
        }
        return b;
    }

private:
    engine::Rect regionAt(engine::Vec2 topLeftTexCoord) const {
        for (const engine::SkeletonAtlas::Region& region : data_.getAtlas().getRegions()) {
            if (std::fabs(region.rect.getMinX() / page_.width() - topLeftTexCoord.x) < 1e-6f &&
                std::fabs(region.rect.getMinY() / page_.height() - topLeftTexCoord.y) < 1e-6f) {
                return region.rect;
            }
        }
        ADD_FAILURE() << "a quad shows no region";
        return {};
    }

    const engine::SkeletonData& data_;
    atlas::Image page_;
};

struct Expected {
    std::string name;
    std::string animation;  // the one the scenes play
    bool speaker;           // placed by its bottom-left corner; else on its feet, centred
};

std::vector<Expected> expectedSkeletons() {
    std::vector<Expected> list = {{"lothia", "talk", true}};
    for (const std::string& species : kSpecies) {
        list.push_back({"mentor_" + species, "talk", true});
        list.push_back({"group_" + species, "walk", false});
    }
    return list;
}

class BuiltSkeletons : public testing::TestWithParam<Expected> {};

}  // namespace

TEST(BuiltSkeletonFiles, EverySkeletonTheScenesNameIsBuiltAndListed) {
    const std::map<std::string, std::set<std::string>> listed = inventorySkeletons();
    std::set<std::string> expectedFiles, listedNames;
    for (const Expected& e : expectedSkeletons()) {
        listedNames.insert(e.name);
    }
    for (const auto& [name, regions] : listed) {
        EXPECT_FALSE(regions.empty()) << name;
        expectedFiles.insert({name + ".json", name + ".atlas", name + ".png"});
    }
    std::set<std::string> names;
    for (const auto& entry : listed) {
        names.insert(entry.first);
    }
    EXPECT_EQ(names, listedNames) << "skeletons in art/inventory.txt";

    std::set<std::string> built;
    if (DIR* dir = opendir(kAnims.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_type != DT_DIR) {
                built.insert(entry->d_name);
            }
        }
        closedir(dir);
    }
    EXPECT_EQ(built, expectedFiles) << "files in gui/anims/";
}

TEST_P(BuiltSkeletons, LoadsWithTheAnimationsBonesAndRegionsTheGameUses) {
    const Expected& e = GetParam();
    std::string error;
    auto data = load(e.name, error);
    ASSERT_TRUE(data) << e.name << ": " << error;

    EXPECT_TRUE(data->hasSkin("default"));
    EXPECT_GE(data->findAnimation(e.animation), 0) << e.animation;
    ASSERT_EQ(data->findBone("root"), 0) << "root comes first";
    EXPECT_EQ(data->getBones()[0].parent, -1);

    // One page, the picture beside the atlas, of the size the atlas gives and a phone can load.
    const engine::SkeletonAtlas& atlas = data->getAtlas();
    ASSERT_EQ(atlas.getPages().size(), 1u);
    const engine::SkeletonAtlas::Page& page = atlas.getPages()[0];
    EXPECT_EQ(page.imagePath, "gui/anims/" + e.name + ".png");
    const auto [w, h] = pngSize(test::readFile(kAnims + e.name + ".png"));
    EXPECT_EQ(w, static_cast<int>(page.size.width));
    EXPECT_EQ(h, static_cast<int>(page.size.height));
    EXPECT_LE(w, 2048);
    EXPECT_LE(h, 2048);

    // Regions: exactly the parts listed, each shown by an attachment at its own pixel size.
    std::set<std::string> regions, shown;
    for (const engine::SkeletonAtlas::Region& region : atlas.getRegions()) {
        regions.insert(region.name);
    }
    EXPECT_EQ(regions, inventorySkeletons()[e.name]);
    for (size_t slot = 0; slot < data->getSlots().size(); ++slot) {
        for (const std::string& name : regions) {
            const engine::SkeletonAttachment* attachment =
                data->findAttachment("default", static_cast<int>(slot), name);
            if (!attachment) {
                continue;
            }
            ASSERT_GE(attachment->region, 0) << name;
            const engine::Rect& rect =
                atlas.getRegions()[static_cast<size_t>(attachment->region)].rect;
            EXPECT_FLOAT_EQ(attachment->width, rect.size.width) << name;
            EXPECT_FLOAT_EQ(attachment->height, rect.size.height) << name;
            shown.insert(name);
        }
    }
    EXPECT_EQ(shown, regions) << "every region is hung on a slot";
}

TEST_P(BuiltSkeletons, StandsWhereTheScenesPlaceItThroughItsAnimation) {
    const Expected& e = GetParam();
    std::string error;
    auto data = load(e.name, error);
    ASSERT_TRUE(data) << error;
    engine::HeadlessApp app;
    engine::RefPtr<engine::SkeletonNode> node(engine::SkeletonNode::createWithData(data));
    ASSERT_TRUE(node->setSkin("default"));
    node->update(0);
    const VisibleBounds visible(*data, kAnims + e.name + ".png");
    const Bounds still = visible.of(*node);
    ASSERT_LT(still.minX, still.maxX) << "draws something in the setup pose";
    ASSERT_TRUE(node->addAnimation(0, e.animation, true));

    const float duration =
        data->getAnimations()[static_cast<size_t>(data->findAnimation(e.animation))].duration;
    ASSERT_GT(duration, 0);
    bool moved = false;
    const float kTolerance = 1;  // points: antialiased rims
    for (int step = 0; step <= 12; ++step) {
        node->update(step == 0 ? 0 : duration / 12);
        const Bounds b = visible.of(*node);
        moved = moved || b.minX != still.minX || b.maxX != still.maxX || b.maxY != still.maxY;
        if (e.speaker) {
            // Slid in by its left edge and standing on the text box.
            EXPECT_GE(b.minX, -kTolerance) << "step " << step;
            EXPECT_GE(b.minY, -kTolerance) << "step " << step;
            EXPECT_NEAR(b.minY, 0, kTolerance) << "the bust reaches down to its lower edge";
            EXPECT_LE(b.maxX, data->getSize().width + kTolerance);
            EXPECT_LE(b.maxY, data->getSize().height + kTolerance);
        } else {
            // Feet on the origin, which is the camp it stands on. The bound is that of each
            // part's opaque rectangle, turned: a swinging leg's corner reaches below its sole.
            EXPECT_NEAR(b.minY, 0, 0.12f * data->getSize().height) << "step " << step;
            EXPECT_NEAR(b.maxY, data->getSize().height, 0.1f * data->getSize().height);
            EXPECT_LT(b.minX, 0);
            EXPECT_GT(b.maxX, 0);
        }
    }
    EXPECT_TRUE(moved) << e.animation << " moves the figure";
}

TEST_P(BuiltSkeletons, MirroringRootTurnsTheFigureAndNoAnimationUndoesIt) {
    const Expected& e = GetParam();
    std::string error;
    auto data = load(e.name, error);
    ASSERT_TRUE(data) << error;
    for (const engine::SkeletonAnimation& animation : data->getAnimations()) {
        for (const engine::SkeletonBoneTimeline& timeline : animation.boneTimelines) {
            EXPECT_NE(timeline.bone, 0) << animation.name << " keys root";
        }
    }
    if (e.speaker) {
        return;  // speakers are never mirrored
    }
    engine::HeadlessApp app;
    engine::RefPtr<engine::SkeletonNode> plain(engine::SkeletonNode::createWithData(data));
    engine::RefPtr<engine::SkeletonNode> mirrored(engine::SkeletonNode::createWithData(data));
    mirrored->findBone("root")->setScaleX(-1);
    for (engine::SkeletonNode* node : {plain.get(), mirrored.get()}) {
        node->setSkin("default");
        node->addAnimation(0, e.animation, true);
        node->update(0.3f);
    }
    EXPECT_FLOAT_EQ(mirrored->findBone("root")->getScaleX(), -1);
    const VisibleBounds visible(*data, kAnims + e.name + ".png");
    const Bounds a = visible.of(*plain), b = visible.of(*mirrored);
    EXPECT_NEAR(a.minX, -b.maxX, 0.01f);
    EXPECT_NEAR(a.maxX, -b.minX, 0.01f);
    // Unmirrored the group faces left (the scene mirrors it towards a camp on the right): its
    // leader, the last walker drawn, is the leftmost.
    const std::vector<engine::SkeletonBone>& bones = plain->getBones();
    float leader = 0, others = 1e9f;
    for (const engine::SkeletonBone& bone : bones) {
        const std::string& name = bone.getName();
        if (name.rfind("walker", 0) == 0 && name.find('_') == std::string::npos) {
            others = std::min(others, bone.getWorldPosition().x);
            leader = bone.getWorldPosition().x;
        }
    }
    EXPECT_FLOAT_EQ(leader, others) << "the leader walks in front, on the left";
}

INSTANTIATE_TEST_SUITE_P(Skeletons, BuiltSkeletons, testing::ValuesIn(expectedSkeletons()),
                         [](const testing::TestParamInfo<Expected>& param) {
                             return param.param.name;
                         });
