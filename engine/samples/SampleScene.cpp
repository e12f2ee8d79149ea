/*
 * Fills one screen with a fixed arrangement of the engine's drawing features: colour layers, atlas
 * sprites, labels, clipping, a progress ring, line segments, effects and blur. init runs one
 * helper per group, and each places its nodes at fixed coordinates and adds them by name. The
 * sprites come from the shared SpriteFrameCache, so the atlas is loaded before any helper runs.
 * The effects are functions supplied by the caller, and an empty one leaves its nodes plainly
 * drawn.
 */
#include "engine/samples/SampleScene.h"

#include <cstdio>  // Required for: std::snprintf

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SampleScene* SampleScene::create(const Effects& effects) {
    return createObject<SampleScene>(effects);
}

// Returns the asset font when it resolves, else an absolute system path. That path is not checked
// here, which is why addLabels tests each label for null.
std::string SampleScene::findFont() {
    if (!FileUtils::getInstance().fullPathForFilename("fonts/antecessor.ttf").empty()) {
        return "fonts/antecessor.ttf";
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool SampleScene::init(const Effects& effects) {
    Scene::init();
    setName("sample");
    if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(kAtlas)) {
        // A missing atlas is logged but does not end init: the helpers skip each sprite they
        // cannot create, and layers, labels and segments still appear.
        log("SampleScene::init - error, no atlas %s", kAtlas);
    }
    addChild(LayerColor::create({51, 43, 62, 255}), -1, "background");
    addColourLayers();
    addSprites();
    addLabels();
    addClipping();
    addRingAndSegments();
    addEffects(effects);
    addBlurPanels(effects);
    return true;
}

void SampleScene::addColourLayers() {
    auto* red = LayerColor::create({200, 40, 40, 255}, 300, 160);
    red->setPosition(40, 1700);
    addChild(red, 0, "redLayer");
    auto* translucent = LayerColor::create({172, 227, 241, 128}, 300, 160);
    // Both layers are 300 x 160 and this one is shifted by 200 across and 80 down, so they overlap
    // in a 100 x 80 area where its half-transparent colour is blended with the red.
    translucent->setPosition(240, 1620);
    addChild(translucent, 0, "translucentLayer");
}

void SampleScene::addSprites() {
    const char* names[] = {"square.png", "circle.png", "arrow.png", "trimmed.png", "bunny.png"};
    float x = 620;
    for (const char* name : names) {
        if (Sprite* sprite = Sprite::createWithSpriteFrameName(name)) {
            sprite->setPosition(x, 1760);
            addChild(sprite, 0, name);
            // x moves on only when a sprite was made, so a missing frame leaves no gap. With all
            // five present they stand at 620, 720, 820, 920 and 1020.
            x += 100;
        }
    }
    if (Sprite* flipped = Sprite::createWithSpriteFrameName("arrow.png")) {
        flipped->setFlippedX(true);
        // Directly below the unflipped arrow, which is third in the row at x 820, as long as the
        // two frames before it were found.
        flipped->setPosition(820, 1660);
        addChild(flipped, 0, "arrowFlipped");
    }
}

void SampleScene::addLabels() {
    const std::string font = findFont();
    if (auto* plain = Label::createWithTTF("Año de caza: ñandú, canción", font, 56)) {
        plain->setPosition(540, 1500);
        addChild(plain, 0, "labelPlain");
    }
    if (auto* outlined = Label::createWithTTF("VEYRUN", font, 96)) {
        outlined->setTextColor({247, 241, 212, 255});
        outlined->enableOutline({47, 25, 7, 255}, 5);
        outlined->setPosition(540, 1360);
        addChild(outlined, 0, "labelOutline");
    }
    if (auto* wrapped =
            Label::createWithTTF("El grupo deja la cueva y sigue al bisonte hacia el río.", font,
                                 40, {0, 0}, TextHAlignment::CENTER)) {
        wrapped->setMaxLineWidth(560);
        wrapped->setTextColor({228, 186, 117, 255});
        wrapped->setPosition(540, 1200);
        addChild(wrapped, 0, "labelWrapped");
        // Letters fade by themselves, as typed text does.
        for (int i = 0; i < wrapped->getStringLength(); ++i) {
            // An index may have no sprite, so each letter is tested before use.
            if (Sprite* letter = wrapped->getLetter(i)) {
                // Opacity falls by 4 per letter, from 255 at index 0 to 59 at index 49, then
                // starts again at 255 at index 50. The modulus keeps the result within a uint8_t.
                letter->setOpacity(static_cast<uint8_t>(255 - (i * 4) % 200));
            }
        }
    }
}

void SampleScene::addClipping() {
    auto* clip = ClippingRectangleNode::create({0, 0, 400, 200});
    clip->setPosition(40, 860);
    addChild(clip, 0, "clip");
    // Larger than the 400 x 200 window in both directions, so the visible shape is set by the clip
    // and not by the layer.
    auto* overflow = LayerColor::create({71, 105, 63, 255}, 800, 600);
    overflow->setPosition(-200, -200);
    clip->addChild(overflow, 0, "clipContent");
    // A nested clip shows a smaller window inside the first.
    auto* inner = ClippingRectangleNode::create({0, 0, 100, 100});
    // Relative to the outer clip: the window covers x 250 to 350 and y 50 to 150, wholly inside
    // 400 x 200, so the outer clip cuts nothing from it.
    inner->setPosition(250, 50);
    clip->addChild(inner, 1, "innerClip");
    auto* innerContent = LayerColor::create({247, 241, 212, 255}, 400, 400);
    innerContent->setPosition(-150, -150);
    inner->addChild(innerContent);
}

void SampleScene::addRingAndSegments() {
    if (Sprite* ringSprite = Sprite::createWithSpriteFrameName("ring.png")) {
        // The sprite is handed to the timer and not added to the scene itself; the timer is the
        // node that gets the name and position.
        auto* ring = ProgressTimer::create(ringSprite);
        ring->setPercentage(75);
        ring->setPosition(800, 960);
        addChild(ring, 0, "ring");
    }
    auto* path = DrawNode::create();
    const Vec2 points[] = {{80, 760}, {300, 820}, {520, 740}, {760, 800}, {1000, 760}};
    // Five points make four segments. Testing i + 1 keeps points[i + 1] inside the array.
    for (size_t i = 0; i + 1 < sizeof points / sizeof points[0]; ++i) {
        path->drawSegment(points[i], points[i + 1], 6, {0.28f, 0.15f, 0.04f, 1});
    }
    path->drawDot({540, 700}, 14, {0.97f, 0.95f, 0.83f, 1});
    addChild(path, 0, "segments");
}

void SampleScene::addEffects(const Effects& effects) {
    struct Entry {
        const char* name;
        // Points into the caller's Effects, which is valid here because the entries are used only
        // during this call.
        const std::function<void(Node*)>* effect;
        float x;
    };
    const Entry entries[] = {{"grey", &effects.grey, 200},
                             {"outline", &effects.outline, 540},
                             {"redTint", &effects.redTint, 880}};
    for (const Entry& entry : entries) {
        Sprite* sprite = Sprite::createWithSpriteFrameName("circle.png");
        if (!sprite) {
            continue;
        }
        sprite->setScale(2);
        sprite->setPosition(entry.x, 560);
        addChild(sprite, 0, entry.name);
        // Calling an empty std::function would throw, so an unset effect is skipped. The sprite is
        // already in the scene when its effect runs.
        if (*entry.effect) {
            (*entry.effect)(sprite);
        }
    }
}

// Builds a new 240 x 240 picture on each call, since a node can have only one parent and each blur
// panel needs its own.
Node* SampleScene::makeBlurPicture() {
    auto* picture = Node::create();
    picture->setContentSize({240, 240});
    picture->setAnchorPoint({0, 0});
    // Eight stripes of 30 fill the width of 240 exactly. Their alternating dark and light colours
    // give hard edges on which a blur is easy to see.
    for (int i = 0; i < 8; ++i) {
        Color4B colour = i % 2 ? Color4B{247, 241, 212, 255} : Color4B{100, 61, 22, 255};
        auto* stripe = LayerColor::create(colour, 30, 240);
        stripe->setPosition(static_cast<float>(i * 30), 0);
        picture->addChild(stripe);
    }
    if (Sprite* circle = Sprite::createWithSpriteFrameName("circle.png")) {
        circle->setPosition(120, 120);
        picture->addChild(circle, 1);
    }
    return picture;
}

// Shows the same picture at strengths 0, 0.5 and 1. The panels are 240 wide and 360 apart, which
// leaves gaps of 120.
void SampleScene::addBlurPanels(const Effects& effects) {
    const struct {
        const char* name;
        float strength;
        float x;
    } panels[] = {{"blur0", 0, 60}, {"blur50", 0.5f, 420}, {"blur100", 1, 780}};
    for (const auto& panel : panels) {
        auto* holder = Node::create();
        holder->setContentSize({240, 240});
        holder->setPosition(panel.x, 120);
        addChild(holder, 0, panel.name);
        Node* picture = makeBlurPicture();
        holder->addChild(picture, 0, "picture");
        // The effect gets both the holder and the picture, so it runs after the two are linked and
        // in the scene. Strength 0 is passed on like the others, not treated as "no effect".
        if (effects.blur) {
            effects.blur(holder, picture, panel.strength);
        }
    }
}

}  // namespace engine
