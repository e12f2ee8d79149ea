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
// The list clips to its own rectangle: items outside the view never show around it.
#pragma once

#include <vector>  // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/extras/DragGesture.h"
#include "engine/extras/ScrollAnimation.h"
#include "engine/extras/ScrollContainer.h"

namespace engine {

class ListView : public ScrollContainer {
public:
    enum class Gravity { Left, Center, Right };
    static constexpr float kDragThreshold = DragGesture::kThreshold;
    static constexpr float kBounceTime = 0.25f;

    static ListView* create();
    static ListView* create(Size size);
    const char* getKind() const override { return "ListView"; }

    // --- items ---
    // A null or already listed item is ignored.
    void pushBackItem(Node* item);
    void insertItem(Node* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Node*>& getItems() const { return getEntries(); }
    int getItemCount() const { return getEntryCount(); }
    Node* getItem(int index) const { return getEntry(index); }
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

    void update(float dt) override;

private:
    void layoutEntries() override;
    void setOffset(float offset);
    float itemTop(int index) const;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    std::vector<float> itemTops_;  // from the container's top, going down
    float contentHeight_ = 0;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Center;
    float offset_ = 0;
    float velocity_ = 0;  // offset units per second after a flick
    ScrollAnimation glide_;
    DragGesture drag_{DragGesture::Axis::Vertical};
    float dragStartOffset_ = 0;
};

}  // namespace engine
