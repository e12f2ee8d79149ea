/*
 * Draws a padlock over a story's figure and puts a hint beneath it. Both are laid out from the
 * figure's size, while the padlock's own dimensions are fixed. The node takes the figure's size
 * with its anchor at the lower left, so its coordinates match those of the figure.
 */
#include "Classes/menus/StoryLock.h"

#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};
// The padlock is drawn, not a picture: a body and a shackle in the figures' cream.
const engine::Color4F kPadlock{0.97f, 0.95f, 0.83f, 0.85f};
constexpr float kBodyWidth = 64;
constexpr float kBodyHeight = 50;
constexpr float kShackle = 7;

}  // namespace

StoryLock* StoryLock::create(const std::string& unlockedBy, engine::Size figureSize) {
    auto* lock = engine::createObject<StoryLock>();
    if (lock && !lock->initLock(unlockedBy, figureSize)) {
        return nullptr;
    }
    return lock;
}

std::string StoryLock::hintText(const std::string& unlockedBy) {
    if (unlockedBy.empty()) {
        return Translation::create("storyLocked", "base");
    }
    std::string text = Translation::create("storyUnlockedBy", "base");
    // Texts come in capitals: so does their mark.
    const std::string mark = "{STORY}";
    const size_t at = text.find(mark);
    // Only the first mark is replaced, and its spelling must match exactly. A text without the
    // mark is returned as it is, without the title.
    return at == std::string::npos ? text : text.replace(at, mark.size(), unlockedBy);
}

bool StoryLock::initLock(const std::string& unlockedBy, engine::Size figureSize) {
    setName(kName);
    setCascadeOpacityEnabled(true);
    setContentSize(figureSize);
    setAnchorPoint({0, 0});

    auto* padlock = engine::DrawNode::create();
    const float cx = 0.5f * figureSize.width;
    // For a figure of 200 by 300 the body spans x 68 to 132 and y 126 to 176. The shackle's bars
    // stand at x 82 and 118 and rise to y 214.4.
    const float bottom = 0.42f * figureSize.height;
    padlock->drawSolidRect({cx - kBodyWidth / 2, bottom},
                           {cx + kBodyWidth / 2, bottom + kBodyHeight}, kPadlock);
    const float left = cx - kBodyWidth / 2 + 2 * kShackle;
    const float right = cx + kBodyWidth / 2 - 2 * kShackle;
    const float top = bottom + kBodyHeight + 0.6f * kBodyWidth;
    padlock->drawSegment({left, bottom + kBodyHeight}, {left, top}, kShackle / 2, kPadlock);
    padlock->drawSegment({right, bottom + kBodyHeight}, {right, top}, kShackle / 2, kPadlock);
    padlock->drawSegment({left, top}, {right, top}, kShackle / 2, kPadlock);
    padlock->drawDot({cx, bottom + 0.55f * kBodyHeight}, 6, {0.2f, 0.17f, 0.24f, 1});
    addChild(padlock, 0, "padlock");

    // The hint may be wider than the figure, up to 1.4 times its width. Without a label the
    // padlock is still shown and creation succeeds.
    if (auto* hint =
            TypeScale::createLabel(hintText(unlockedBy), TypeRole::Caption, 1,
                                   {1.4f * figureSize.width, 0}, engine::TextHAlignment::CENTER)) {
        hint->setTextColor(kCream);
        // Anchored at its top, the hint grows downwards when it wraps and does not run into the
        // padlock.
        hint->setAnchorPoint({0.5f, 1.0f});
        hint->setPosition(cx, bottom - 16);
        TypeScale::addPlate(hint);
        addChild(hint, 1, "unlockHint");
    }
    return true;
}

}  // namespace Veyrun
