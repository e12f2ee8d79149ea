/*
 * Keeps a tree of reference-counted nodes and carries placement, tint, opacity, life-cycle calls
 * and drawing down through it. A parent retains its children while a child points back with a
 * plain pointer, so insertChild and detachChild update both links. Child order is settled lazily:
 * changes mark the list, and getChildren sorts it on the next read. Displayed opacity and colour
 * are pushed to children on change, whereas transforms are rebuilt on request. Actions, timers and
 * touch listeners sit in services reached through Director with the node as their target, so
 * cleanup and the destructor remove them there.
 */
#include "engine/core/Node.h"

#include <algorithm>  // Required for: std::stable_sort, std::find
#include <cmath>      // Required for: std::sin, std::cos
#include <cstdio>     // Required for: snprintf

#include "engine/core/Action.h"
#include "engine/core/Assert.h"
#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {
// One counter serves the whole program, so a later insertion gets a higher number whichever parent
// it goes to. A child that is removed and added again gets a new number and sorts after its
// siblings of equal z-order.
unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}  // namespace

Node* Node::create() {
    return createObject<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Children first: they must not outlive the tree that owns them.
    for (Node* child : children_) {
        // Someone else may still hold the child after the release below, and its parent_ would
        // then point at a destroyed node.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getScheduler().resumeTarget(this);
    director.getTouchDispatcher().removeListenersForNode(this);
}

// --- tree ---

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has; a null child passes 0 and is turned away by
    // insertChild.
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        // Set before insertion, because insertChild may run the child's onEnter at once and that
        // hook can then read the tag.
        child->tag_ = tag;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->name_ = name;
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (!child) {
        return;
    }
    ENGINE_ASSERT(child != this, "Node::addChild - error, %s added to itself", name_.c_str());
    ENGINE_ASSERT(!child->parent_, "Node::addChild - error, %s already has a parent %s",
                  child->name_.c_str(), child->parent_ ? child->parent_->name_.c_str() : "");
    // Repeats the asserted conditions, so that a node never gets two parents or itself as parent
    // if execution continues past the assertions.
    if (child == this || child->parent_) {
        return;
    }
    // This reference belongs to the parent and is given back in detachChild or the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenNeedSorting_ = true;
    // The inherited factors are brought up to date before onEnter, so the hook sees the displayed
    // values for its new place. A parent that does not cascade passes 255 and white, which leave
    // the child's own values unchanged.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Under a parent that is not running the child waits for that parent's onEnter. Under a
    // running one it must catch up here; if the parent's transition is still going, the second
    // hook comes later from the parent's onEnterTransitionDidFinish.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
    }
}

// `index` must be the child's current place in children_. The child leaves the list before its
// exit hooks run, so a hook that calls removeFromParent finds nothing to remove and the detaching
// is not done twice. parent_ stays set until the hooks are over, so they can still reach the
// parent.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    children_.erase(children_.begin() + static_cast<long>(index));
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    } else {
        child->keepActionsRunning();
    }
    child->parent_ = nullptr;
    // Last, since this may be the final reference and destroy the child.
    child->release();
}

// Undoes part of onExit for a subtree detached without cleanup: onExit paused both actions and
// timers, and only the actions are resumed. paused_ stays as it was, and the timers wait for
// resume(), which onEnter calls.
void Node::keepActionsRunning() {
    Director::getInstance().getActionManager().resumeTarget(this);
    for (Node* child : children_) {
        child->keepActionsRunning();
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is read afresh each round because an exit hook may change it. Taking the last child
    // spares the vector from shifting the others.
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        // The parent may hold the last reference, so this node may be gone when the call returns;
        // nothing here touches it afterwards.
        parent_->removeChild(this, cleanup);
    }
}

// Searches direct children in sorted order, so with duplicate names the one with the lowest
// z-order wins, then the earliest added.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

// Depth first: a child's whole subtree is searched before the next sibling, so a deep match under
// the first child beats a direct child further on. The node itself is not tested.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) {
            return child;
        }
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

// Returns the live list, not a copy. Adding or removing a child can invalidate iterators into it,
// so callers that run hooks copy it first.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenNeedSorting_) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) {
            return a->localZOrder_ < b->localZOrder_;
        }
        // Makes insertion order decide between equal z-orders, even after setLocalZOrder moves a
        // node: one added first and later raised to z 5 still sorts before a sibling added second
        // at z 5.
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSorting_ = false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) {
        return;
    }
    localZOrder_ = z;
    if (parent_) {
        parent_->childrenNeedSorting_ = true;
    }
}

// --- geometry ---

void Node::setPosition(Vec2 position) {
    position_ = position;
    usesNormalizedPosition_ = false;
}

Vec2 Node::getPosition() const {
    // A normalized position is worked out at each read, so it follows the parent's size: (0.5,
    // 0.5) in a 200 by 100 parent gives (100, 50). Without a parent the last plain position is
    // returned.
    if (usesNormalizedPosition_ && parent_) {
        Size size = parent_->contentSize_;
        return {normalizedPosition_.x * size.width, normalizedPosition_.y * size.height};
    }
    return position_;
}

void Node::setPositionX(float x) {
    // getPosition supplies the resolved y, so a normalized node keeps its present height while
    // setPosition turns it into a plainly positioned one.
    setPosition({x, getPosition().y});
}

void Node::setPositionY(float y) {
    setPosition({getPosition().x, y});
}

void Node::setPositionNormalized(Vec2 normalized) {
    normalizedPosition_ = normalized;
    usesNormalizedPosition_ = true;
}

Vec2 Node::getPositionNormalized() const {
    if (usesNormalizedPosition_ || !parent_) {
        return normalizedPosition_;
    }
    Size size = parent_->contentSize_;
    // A parent with zero width or height gives 0 on that axis instead of dividing by zero.
    return {size.width ? position_.x / size.width : 0, size.height ? position_.y / size.height : 0};
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
}

void Node::setContentSize(Size size) {
    // An unchanged size returns early, so children hear onParentSizeChanged only on a real change.
    if (size == contentSize_) {
        return;
    }
    contentSize_ = size;
    for (Node* child : children_) {
        child->onParentSizeChanged();
    }
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// Translate to the position, rotate (clockwise) and scale about the anchor:
//   T(position) * R(rotation) * S(scale) * T(-anchorInPoints)
// With the anchor not counting for position, the position is where (0,0) lands unrotated.
AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = getPosition();
    if (ignoreAnchorForPosition_) {
        // Shifting by the anchor cancels the anchor offset taken off below at scale 1 without
        // rotation. Rotation and scale still turn about the anchor.
        position += anchor;
    }
    float cosine = 1, sine = 0;
    if (rotation_ != 0) {
        float radians = rotation_ * kDegreesToRadians;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chooses the offset so that the anchor lands exactly on `position`. With size 100 by 50,
    // anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor is (50, 25) in
    // points, so tx = 200 - 100 = 100 and ty = 100 - 50 = 50.
    t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // The nearer transform comes first and its parent's is applied after it; visit composes in
        // the same order. Nothing is cached, so the cost grows with the depth of the node.
        t = t.concat(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    // A zero scale on this node or an ancestor flattens the transform, which then has no
    // mathematical inverse.
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// The box is in the parent's space and covers this node's content size only, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- appearance ---

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) {
        parentOpacity = parent_->displayedOpacity_;
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent showing 128 gives 16384 / 255 = 64. opacity_ itself is untouched, so no
    // rounding builds up over repeated updates.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    // Without cascading the children start again from 255, as if this node were fully opaque.
    uint8_t passed = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(Color3B color) {
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) {
        parentColor = parent_->displayedColor_;
    }
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    Color3B passed = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) {
        child->updateDisplayedColor(passed);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Setting the same opacity again recomputes the subtree, which would otherwise keep the
    // factors from the old setting.
    setOpacity(opacity_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    setColor(color_);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    // paused_ goes along so that an action added to a paused node waits for resume().
    Director::getInstance().getActionManager().addAction(action, this, paused_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval, repeat,
                                                    delay, paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 asks for a single call, made after `delay`.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, 0.0f, 0, delay,
                                                    paused_, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The callback captures a plain pointer to the node, so it must be unscheduled before the node
    // is destroyed.
    Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0,
                                                          paused_);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

// Covers this node alone; children keep running unless they are paused too. The flag is kept as
// well, so actions and timers added later start out paused.
void Node::pause() {
    paused_ = true;
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
}

// --- life cycle ---

void Node::onEnter() {
    transitionFinished_ = false;
    running_ = true;
    // Unconditional, so a pause() made before the node entered does not last past this point.
    resume();
    // A copy: an enter hook may add or remove siblings.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        // A hook may have removed this child, or added one that insertChild already entered since
        // running_ is set above; the test prevents entering outside the tree or twice.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    // Set before the children are told, so a child added by one of their hooks gets both enter
    // hooks from insertChild; it is missing from the copy below.
    transitionFinished_ = true;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added here by an exit hook is not entered.
    running_ = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

// Goes through the whole subtree but leaves it attached: parent links, references and running_
// stay as they are.
void Node::cleanup() {
    // What is dropped here may hold the last references to this node (an action, a pending
    // picture's callback): it goes when cleanup is done, not halfway.
    RefPtr<Node> self(this);
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getTouchDispatcher().removeListenersForNode(this);
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Skips the whole subtree, since the children are reached only from here.
    if (!visible_) {
        return;
    }
    AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on the sorted list: children with negative z are drawn behind this node, the rest in
    // front. With z-orders -1, 0 and 2 the sequence is -1, the node itself, 0, 2. Both loops share
    // one index into the live list, so draw must not add, remove or reorder children.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) {
        children[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, toWorld);
    }
}

std::string Node::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

void Node::dumpInto(std::string& out, int depth) const {
    Vec2 p = getPosition();
    char line[256];
    // The empty string padded to depth * 2 makes the indent, six spaces at depth 3. Visibility and
    // opacity are the node's own values, not those inherited from ancestors.
    std::snprintf(line, sizeof line, "%*s%s \"%s\" pos=(%.1f,%.1f) visible=%d opacity=%d\n",
                  depth * 2, "", getKind(), name_.c_str(), p.x, p.y, visible_ ? 1 : 0, opacity_);
    out += line;
    for (const Node* child : getChildren()) {
        child->dumpInto(out, depth + 1);
    }
}

}  // namespace engine
