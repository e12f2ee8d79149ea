// Runs the actions of every node, once per frame, in the order they were started.
//
// Ownership: the manager retains the actions it runs and every target while it has actions, so a
// node removed from its parent without cleanup (or created and never added) lives until its
// actions end and its last CallFunc still runs. Cleaning a node up removes its actions and lets
// it go; a repeating action on a detached node keeps it alive until stopped or reset.
#pragma once

#include <unordered_map>  // Required for: target lookup
#include <vector>         // Required for: std::vector

#include "engine/core/Action.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    // Every action of every target (the director's reset, and its end at exit).
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Steps every action of every unpaused target by dt; finished actions are removed.
    // Actions started during this update first step in the next one.
    void update(float dt);

private:
    struct Entry {
        Node* target;  // nullptr once the target's actions were all removed
        RefPtr<Node> keep;
        std::vector<RefPtr<Action>> actions;
        bool paused;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> indexOf_;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
