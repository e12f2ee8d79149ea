/*
 * Turns touch events into listener callbacks. A dispatch updates the stored touch, works out a
 * fresh listener order from the scene tree, then either offers a new touch for claiming or passes
 * a later phase to the listeners that claimed it. Claims hold plain pointers, valid only while
 * listeners_ retains the listener, so removal drops both together. Callbacks may remove listeners
 * midway, which is why dispatch walks copies and rechecks registration before each call.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>      // Required for: std::stable_sort, std::remove_if
#include <unordered_map>  // Required for: the draw order of listener nodes

#include "engine/core/Assert.h"
#include "engine/core/Node.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createObject<TouchListener>();
}

void TouchDispatcher::addListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    ENGINE_ASSERT(!listener || !listener->registered_,
                  "TouchDispatcher::addListenerWithSceneGraphPriority - error, listener already "
                  "registered");
    // A listener can be registered once only: a second add, like a null argument, changes nothing.
    if (!listener || !node || listener->registered_) {
        return;
    }
    listener->node_ = node;
    // Priority 0 marks a scene-graph listener; orderedListeners sorts listeners into their groups
    // by this number alone.
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void TouchDispatcher::addListenerWithFixedPriority(TouchListener* listener, int priority) {
    ENGINE_ASSERT(!listener || !listener->registered_,
                  "TouchDispatcher::addListenerWithFixedPriority - error, listener already "
                  "registered");
    // Priority 0 is refused because the listener would be taken for a scene-graph one, and it has
    // no node to look up in the draw order.
    if (!listener || priority == 0 || listener->registered_) {
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void TouchDispatcher::removeListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    // Erasing drops the dispatcher's reference, which may be the last one; this one keeps the
    // listener alive while its fields are reset and its claims dropped.
    RefPtr<TouchListener> keep = *it;
    listeners_.erase(it);
    keep->registered_ = false;
    keep->node_ = nullptr;
    dropClaimsOf(keep.get());
}

void TouchDispatcher::removeListenersForNode(const Node* node, bool recursive) {
    // Matches are collected first because removeListener erases from listeners_, which would
    // invalidate a loop running over it.
    std::vector<TouchListener*> doomed;
    for (auto& listener : listeners_) {
        if (listener->node_ == node) {
            doomed.push_back(listener.get());
        }
    }
    for (TouchListener* listener : doomed) {
        removeListener(listener);
    }
    if (recursive && node) {
        for (Node* child : node->getChildren()) {
            removeListenersForNode(child, true);
        }
    }
}

void TouchDispatcher::removeAllListeners() {
    for (auto& listener : listeners_) {
        // Listeners can outlive the list through references held elsewhere, so the flag is cleared
        // to let them be added again.
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    listeners_.clear();
    claims_.clear();
}

void TouchDispatcher::dispatch(Phase phase, int touchId, Vec2 location, Node* scene) {
    if (!enabled_) {
        return;
    }
    auto known = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.id == touchId; });
    if (phase == Phase::Began) {
        if (known != touches_.end()) {
            // A repeated began for a known id replaces the old entry, so the start location and
            // delta begin afresh.
            touches_.erase(known);
        }
        touches_.push_back(Touch{touchId, location, location, location});
        known = touches_.end() - 1;
    } else if (known == touches_.end()) {
        return;  // a move or end of a touch that began while dispatch was off
    } else {
        // The old location must be saved before it is overwritten, or getDelta would be zero: a
        // move from (10,10) to (13,14) gives (3,4).
        known->previousLocation = known->location;
        known->location = location;
    }
    // Handlers get a copy, because the entry is erased below when the touch ends and a nested
    // dispatch could reallocate touches_.
    const Touch touch = *known;
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        touches_.erase(known);
    }

    // Keep every listener alive while callbacks run: a callback may remove any of them.
    std::vector<RefPtr<TouchListener>> keep(listeners_.begin(), listeners_.end());
    std::vector<TouchListener*> ordered = orderedListeners(scene);

    if (phase == Phase::Began) {
        // The same finger down again: the end of its last touch never came (dispatch was off),
        // and what claimed that touch has no part in this one.
        claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                     [&](const Claim& c) { return c.touchId == touchId; }),
                      claims_.end());
        for (TouchListener* listener : ordered) {
            if (!listener->registered_ || !canReceive(listener, scene) || !listener->onTouchBegan) {
                continue;
            }
            if (listener->onTouchBegan(touch)) {
                // The callback may have removed its own listener; a claim stored then would
                // outlast the reference that keeps its pointer valid.
                if (listener->registered_) {
                    claims_.push_back({touchId, listener});
                }
                // Swallowing counts only for a listener that returned true; one that declines lets
                // the touch go on to the next.
                if (listener->swallowTouches_) {
                    break;
                }
            }
        }
        return;
    }

    // Claimants are taken from the current order, not the order of claiming, and must be gathered
    // before an end or cancel erases the claims.
    std::vector<TouchListener*> claimants;
    for (TouchListener* listener : ordered) {
        for (const Claim& claim : claims_) {
            if (claim.touchId == touchId && claim.listener == listener) {
                claimants.push_back(listener);
                break;
            }
        }
    }
    if (phase != Phase::Moved) {
        claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                     [&](const Claim& c) { return c.touchId == touchId; }),
                      claims_.end());
    }
    for (TouchListener* listener : claimants) {
        // An earlier handler may have removed, disabled, paused or hidden this claimant, so the
        // test is repeated here. A skipped claimant doesn't swallow.
        if (!listener->registered_ || !canReceive(listener, scene)) {
            continue;
        }
        auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                        : phase == Phase::Ended ? listener->onTouchEnded
                                                : listener->onTouchCancelled;
        if (handler) {
            handler(touch);
        }
        if (listener->swallowTouches_) {
            break;
        }
    }
}

// Ranks nodes by numbering them as they are drawn, then sorts the highest number first. A node
// with children at z -1 and 0 numbers them 0 and 2 and itself 1, so the touch order is the z 0
// child, the node, the z -1 child.
std::vector<TouchListener*> TouchDispatcher::orderedListeners(Node* scene) const {
    // Draw order of the running scene: children below 0, the node, then the others.
    std::unordered_map<const Node*, size_t> drawOrder;
    size_t counter = 0;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        const auto& children = node->getChildren();
        size_t i = 0;
        // Relies on the children being sorted by z order: the walk stops at the first one that
        // isn't negative.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            walk(children[i]);
        }
        drawOrder[node] = counter++;
        for (; i < children.size(); ++i) {
            walk(children[i]);
        }
    };
    if (scene) {
        walk(scene);
    }

    std::vector<TouchListener*> before, graph, after;
    for (const auto& listener : listeners_) {
        if (listener->fixedPriority_ < 0) {
            before.push_back(listener.get());
        } else if (listener->fixedPriority_ > 0) {
            // Scene-graph listeners whose node isn't in the walked tree are left out here, so with
            // a null scene only fixed priorities remain.
            after.push_back(listener.get());
        } else if (drawOrder.count(listener->node_)) {
            graph.push_back(listener.get());
        }
    }
    auto byPriority = [](const TouchListener* a, const TouchListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    // Stable sorting keeps listeners of equal priority in the order they were added.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Front-most first; listeners of one node keep the order they were added in.
    std::stable_sort(graph.begin(), graph.end(),
                     [&](const TouchListener* a, const TouchListener* b) {
                         return drawOrder.at(a->node_) > drawOrder.at(b->node_);
                     });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

bool TouchDispatcher::canReceive(const TouchListener* listener, Node* scene) const {
    if (!listener->enabled_) {
        return false;
    }
    const Node* node = listener->node_;
    // Fixed-priority listeners have no node, so only their enabled flag matters.
    if (!node) {
        return true;
    }
    return node->isRunning() && !node->isPaused() && node->isVisibleInTree();
}

void TouchDispatcher::dropClaimsOf(const TouchListener* listener) {
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                 [&](const Claim& c) { return c.listener == listener; }),
                  claims_.end());
}

}  // namespace engine
