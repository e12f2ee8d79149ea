// What the paged view and the list view share: a view that clips to its own rectangle, holds its
// entries (pages, items) in an inner "container" node that scrolls, and follows one finger
// through a touch listener registered each time it enters the stage.
//
// Ownership: the view owns its entries (children of the container) and its touch listener;
// removing an entry releases it.
//
// Subclasses lay the entries out and read the touches:
//
//   class Carousel : public ScrollContainer {
//       void layoutEntries() override;              // place getEntries() in the container
//       bool touchBegan(const Touch& t) override;  // claim touches that begin inside
//       void touchMoved(const Touch& t) override;
//       void touchEnded(const Touch& t) override;
//   };
#pragma once

#include <vector>  // Required for: std::vector

#include "engine/core/TouchDispatcher.h"
#include "engine/render/ClippingRectangleNode.h"

namespace engine {

class ScrollContainer : public ClippingRectangleNode {
public:
    bool init() override;
    // Clips to the new size and lays the entries out again.
    void setContentSize(Size size) override;
    void onEnter() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

protected:
    // A null or already held entry is refused (false); `index` is clamped to [0, count].
    bool insertEntry(Node* entry, int index);
    // False when the entry is not held.
    bool removeEntry(Node* entry);
    void removeAllEntries();
    const std::vector<Node*>& getEntries() const { return entries_; }
    int getEntryCount() const { return static_cast<int>(entries_.size()); }
    // nullptr when out of range.
    Node* getEntry(int index) const;
    Node* getContainer() const { return container_; }

    virtual void layoutEntries() = 0;
    virtual bool touchBegan(const Touch& touch) = 0;
    virtual void touchMoved(const Touch& touch) = 0;
    virtual void touchEnded(const Touch& touch) = 0;

private:
    Node* container_ = nullptr;
    std::vector<Node*> entries_;
    bool touchEnabled_ = true;
};

}  // namespace engine
