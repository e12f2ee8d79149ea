/*
 * Stacks items from the top down in an inner container and scrolls by moving that container, with
 * offset_ as the scroll position. layoutEntries works out the tops and the content height that the
 * scroll limits and scrollToItem rely on, so it has to run after a change of item sizes or margin.
 * Movement has three sources, which update serves in order: a finger's drag, a timed glide, then
 * the speed left by a flick. setOffset itself does not clamp, which lets drags and flicks
 * overshoot before a glide brings the list back.
 */
#include "engine/extras/ListView.h"

#include <algorithm>  // Required for: std::clamp, std::find, std::max
#include <cmath>      // Required for: std::exp, std::fabs

#include "engine/core/Director.h"

namespace engine {

namespace {
// A flick's glide loses this share of its speed per second (exponential decay rate).
constexpr float kDeceleration = 4.0f;
// Below this speed (units per second) a glide stops.
constexpr float kStopSpeed = 20.0f;
}  // namespace

ListView* ListView::create() {
    return createObject<ListView>();
}

ListView* ListView::create(Size size) {
    ListView* list = create();
    if (list) {
        list->setContentSize(size);
    }
    return list;
}

// --- items ---

void ListView::pushBackItem(Node* item) {
    insertItem(item, getItemCount());
}

void ListView::insertItem(Node* item, int index) {
    insertEntry(item, index);
}

void ListView::removeItem(int index) {
    removeEntry(getItem(index));
}

void ListView::removeAllItems() {
    removeAllEntries();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layoutEntries();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    layoutEntries();
}

void ListView::refreshView() {
    layoutEntries();
}

// Takes two passes because y grows upward: an item's bottom needs the full height, known only
// after the first pass. With a view 500 high, items of 100 and 200 and a margin of 20, the tops
// are 0 and 120 and the bottoms 400 and 180.
void ListView::layoutEntries() {
    Size view = getContentSize();
    itemTops_.clear();
    float used = 0;
    for (size_t i = 0; i < getItems().size(); ++i) {
        if (i > 0) {
            used += margin_;
        }
        itemTops_.push_back(used);
        const Node* item = getItems()[i];
        // A negative scale mirrors an item, which still takes up room, hence fabs.
        used += item->getContentSize().height * std::fabs(item->getScaleY());
    }
    contentHeight_ = used;
    // Content shorter than the view gets a container of the view's height, so its items hang from
    // the top.
    float height = std::max(used, view.height);
    getContainer()->setContentSize({view.width, height});
    for (size_t i = 0; i < getItems().size(); ++i) {
        Node* item = getItems()[i];
        Size size{item->getContentSize().width * std::fabs(item->getScaleX()),
                  item->getContentSize().height * std::fabs(item->getScaleY())};
        float left = 0;
        if (gravity_ == Gravity::Center) {
            left = (view.width - size.width) / 2;
        } else if (gravity_ == Gravity::Right) {
            left = view.width - size.width;
        }
        float bottom = height - itemTops_[i] - size.height;
        // Place the item's bottom-left corner; its anchor says where that puts its position.
        Vec2 anchor = item->getAnchorPoint();
        item->setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
    }
    setOffset(std::clamp(offset_, 0.0f, getMaxScrollOffset()));
}

// --- position ---

float ListView::getMaxScrollOffset() const {
    return std::max(0.0f, contentHeight_ - getContentSize().height);
}

float ListView::itemTop(int index) const {
    return index >= 0 && index < getItemCount() ? itemTops_[static_cast<size_t>(index)] : 0;
}

void ListView::setOffset(float offset) {
    offset_ = offset;
    // Offset 0 puts the container's top at the view's top.
    float height = getContainer()->getContentSize().height;
    // A view 500 high and a container of 800 give y = -300 at offset 0 and y = 0 at offset 300,
    // the bottom.
    getContainer()->setPosition(0, getContentSize().height - height + offset_);
}

void ListView::jumpToOffset(float offset) {
    glide_.stop();
    velocity_ = 0;
    setOffset(std::clamp(offset, 0.0f, getMaxScrollOffset()));
}

void ListView::scrollToOffset(float offset, float duration) {
    // Speed left from a flick would move the list again once the glide is over.
    velocity_ = 0;
    float target = std::clamp(offset, 0.0f, getMaxScrollOffset());
    if (duration <= 0) {
        jumpToOffset(target);
        return;
    }
    glide_.start(offset_, target, duration);
}

void ListView::scrollToItem(int index, float duration) {
    if (getItem(index)) {
        scrollToOffset(itemTop(index), duration);
    }
}

void ListView::update(float dt) {
    if (drag_.isDragging()) {
        velocity_ = drag_.smoothVelocity(velocity_, dt);
        return;
    }
    if (glide_.isRunning()) {
        setOffset(glide_.step(dt));
        return;
    }
    if (velocity_ == 0) {
        return;
    }
    // At 1000 units per second and a dt of 0.1 the list moves 100 units, then the speed falls to
    // about 670.
    setOffset(offset_ + velocity_ * dt);
    velocity_ *= std::exp(-kDeceleration * dt);
    // Past an end the flick is dropped at once, and a glide to the nearest end takes over from the
    // next update.
    bool outside = offset_ < 0 || offset_ > getMaxScrollOffset();
    if (outside || std::fabs(velocity_) < kStopSpeed) {
        velocity_ = 0;
        if (outside) {
            glide_.start(offset_, std::clamp(offset_, 0.0f, getMaxScrollOffset()), kBounceTime);
        }
    }
}

// --- touches ---

bool ListView::touchBegan(const Touch& touch) {
    if (!isTouchEnabled() || !isVisibleInTree()) {
        return false;
    }
    Vec2 point = convertToNodeSpace(touch.getLocation());
    Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(point)) {
        return false;
    }
    drag_.begin(point);
    // A finger on a gliding list holds it where it is.
    velocity_ = 0;
    return true;
}

void ListView::touchMoved(const Touch& touch) {
    DragGesture::Move move = drag_.move(convertToNodeSpace(touch.getLocation()));
    if (move == DragGesture::Move::Ignored) {
        return;
    }
    if (move == DragGesture::Move::Started) {
        // update skips the glide during a drag, so one left running would carry on after the
        // release.
        glide_.stop();
        velocity_ = 0;
        dragStartOffset_ = offset_;
    }
    // Dragging up (y grows) scrolls further down the list.
    setOffset(DragGesture::resist(dragStartOffset_ + drag_.getTravel(), getMaxScrollOffset()));
}

void ListView::touchEnded(const Touch& touch) {
    if (!drag_.end()) {
        return;
    }
    float max = getMaxScrollOffset();
    if (offset_ < 0 || offset_ > max) {
        velocity_ = 0;
        glide_.start(offset_, std::clamp(offset_, 0.0f, max), kBounceTime);
    }
    // Otherwise the flick's speed carries the list on (update).
}

}  // namespace engine
