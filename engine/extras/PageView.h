// A horizontal paged view: pages of the view's size side by side, dragged with one finger and
// snapped to a page on release, or scrolled to a page by index.
//
// Ownership: the view owns its pages (they are children of its inner "container" node) and its
// touch listener; removing a page releases it (see ScrollContainer).
//
//   auto* pages = engine::PageView::create({900, 1100});
//   pages->setCascadeOpacityEnabled(true);
//   for (const std::string& id : options) {
//       auto* page = engine::Node::create();
//       pages->addPage(page);           // sized to the view, placed in its slot
//       page->setName(id);
//   }
//   pages->scrollToPage(2);             // glides there in kDefaultScrollTime
//   int shown = pages->getCurrentPageIndex();   // the page most in view, even mid-glide
//
//   page slots in the container (W = view width):
//   +-------+-------+-------+
//   |   0   |   1   |   2   |     the container sits at x = -offset; offset = index * W
//   +-------+-------+-------+     when a page rests in view
//   ^ view at offset 0
//
// Touches: the view claims touches that begin inside it but never swallows them, so buttons over
// it still see their taps; a touch moves the pages only once it has gone kDragThreshold
// sideways (more sideways than up or down), which leaves vertical drags to a list inside a page.
// The view clips to its own rectangle: pages beside the current one never show around it.
#pragma once

#include <functional>  // Required for: std::function
#include <vector>      // Required for: std::vector

#include "engine/core/Node.h"
#include "engine/extras/DragGesture.h"
#include "engine/extras/ScrollAnimation.h"
#include "engine/extras/ScrollContainer.h"

namespace engine {

class PageView : public ScrollContainer {
public:
    static constexpr float kDefaultScrollTime = 0.3f;
    static constexpr float kDragThreshold = DragGesture::kThreshold;
    // A drag of this share of the width turns the page even when released short of half way.
    static constexpr float kTurnShare = 0.15f;

    static PageView* create();
    static PageView* create(Size size);
    const char* getKind() const override { return "PageView"; }

    // --- pages ---
    // A null page is ignored. The page is sized to the view and placed in its slot; its own
    // position is replaced.
    void addPage(Node* page);
    // At `index` (clamped to [0, count]).
    void insertPage(Node* page, int index);
    // Keeps the view where it is, so the following page comes into view; when the last page
    // went, the view glides to the new last page. An unknown page is ignored.
    void removePage(Node* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<Node*>& getPages() const { return getEntries(); }
    int getPageCount() const { return getEntryCount(); }
    // nullptr when out of range.
    Node* getPage(int index) const { return getEntry(index); }

    // --- position ---
    // The page whose slot is most in view; -1 without pages.
    int getCurrentPageIndex() const;
    // Jumps to the page at once (clamped to the pages there are).
    void setCurrentPageIndex(int index);
    // Glides to the page (clamped); a duration of 0 or less jumps.
    void scrollToPage(int index, float duration = kDefaultScrollTime);
    bool isScrolling() const { return glide_.isRunning(); }
    bool isDragging() const { return drag_.isDragging(); }
    // The container's scroll offset: 0 shows page 0, W page 1...
    float getScrollOffset() const { return offset_; }

    // Called with the index when the view comes to rest on a page after a drag or a glide.
    void setPageSettledCallback(std::function<void(int)> callback) {
        onSettled_ = std::move(callback);
    }

    void update(float dt) override;

private:
    void layoutEntries() override;
    void setOffset(float offset);
    float maxOffset() const;
    int clampIndex(int index) const;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    float offset_ = 0;
    ScrollAnimation glide_;
    DragGesture drag_{DragGesture::Axis::Horizontal};
    float dragStartOffset_ = 0;
    int dragStartPage_ = 0;
    std::function<void(int)> onSettled_;
};

}  // namespace engine
