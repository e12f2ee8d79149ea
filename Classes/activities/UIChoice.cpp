/*
 * Builds and runs a panel of swipeable option pages, each with a picture above a board of cost and
 * result icons. Subclasses fill it from initConcrete: they add a page, its picture and its board,
 * reset the icon cursors, then add costs and results, which continue from wherever the cursors
 * stand. Page names are the option ids and child names such as "costs" or "panel" are how later
 * calls find their nodes, so both must stay as they are. Each frame the panel hides distant pages,
 * updates the arrows and calls the scene back; removing the last page ends that.
 */
#include "Classes/activities/UIChoice.h"

#include "Classes/activities/ItemIcons.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/PageView.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};
constexpr engine::Color4B kOutline{47, 25, 7, 255};
// Marked icons carry this tag, so a later refresh leaves their blink alone.
constexpr int kMarkedTag = 0x6d61726b;

float inverseHeightPercentage() {
    float percentage = UserData::getInstance().getHeightPercentage();
    // A percentage of zero or less counts as full height, which also avoids dividing by zero.
    return percentage > 0 ? 1.0f / percentage : 1.0f;
}

// Pictures grow with taller screens, but never past the page's width: the board art is nearly
// as wide as the design width, and cut-off icons would hide what an option costs.
float scaleWithin(const engine::Node* picture, float width) {
    float scale = inverseHeightPercentage();
    float pictureWidth = picture->getContentSize().width;
    // With a height percentage of 0.8 the scale starts at 1.25; a picture 1000 wide on a page of
    // 1080 would then take 1250, so the scale drops to 1.08. A width of zero on either side skips
    // the limit.
    if (pictureWidth > 0 && width > 0 && pictureWidth * scale > width) {
        scale = width / pictureWidth;
    }
    return scale;
}

// The page arrows stand beside the picture, above the board's top at every shape.
constexpr float kArrowHeight = 0.56f;

}  // namespace

UIChoice* UIChoice::create() {
    return engine::createObject<UIChoice>();
}

bool UIChoice::init() {
    engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // From 0.9 of the height down to a third: clear of the run button under it at every shape.
    setContentSize({visible.width, visible.height * 0.57f});
    setAnchorPoint({0.5f, 1.0f});
    setCascadeOpacityEnabled(true);

    pages_ = engine::PageView::create(getContentSize());
    pages_->setTouchEnabled(true);
    pages_->setAnchorPoint({0.5f, 0.5f});
    pages_->setPositionNormalized({0.5f, 0.5f});
    pages_->setCascadeOpacityEnabled(true);
    addChild(pages_, 0, "pages");

    // The arrows have a layer of their own, as large as the panel and above the pages, so they
    // stay put while the pages scroll beneath them.
    arrows_ = engine::Node::create();
    arrows_->setContentSize(getContentSize());
    arrows_->setAnchorPoint({0.5f, 0.5f});
    arrows_->setPositionNormalized({0.5f, 0.5f});
    arrows_->setCascadeOpacityEnabled(true);
    addChild(arrows_, 1, "arrows");
    if (auto* prev = engine::Sprite::createWithSpriteFrameName("arrow.png")) {
        prev->setAnchorPoint({0.0f, 0.5f});
        prev->setPositionNormalized({0.03f, kArrowHeight});
        arrows_->addChild(prev, 100, "prev");
        addArrowButton(prev, -1);
    }
    if (auto* next = engine::Sprite::createWithSpriteFrameName("arrow.png")) {
        next->setFlippedX(true);
        next->setAnchorPoint({1.0f, 0.5f});
        next->setPositionNormalized({0.97f, kArrowHeight});
        arrows_->addChild(next, 100, "next");
        addArrowButton(next, 1);
    }

    // The panel's own area: every touch on it taps; off the arrows it goes on to the board under
    // it or, unclaimed, to the page view's swipe.
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           arrows_);

    // Comes last because subclasses add their pages here and need pages_, and fitSpriteAboveBoard
    // measures the "prev" arrow in arrows_.
    initConcrete();
    return true;
}

engine::Node* UIChoice::getCurrentPage() const {
    return pages_->getPage(pages_->getCurrentPageIndex());
}

engine::Node* UIChoice::findPage(const std::string& id) const {
    for (engine::Node* page : pages_->getPages()) {
        if (page->getName() == id) {
            return page;
        }
    }
    return nullptr;
}

void UIChoice::update(float /*dt*/) {
    // Only the page in view and its neighbours can show (the view clips the rest), so the others
    // are not drawn at all.
    const int current = pages_->getCurrentPageIndex();
    const std::vector<engine::Node*>& pages = pages_->getPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        // With page 3 in view, pages 2, 3 and 4 are visible. The neighbours have to be, since a
        // swipe brings them into view before the index changes.
        pages[static_cast<size_t>(i)]->setVisible(i >= current - 1 && i <= current + 1);
    }
    updateArrows();
    if (frameCallback_) {
        frameCallback_();
    }
}

void UIChoice::updateArrows() {
    int index = pages_->getCurrentPageIndex();
    if (auto* prev = arrows_->getChildByName("prev")) {
        prev->setVisible(index > 0);
    }
    if (auto* next = arrows_->getChildByName("next")) {
        // The test for index >= 0 keeps the arrow hidden when no page is current. With five pages
        // it shows at indices 0 to 3.
        next->setVisible(index >= 0 && index < pages_->getPageCount() - 1);
    }
}

// --- touches ---

bool UIChoice::isOnPanel(const engine::Touch& touch) const {
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the panel's own. A panel without a parent contains no touch.
    return getParent() &&
           getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch.getLocation()));
}

bool UIChoice::touchDown(const engine::Touch& touch) {
    if (!isOnPanel(touch)) {
        return false;
    }
    AudioRepository::getInstance().tap();
    // Both outcomes return false, so the sound is a side effect and the touch stays free for the
    // board or the swipe.
    return false;
}

void UIChoice::addArrowButton(engine::Node* arrow, int step) {
    engine::Button* button = engine::Button::cover(arrow);
    AudioRepository::soundTaps(button);
    button->onPress = [this, step](const engine::Touch&) {
        const int index = pages_->getCurrentPageIndex() + step;
        // On page 0 a step of -1 gives -1 and nothing scrolls, yet the press is still claimed and
        // does not reach what lies under the arrow.
        if (index >= 0 && index < pages_->getPageCount()) {
            pages_->scrollToPage(index);
        }
        return true;
    };
}

// --- pages ---

engine::Node* UIChoice::addOption(const std::string& id) {
    auto* page = engine::Node::create();
    page->setAnchorPoint({0.5f, 0.5f});
    page->setCascadeOpacityEnabled(true);
    pages_->addPage(page);
    // The name is the key for findPage, and subclasses may read the option's id back from it, so
    // ids must be unique within a panel: findPage returns the first match.
    page->setName(id);
    return page;
}

void UIChoice::addSprite(engine::Node* page, const std::string& name) {
    auto* sprite = engine::Sprite::createWithSpriteFrameName(name + ".png");
    // A missing picture leaves the page without a "sprite" child, which is why later users of that
    // name check for it.
    if (!sprite) {
        return;
    }
    sprite->setScale(scaleWithin(sprite, page->getContentSize().width));
    sprite->setAnchorPoint({0.5f, 1.0f});
    sprite->setPositionNormalized({0.5f, 1.0f});
    page->addChild(sprite, 0, "sprite");
}

void UIChoice::addRawSprite(engine::Node* page, const std::string& name) {
    auto* sprite = engine::Sprite::create(name + ".png");
    if (!sprite) {
        return;
    }
    sprite->setScale(scaleWithin(sprite, page->getContentSize().width));
    sprite->setAnchorPoint({0.5f, 1.0f});
    sprite->setPositionNormalized({0.5f, 1.0f});
    page->addChild(sprite, 0, "sprite");
}

// Needs both the picture and the board on the page already, and does nothing if one is absent. It
// can only shrink the picture, since the scale it already has is one of the limits.
void UIChoice::fitSpriteAboveBoard(engine::Node* page, float topY) {
    engine::Node* sprite = page->getChildByName("sprite");
    engine::Node* board = page->getChildByName("panel");
    if (!sprite || !board) {
        return;
    }
    const engine::Size pageSize = page->getContentSize();
    const engine::Size picture = sprite->getContentSize();
    const float boardTop = board->getBoundingBox().getMaxY();
    // The arrows stand at either side of the page: the picture keeps between them.
    float sideMargin = 0;
    if (engine::Node* prev = arrows_ ? arrows_->getChildByName("prev") : nullptr) {
        sideMargin = prev->getBoundingBox().getMaxX();
    }
    // The margin counts twice because the picture is centred: it must clear the arrow on the right
    // as well as the measured one on the left.
    const float slotWidth = pageSize.width - 2 * sideMargin;
    const float slotHeight = pageSize.height - boardTop;
    // Sizes of zero or less would give a division by zero or a negative scale, so the picture
    // keeps its place and scale.
    if (picture.width <= 0 || picture.height <= 0 || slotWidth <= 0 || slotHeight <= 0) {
        return;
    }
    // On a page 1000 high with the board's top at 400, the slot is 600 high; a picture 800 high is
    // scaled to 0.75 at most.
    const float scale =
        std::min({sprite->getScaleX(), slotWidth / picture.width, slotHeight / picture.height});
    sprite->setScale(scale);
    // The top is raised where the picture would otherwise reach into the board. With the board's
    // top at 400 and a scaled height of 400, a topY of 0.9 gives 900 and stands, while 0.7 gives
    // 700 and is raised to 800.
    const float top = std::max(pageSize.height * topY, boardTop + picture.height * scale);
    sprite->setAnchorPoint({0.5f, 1.0f});
    sprite->setPosition({pageSize.width / 2, std::min(top, pageSize.height)});
}

void UIChoice::addLabel(engine::Node* page, const std::string& text) {
    // The factor is relative to the role's own size, so dividing 45 by that size asks for 45
    // whatever Body is set to.
    auto* label = TypeScale::createEmphasised(
        text, TypeRole::Body, 45.0f / TypeScale::size(TypeRole::Body), TypeScale::worldScale(page));
    if (!label) {
        return;
    }
    // The right edge sits at 85 % of the page, so a wrapping width of 60 % keeps the text between
    // 25 % and 85 %.
    label->setMaxLineWidth(page->getContentSize().width * 0.6f);
    // The label's box is the whole wrapping width: the text keeps to its right edge.
    label->setAlignment(engine::TextHAlignment::RIGHT);
    label->setAnchorPoint({1.0f, 1.0f});
    label->setPositionNormalized({0.85f, 1.0f});
    label->setTextColor(kCream);
    label->enableOutline(kOutline, 3);
    page->addChild(label);
}

engine::Node* UIChoice::boardLabel(const std::string& text, float size, float parentScale) {
    // Board headings keep their drawn size where it is larger than a title's floor.
    auto* label = TypeScale::createEmphasised(text, TypeRole::Hint,
                                              size / TypeScale::size(TypeRole::Hint), parentScale);
    if (label) {
        label->setTextColor(kCream);
        label->enableOutline(kOutline, 3);
    }
    return label;
}

// Copies the panel's scale, size, anchor and place, so a position on the overlay lands on the same
// spot of the board. Call it once the panel is fully placed: later changes to the panel do not
// follow. As siblings of the panel, overlays can be hidden while the board stays in view.
engine::Node* UIChoice::overlayLike(engine::Node* panel) {
    auto* overlay = engine::Node::create();
    overlay->setScale(panel->getScaleX(), panel->getScaleY());
    overlay->setContentSize(panel->getContentSize());
    overlay->setAnchorPoint(panel->getAnchorPoint());
    overlay->setPositionNormalized(panel->getPositionNormalized());
    overlay->setCascadeOpacityEnabled(true);
    return overlay;
}

engine::Node* UIChoice::addPanel(engine::Node* page) {
    auto* panel = engine::Sprite::createWithSpriteFrameName("strategy.png");
    if (!panel) {
        // Without its picture the board still holds the icons, so the page stays usable.
        panel = engine::Sprite::create();
        panel->setContentSize({900, 500});
    }
    panel->setScale(scaleWithin(panel, page->getContentSize().width * 0.98f));
    panel->setAnchorPoint({0.5f, 0.0f});
    panel->setPositionNormalized({0.5f, 0.0f});
    panel->setCascadeOpacityEnabled(true);
    // The low order draws the board behind the picture and the overlays, which are added at 0.
    page->addChild(panel, -100, "panel");
    page->addChild(overlayLike(panel), 0, "costs");
    page->addChild(overlayLike(panel), 0, "result");

    // The headings are children of the panel, so their text size has to allow for the panel's
    // scale on top of the page's.
    const float boardScale = TypeScale::worldScale(page) * panel->getScaleY();
    if (auto* cost = boardLabel(Translation::create("cost", "base"), 45, boardScale)) {
        cost->setAnchorPoint({0.0f, 0.0f});
        cost->setPositionNormalized({0.1f, 0.65f});
        // Named so that a subclass can hide this heading alone.
        panel->addChild(cost, 0, "costLabel");
    }
    if (auto* result = boardLabel(Translation::create("result", "base"), 45, boardScale)) {
        result->setAnchorPoint({1.0f, 0.0f});
        result->setPositionNormalized({0.9f, 0.65f});
        panel->addChild(result);
    }
    return panel;
}

// Call this for each page before adding icons; otherwise they carry on from the previous page's
// last row. Origins are in the board's unscaled units: on a board of 900 by 500, costs start at
// (72, 300) and results at (828, 300). The cursors count icons, not pixels.
void UIChoice::resetItemPositions(engine::Node* board) {
    engine::Size size = board->getContentSize();
    costOrigin_ = {size.width * 0.08f, size.height * 0.6f};
    resultOrigin_ = {size.width * 0.92f, size.height * 0.6f};
    costCursor_ = {0, 0};
    resultCursor_ = {0, 0};
}

void UIChoice::addCost(engine::Node* page, const std::string& id, int amount) {
    if (auto* costs = page->getChildByName("costs")) {
        addItem(costs, id, amount, costOrigin_, costCursor_, 1.0f);
    }
}

void UIChoice::addResult(engine::Node* page, const std::string& id, int amount) {
    if (auto* result = page->getChildByName("result")) {
        addItem(result, id, amount, resultOrigin_, resultCursor_, -1.0f);
    }
}

void UIChoice::addTextResult(engine::Node* page, const std::string& text) {
    auto* result = page->getChildByName("result");
    auto* label =
        result ? TypeScale::createLabel(text, TypeRole::Caption, TypeScale::worldScale(result))
               : nullptr;
    if (!result || !label) {
        return;
    }
    label->setAnchorPoint({1.0f, 1.0f});
    // The text starts where the first result icon would, and the cursor does not move, so a page
    // should use either text or icons for its result.
    label->setPosition(resultOrigin_);
    label->setAlignment(engine::TextHAlignment::RIGHT);
    label->setMaxLineWidth(page->getContentSize().width * 0.45f);
    label->setTextColor(kCream);
    label->enableOutline(kOutline, 3);
    result->addChild(label);
}

// Lays out the icons of one item and leaves the cursor after the last, so the next item continues
// in the same row. A direction of 1 fills from left to right, -1 from right to left.
void UIChoice::addItem(engine::Node* board, const std::string& id, int amount, engine::Vec2 origin,
                       engine::Vec2& cursor, float direction) {
    for (const ItemIcons::Icon& item : ItemIcons::layout(id, amount)) {
        auto* icon = engine::Sprite::createWithSpriteFrameName("icon_" + id + ".png");
        if (!icon) {
            // An icon without a picture takes no column, so the row closes up with no gap.
            continue;
        }
        if (item.units == ItemIcons::kFive) {
            // The figure is a child of the icon and shrinks with it, which is why kIconScale
            // enters both its size and its parent scale.
            if (auto* five = TypeScale::createEmphasised(
                    "5", TypeRole::Number, 100.0f * kIconScale / TypeScale::size(TypeRole::Number),
                    kIconScale * TypeScale::worldScale(board))) {
                five->setAnchorPoint({1.0f, 0.0f});
                five->setPositionNormalized({0.98f, 0.02f});
                five->setTextColor(kCream);
                five->enableOutline(kOutline, 5);
                icon->addChild(five);
            }
        }
        // The anchor is on the side the row starts from, so the first icon touches the origin and
        // the rest extend towards the middle of the board.
        icon->setAnchorPoint({direction > 0 ? 0.0f : 1.0f, 1.0f});
        icon->setScale(kIconScale);
        icon->setCascadeOpacityEnabled(true);
        engine::Size size = icon->getContentSize();
        // For a picture 100 wide at scale 0.5, column 2 lies 100 from the origin: to the right for
        // costs, to the left for results. Rows go downwards, hence the minus.
        icon->setPosition(origin.x + cursor.x * direction * kIconScale * size.width,
                          origin.y - cursor.y * kIconScale * size.height);
        // The layout's name is what updateRequirement2 and markHaveNeed later look the icon up by.
        board->addChild(icon, 0, item.name);
        cursor.x += 1;
        // After the fourth icon the cursor goes from column 3 to column 0 of the next row; five
        // icons leave it at column 1 of row 1.
        if (cursor.x > kColumns - 1) {
            cursor.x = 0;
            cursor.y += 1;
        }
    }
}

void UIChoice::updateRequirement2(engine::Node* costs, const std::string& id, int amount,
                                  int available) {
    if (!costs) {
        return;
    }
    // Runs on each call, even when all missing icons are already marked, because the "have/need"
    // figures can still change.
    markHaveNeed(costs, id, amount, available);
    for (const std::string& name : ItemIcons::missing(id, amount, available)) {
        engine::Node* icon = costs->getChildByName(name);
        if (!icon || icon->getTag() == kMarkedTag) {
            continue;
        }
        icon->setTag(kMarkedTag);
        icon->stopAllActions();
        // Half a second hidden and half a second shown, without end. The tag set above keeps
        // repeated refreshes from restarting the cycle.
        icon->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(0.5f),
                                      engine::Show::create(), engine::DelayTime::create(0.5f)})));
        ShaderGrey::getInstance()->apply(icon);
    }
}

void UIChoice::removeOption(engine::Node* page) {
    pages_->removePage(page);
    // The scene drops its choice for any removed page, not just the last one, so it cannot go on
    // holding the id of a page that is gone.
    if (clearChoice_) {
        clearChoice_();
    }
    if (pages_->getPageCount() == 0) {
        // Nothing left to follow: the frame callback would only clear the choice again.
        unscheduleUpdate();
        if (getParent()) {
            if (auto* run = getParent()->getChildByName("run")) {
                run->setVisible(false);
            }
        }
        // With updates stopped, updateArrows no longer runs, so the arrows are hidden by hand.
        if (auto* prev = arrows_->getChildByName("prev")) {
            prev->setVisible(false);
        }
        if (auto* next = arrows_->getChildByName("next")) {
            next->setVisible(false);
        }
    }
}

void UIChoice::markHaveNeed(engine::Node* costs, const std::string& id, int amount, int available) {
    const std::string name = haveNeedName(id);
    // The mark is found again by name, so a refresh reuses the label instead of stacking a second
    // one on it.
    auto* mark = dynamic_cast<engine::Label*>(costs->getChildByName(name));
    const std::vector<ItemIcons::Icon> icons = ItemIcons::layout(id, amount);
    engine::Node* first = icons.empty() ? nullptr : costs->getChildByName(icons.front().name);
    // The mark goes when the cost can be met, and also when there is no first icon to place it on.
    if (available >= amount || !first) {
        if (mark) {
            mark->removeFromParent();
        }
        return;
    }
    if (!mark) {
        mark = TypeScale::createLabel("", TypeRole::Caption, TypeScale::worldScale(costs));
        if (!mark) {
            return;
        }
        mark->setTextColor(kCream);
        mark->setAnchorPoint({0.5f, 0.5f});
        // A child of the overlay and not of the icon, so it neither blinks nor turns grey with it.
        // Its order of 5 puts it above the icons at 0.
        costs->addChild(mark, 5, name);
    }
    mark->setString(haveNeedText(available, amount));
    // A red plate: missing at a glance, and cream on it reads whatever the board is.
    TypeScale::addPlate(mark, kMissingPlate, 6.0f);
    const engine::Rect box = first->getBoundingBox();
    mark->setPosition(box.getMidX(), box.getMidY());
}

std::string UIChoice::haveNeedText(int available, int amount) {
    // A negative count reads as none: -1 of 3 gives "0/3".
    return std::to_string(std::max(available, 0)) + "/" + std::to_string(amount);
}

}  // namespace Veyrun
