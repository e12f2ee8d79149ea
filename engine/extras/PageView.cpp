/*
 * Lays pages side by side in a container and shows one by shifting the container left by offset_.
 * A drag moves the offset directly; its release picks a page and hands over to scrollToPage, whose
 * glide update carries out frame by frame. The settled callback fires when a glide ends or
 * scrollToPage jumps, but not from setCurrentPageIndex. The current page is not stored but worked
 * out from the offset.
 */
#include "engine/extras/PageView.h"

#include <algorithm>  // Required for: std::clamp, std::find
#include <cmath>      // Required for: std::lround, std::fabs

#include "engine/core/Director.h"

namespace engine {

PageView* PageView::create() {
    return createObject<PageView>();
}

PageView* PageView::create(Size size) {
    PageView* view = create();
    if (view) {
        view->setContentSize(size);
    }
    return view;
}

void PageView::addPage(Node* page) {
    insertPage(page, getPageCount());
}

void PageView::insertPage(Node* page, int index) {
    insertEntry(page, index);
}

void PageView::removePage(Node* page) {
    if (!removeEntry(page)) {
        return;
    }
    if (getPages().empty()) {
        glide_.stop();
        setOffset(0);
    } else if (offset_ > maxOffset()) {
        // With three pages 900 wide at offset 1800, removing one brings maxOffset down to 900, so
        // the view glides to page 1.
        scrollToPage(getPageCount() - 1);
    }
}

void PageView::removePageAtIndex(int index) {
    removePage(getPage(index));
}

void PageView::removeAllPages() {
    glide_.stop();
    removeAllEntries();
    setOffset(0);
}

void PageView::layoutEntries() {
    Size size = getContentSize();
    getContainer()->setContentSize(
        {size.width * static_cast<float>(getPages().size()), size.height});
    for (size_t i = 0; i < getPages().size(); ++i) {
        Node* page = getPages()[i];
        page->setContentSize(size);
        // The slot's bottom-left corner plus the page's anchor, whatever anchor it has.
        page->setPosition(Vec2(size.width * static_cast<float>(i), 0) +
                          page->getAnchorPointInPoints());
    }
    // Left unclamped: removePage compares this offset with the new maxOffset and glides back from
    // it.
    setOffset(offset_);
}

// --- position ---

float PageView::maxOffset() const {
    return getPages().empty() ? 0
                              : getContentSize().width * static_cast<float>(getPages().size() - 1);
}

int PageView::clampIndex(int index) const {
    // The inner max keeps the upper bound at 0 without pages, as std::clamp needs its bounds in
    // order.
    return std::clamp(index, 0, std::max(getPageCount() - 1, 0));
}

void PageView::setOffset(float offset) {
    offset_ = offset;
    getContainer()->setPosition(-offset_, 0);
}

int PageView::getCurrentPageIndex() const {
    if (getPages().empty()) {
        return -1;
    }
    float width = getContentSize().width;
    if (width <= 0) {
        return 0;
    }
    // At width 900, offset 1300 rounds to page 1 and 1400 to page 2; the clamp covers an offset
    // dragged past either end.
    return clampIndex(static_cast<int>(std::lround(offset_ / width)));
}

void PageView::setCurrentPageIndex(int index) {
    glide_.stop();
    setOffset(getContentSize().width * static_cast<float>(clampIndex(index)));
}

void PageView::scrollToPage(int index, float duration) {
    if (getPages().empty()) {
        return;
    }
    float target = getContentSize().width * static_cast<float>(clampIndex(index));
    // Makes the next move past the threshold count as Started and take a fresh dragStartOffset_;
    // otherwise a finger still down would pull the view back to the old drag's position.
    drag_.restart();
    if (duration <= 0) {
        setCurrentPageIndex(index);
        if (onSettled_) {
            onSettled_(getCurrentPageIndex());
        }
        return;
    }
    glide_.start(offset_, target, duration);
}

void PageView::update(float dt) {
    if (!glide_.isRunning()) {
        return;
    }
    setOffset(glide_.step(dt));
    if (!glide_.isRunning() && onSettled_) {
        onSettled_(getCurrentPageIndex());
    }
}

// --- touches ---

bool PageView::touchBegan(const Touch& touch) {
    if (!isTouchEnabled() || getPages().empty() || !isVisibleInTree()) {
        return false;
    }
    Vec2 point = convertToNodeSpace(touch.getLocation());
    Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(point)) {
        return false;
    }
    // A glide goes on until the finger actually drags: a tap on an arrow over the view may have
    // just started one.
    drag_.begin(point);
    return true;
}

void PageView::touchMoved(const Touch& touch) {
    DragGesture::Move move = drag_.move(convertToNodeSpace(touch.getLocation()));
    if (move == DragGesture::Move::Ignored) {
        return;
    }
    if (move == DragGesture::Move::Started) {
        // update does not check for a drag, so a running glide would fight the finger over
        // offset_.
        glide_.stop();
        dragStartOffset_ = offset_;
        dragStartPage_ = getCurrentPageIndex();
    }
    // A finger moving left (x falls) brings the following page in.
    setOffset(DragGesture::resist(dragStartOffset_ - drag_.getTravel(), maxOffset()));
}

void PageView::touchEnded(const Touch& touch) {
    if (!drag_.end()) {
        return;
    }
    float width = getContentSize().width;
    int target = getCurrentPageIndex();
    float dragged = offset_ - dragStartOffset_;
    // At width 900, a drag of 150 from page 1 at rest passes the 135 mark and turns to page 2,
    // though page 1 is still nearest; one of 100 goes back. If the nearest page has already
    // changed, no further step is added.
    if (target == dragStartPage_ && std::fabs(dragged) > width * kTurnShare) {
        target += dragged > 0 ? 1 : -1;
    }
    scrollToPage(clampIndex(target));
}

}  // namespace engine
