/*
 * Keeps a list of entries in step with the children of an inner container node and forwards
 * touches to the subclass. Each successful change to the entries, and each resize, ends in
 * layoutEntries, which the subclass implements. The touchEnabled_ flag is not consulted here, so
 * honouring it is up to the subclass handlers.
 */
#include "engine/extras/ScrollContainer.h"

#include <algorithm>  // Required for: std::clamp, std::find

#include "engine/core/Director.h"

namespace engine {

bool ScrollContainer::init() {
    container_ = Node::create();
    container_->setCascadeOpacityEnabled(true);
    container_->setCascadeColorEnabled(true);
    addChild(container_, 0, "container");
    return true;
}

void ScrollContainer::setContentSize(Size size) {
    ClippingRectangleNode::setContentSize(size);
    setClippingRegion({0, 0, size.width, size.height});
    // The size may be set before init has made the container, and there is nothing to lay out
    // then.
    if (container_) {
        layoutEntries();
    }
}

void ScrollContainer::onEnter() {
    ClippingRectangleNode::onEnter();
    scheduleUpdate();
    // Registered on every entry: a cleanup on leaving the stage dropped the listener.
    TouchDispatcher& dispatcher = Director::getInstance().getTouchDispatcher();
    // Clears a listener left from an earlier entry that had no cleanup; otherwise each touch would
    // arrive twice.
    dispatcher.removeListenersForNode(this);
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
    // A cancelled touch ends like a lifted finger, so a subclass cannot tell the two apart.
    listener->onTouchCancelled = [this](const Touch& touch) { touchEnded(touch); };
    dispatcher.addListenerWithSceneGraphPriority(listener, this);
}

bool ScrollContainer::insertEntry(Node* entry, int index) {
    if (!entry || std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) {
        return false;
    }
    // Clamping keeps the insert position valid: with 3 entries, 99 appends and -1 puts the entry
    // first.
    index = std::clamp(index, 0, getEntryCount());
    container_->addChild(entry);
    entries_.insert(entries_.begin() + index, entry);
    layoutEntries();
    return true;
}

bool ScrollContainer::removeEntry(Node* entry) {
    auto found = std::find(entries_.begin(), entries_.end(), entry);
    if (found == entries_.end()) {
        return false;
    }
    // The pointer leaves the list before removeChild, which may destroy the entry, so
    // layoutEntries never sees a dead one.
    entries_.erase(found);
    container_->removeChild(entry);
    layoutEntries();
    return true;
}

void ScrollContainer::removeAllEntries() {
    for (Node* entry : entries_) {
        container_->removeChild(entry);
    }
    entries_.clear();
    layoutEntries();
}

Node* ScrollContainer::getEntry(int index) const {
    return index >= 0 && index < getEntryCount() ? entries_[static_cast<size_t>(index)] : nullptr;
}

}  // namespace engine
