// One-touch listeners and the dispatcher that hands them touches in design coordinates.
//
// Ownership: the dispatcher retains its listeners; a listener bound to a node never retains the
// node, and the node removes its listeners when it is cleaned up or destroyed.
//
//   auto* listener = TouchListener::create();
//   listener->setSwallowTouches(true);
//   listener->onTouchBegan = [this](const Touch& touch) {
//       return button->getBoundingBox().containsPoint(convertToNodeSpace(touch.getLocation()));
//   };
//   listener->onTouchEnded = [this](const Touch&) { press(); };
//   dispatcher.addListenerWithSceneGraphPriority(listener, this);
//
// Order: fixed priorities below 0 first (lowest first), then scene-graph listeners front-most
// node first, then fixed priorities above 0. A listener that claims a touch in began receives its
// moves and its end or cancel; a swallowing claimant stops the touch going further. Listeners of
// invisible or paused nodes, or of nodes outside the running scene, receive nothing.
#pragma once

#include <functional>  // Required for: std::function
#include <vector>      // Required for: std::vector

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

class TouchListener : public Ref {
public:
    static TouchListener* create();
    bool init() { return true; }

    // Returns true to claim the touch.
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

private:
    friend class TouchDispatcher;
    bool swallowTouches_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool registered_ = false;
};

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    // `priority` must not be 0 (0 is the scene graph's place in the order).
    void addListenerWithFixedPriority(TouchListener* listener, int priority);
    void removeListener(TouchListener* listener);
    void removeListenersForNode(const Node* node, bool recursive = false);
    void removeAllListeners();
    size_t listenerCount() const { return listeners_.size(); }

    // Switches dispatch off and on as a whole; touches arriving while off are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Delivers one touch event; `scene` is the running scene (its tree gives the order).
    void dispatch(Phase phase, int touchId, Vec2 location, Node* scene);

private:
    struct Claim {
        int touchId;
        TouchListener* listener;
    };

    std::vector<TouchListener*> orderedListeners(Node* scene) const;
    bool canReceive(const TouchListener* listener, Node* scene) const;
    void dropClaimsOf(const TouchListener* listener);

    std::vector<RefPtr<TouchListener>> listeners_;
    std::vector<Claim> claims_;
    std::vector<Touch> touches_;
    bool enabled_ = true;
};

}  // namespace engine
