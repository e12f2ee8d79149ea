// Every frame the game draws with the outline effect, taken from the built atlases and drawn
// offscreen twice, plain and outlined: the outline must show all round the picture, and the
// quad's outer ring must stay as the plain picture leaves it. The outline samples 10 texture
// pixels around each drawn pixel, so a frame trimmed to its opaque pixels has no room for it,
// and a neighbour packed close by shows up as stray outline pieces.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max
#include <fstream>    // Required for: std::ifstream
#include <set>        // Required for: std::set
#include <sstream>    // Required for: std::istringstream
#include <string>     // Required for: std::string
#include <utility>    // Required for: std::pair
#include <vector>     // Required for: std::vector

#include "Classes/shell/ShaderOutline.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/render/GLTestContext.h"
#include "tools/atlas-packer/Atlas.h"        // Required for: PackOptions::outlineRoom
#include "tools/atlas-packer/Image.h"        // Required for: reading the built pages' pixels
#include "tools/atlas-packer/PlistReader.h"  // Required for: the built pages' frames

namespace {

using engine::Color4B;

// (page, frame) for every inventory line marked "outlined".
std::vector<std::pair<std::string, std::string>> outlinedFrames() {
    std::vector<std::pair<std::string, std::string>> frames;
    std::ifstream in(VEYRUN_ART_INVENTORY);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string target, name, mark;
        fields >> target >> name >> mark;
        if (!target.empty() && target[0] != '#' && mark == "outlined") {
            frames.emplace_back(target, name);
        }
    }
    return frames;
}

// The outline spreads 10 pixels; its tip fades with filtering, so 8 is what must show.
const int kOutlineReach = 8;
const int kRing = 2;                          // the quad's outer ring that must stay untouched
const Color4B kBackground{20, 60, 120, 255};  // far from the outline's red
const engine::Vec2 kPlace{100, 100};          // whole pixels, so texels fall on screen pixels

bool same(Color4B a, Color4B b, int tolerance) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// Screen-pixel box, y up, ends excluded.
struct Box {
    int x0, y0, x1, y1;
};

class OutlinedFrames : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
        scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(kBackground));
        app.director().runWithScene(scene);
        app.step();
    }

    engine::Image draw(engine::Sprite* sprite, bool outlined) {
        if (outlined) {
            Veyrun::ShaderOutline::getInstance()->apply(sprite);
        } else {
            sprite->setProgramState(nullptr);  // the default textured program
        }
        app.step();
        return renderer->readScreen();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(OutlinedFrames, TheGameOutlinesTheButtonsSpotsAndCampMarkers) {
    std::set<std::string> marked;
    for (const auto& [page, name] : outlinedFrames()) {
        marked.insert(name);
    }
    // Part of what the scenes outline: losing a mark here would bring the fault back.
    for (const char* name : {"back.png", "mainMenu.png", "veyrurpedia.png", "camp.png",
                             "gather_antecessor.png", "move_neanderthal.png"}) {
        EXPECT_EQ(marked.count(name), 1u) << name;
    }
}

TEST(OutlinedFramesInPages, KeepTransparentRoomInsideAndEmptyPageAround) {
    const int room = atlas::PackOptions{}.outlineRoom;
    ASSERT_GE(room, 12);
    const std::string gui = std::string(VEYRUN_BUILT_ASSETS) + "/gui/";
    for (const auto& [page, name] : outlinedFrames()) {
        SCOPED_TRACE(page + " " + name);
        const atlas::PageInfo info = atlas::readPagePlist(gui + page + ".plist");
        const atlas::Image texture = atlas::readPng(gui + info.textureFileName);
        const auto frame = std::find_if(info.frames.begin(), info.frames.end(),
                                        [&](const atlas::Frame& f) { return f.name == name; });
        ASSERT_NE(frame, info.frames.end());
        const int w = frame->rotated ? frame->rect.h : frame->rect.w;
        const int h = frame->rotated ? frame->rect.w : frame->rect.h;
        int inRoom = 0, aroundIt = 0;
        for (int y = frame->rect.y - room; y < frame->rect.y + h + room; ++y) {
            for (int x = frame->rect.x - room; x < frame->rect.x + w + room; ++x) {
                if (x < 0 || y < 0 || x >= texture.width() || y >= texture.height() ||
                    texture.at(x, y).a == 0) {
                    continue;
                }
                const int dx = std::min(x - frame->rect.x, frame->rect.x + w - 1 - x);
                const int dy = std::min(y - frame->rect.y, frame->rect.y + h - 1 - y);
                const int inside = std::min(dx, dy);  // negative: outside the rectangle
                inRoom += inside >= 0 && inside < room;
                aroundIt += inside < 0;
            }
        }
        EXPECT_EQ(inRoom, 0) << "opaque pixels in the frame's own room";
        EXPECT_EQ(aroundIt, 0) << "another frame within " << room << " px";
    }
}

TEST_F(OutlinedFrames, OutlineShowsAllRoundAndNothingReachesTheQuadsEdge) {
    const auto frames = outlinedFrames();
    ASSERT_FALSE(frames.empty()) << "no frame of " << VEYRUN_ART_INVENTORY << " is outlined";
    for (const auto& [page, name] : frames) {
        SCOPED_TRACE(page + " " + name);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("gui/" + page +
                                                                                    ".plist"));
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(kPlace);
        scene->addChild(sprite);

        // The quad: the trimmed rectangle, placed inside the untrimmed source by the offset.
        const engine::SpriteFrame* frame = sprite->getSpriteFrame();
        const engine::Size source = frame->getOriginalSize();
        const engine::Size trimmed = frame->getRect().size;
        const int left =
            static_cast<int>(kPlace.x + (source.width - trimmed.width) / 2 + frame->getOffset().x);
        const int bottom = static_cast<int>(kPlace.y + (source.height - trimmed.height) / 2 +
                                            frame->getOffset().y);
        const Box quad{left, bottom, left + static_cast<int>(trimmed.width),
                       bottom + static_cast<int>(trimmed.height)};

        const engine::Image plain = draw(sprite, false);
        const engine::Image outlined = draw(sprite, true);
        sprite->removeFromParent();

        Box opaque{quad.x1, quad.y1, quad.x0, quad.y0};  // what the plain picture covers
        for (int y = quad.y0; y < quad.y1; ++y) {
            for (int x = quad.x0; x < quad.x1; ++x) {
                if (!same(at(plain, x, y), kBackground, 2)) {
                    opaque = {std::min(opaque.x0, x), std::min(opaque.y0, y),
                              std::max(opaque.x1, x + 1), std::max(opaque.y1, y + 1)};
                }
            }
        }
        ASSERT_LT(opaque.x0, opaque.x1) << "the plain picture shows nothing";

        // (1) Outline-coloured pixels where the plain picture shows the background: how far they
        // reach past the picture on each side.
        int reachLeft = 0, reachRight = 0, reachDown = 0, reachUp = 0;
        // (2) Outer ring pixels that the outline changed.
        int ringChanged = 0;
        std::string firstChanged;
        for (int y = quad.y0; y < quad.y1; ++y) {
            for (int x = quad.x0; x < quad.x1; ++x) {
                const Color4B before = at(plain, x, y), after = at(outlined, x, y);
                const bool inRing = x < quad.x0 + kRing || x >= quad.x1 - kRing ||
                                    y < quad.y0 + kRing || y >= quad.y1 - kRing;
                if (inRing && !same(before, after, 6)) {
                    if (ringChanged++ == 0) {
                        firstChanged = std::to_string(x - quad.x0) + "," +
                                       std::to_string(y - quad.y0) + " of the quad";
                    }
                }
                const bool outline =
                    same(before, kBackground, 2) && after.r > before.r + 60 && after.r > after.b;
                if (outline) {
                    reachLeft = std::max(reachLeft, opaque.x0 - x);
                    reachRight = std::max(reachRight, x + 1 - opaque.x1);
                    reachDown = std::max(reachDown, opaque.y0 - y);
                    reachUp = std::max(reachUp, y + 1 - opaque.y1);
                }
            }
        }
        EXPECT_GE(reachLeft, kOutlineReach) << "outline cut off on the left";
        EXPECT_GE(reachRight, kOutlineReach) << "outline cut off on the right";
        EXPECT_GE(reachDown, kOutlineReach) << "outline cut off at the bottom";
        EXPECT_GE(reachUp, kOutlineReach) << "outline cut off at the top";
        EXPECT_EQ(ringChanged, 0) << "the outline reaches the quad's edge (a neighbour in the "
                                     "page, or no room), first at "
                                  << firstChanged;
    }
}

}  // namespace
