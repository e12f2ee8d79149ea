// A vertical scrolling list: items stacked from the top down, dragged with one finger, gliding
// on after a flick and springing back at either end.
//
// Ownership: the list owns its items (children of its inner "container" node) and its touch
// listener; removing an item releases it.
//
//   auto* list = engine::ListView::create({1000, 1300});
//   list->setItemsMargin(20);
//   for (const auto& entry : resources) {
//       list->pushBackItem(makeEntry(entry));   // any node; its scaled bounding size counts
//   }
//   list->jumpToTop();
//
//   container (height = items + margins, at least the view's)
//   +-----------+ <- item 0's top at the container's top
//   |  item 0   |
//   |  item 1   |   the view shows the part from (top - offset - view height) to (top - offset);
//   |  item 2   |   offset 0 shows the top, getMaxScrollOffset() the bottom
//   +-----------+
//
// Touches: claimed when they begin inside the view, never swallowed; a touch scrolls once it has
// gone kDragThreshold up or down (more than sideways), so sideways drags reach a paged view
// around the list.
// NOTE: the list does not clip; items outside the view show unless something above clips them.
#pragma once

#include <vector>  // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/extras/ScrollAnimation.h"
#include "engine/render/ClippingRectangleNode.h"

namespace engine {

// Clips to its own content rectangle, so only the pages (items) in view show.
class ListView : public ClippingRectangleNode {
public:
    enum class Gravity { Left, Center, Right };
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kBounceTime = 0.25f;

    static ListView* create();
    static ListView* create(Size size);
    bool init() override;
    const char* getKind() const override { return "ListView"; }
    void setContentSize(Size size) override;

    // --- items ---
    // A null or already listed item is ignored.
    void pushBackItem(Node* item);
    void insertItem(Node* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Node*>& getItems() const { return items_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    Node* getItem(int index) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    // Lays the items out again (after an item changed its size).
    void refreshView();

    // --- position ---
    float getScrollOffset() const { return offset_; }
    float getMaxScrollOffset() const;
    void jumpToTop() { jumpToOffset(0); }
    void jumpToBottom() { jumpToOffset(getMaxScrollOffset()); }
    // Clamped to [0, getMaxScrollOffset()].
    void jumpToOffset(float offset);
    void scrollToTop(float duration) { scrollToOffset(0, duration); }
    void scrollToBottom(float duration) { scrollToOffset(getMaxScrollOffset(), duration); }
    // Glides so that the item's top meets the view's top (as far as the list allows).
    void scrollToItem(int index, float duration);
    void scrollToOffset(float offset, float duration);
    bool isScrolling() const { return glide_.isRunning() || velocity_ != 0; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    void onEnter() override;
    void update(float dt) override;

private:
    void layoutItems();
    void setOffset(float offset);
    float itemTop(int index) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);

    Node* container_ = nullptr;
    std::vector<Node*> items_;
    std::vector<float> itemTops_;  // from the container's top, going down
    float contentHeight_ = 0;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Center;
    float offset_ = 0;
    float velocity_ = 0;  // offset units per second after a flick
    ScrollAnimation glide_;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;
    float dragStartOffset_ = 0;
    float dragStartY_ = 0;
    float lastDragY_ = 0;
    float dragMovedThisFrame_ = 0;
};

}  // namespace engine
