/*
 * Steps the actions running on nodes, with one live entry per target, and lets callbacks add or
 * remove single actions while a pass is in progress. Removal only empties a slot or marks an entry
 * dead, so the indices update() is walking stay valid; compact() closes the gaps once the pass is
 * over and rebuilds the index map to match. A live entry retains its target as well as its
 * actions, so a node stays alive while it has one.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>  // Required for: std::count_if

#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

// The paused argument counts only when the target has no entry yet; a later action joins under the
// entry's current pause state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Entry* entry = find(target);
    if (!entry) {
        indexOf_[target] = entries_.size();
        entries_.push_back(Entry{target, RefPtr<Node>(target), {}, paused});
        entry = &entries_.back();
    }
    entry->actions.emplace_back(action);
    // Started last, once the slot holds a reference; entry may dangle after this call if the start
    // adds an action to another target.
    action->startWithTarget(target);
}

// The entry is looked up through the action's own target, so an action that has already been
// stopped has none and is ignored.
void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = find(action->getTarget());
    if (!entry) {
        return;
    }
    for (auto& slot : entry->actions) {
        if (slot.get() == action) {
            RefPtr<Action> keep = slot;
            slot = nullptr;
            keep->stop();
            needsCompaction_ = true;
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    while (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = find(target);
    if (!entry) {
        return;
    }
    std::vector<RefPtr<Action>> removed;
    // Moved out before any stop() runs, so code called from there finds no entry for the target
    // and may change entries_ without disturbing the loop below.
    removed.swap(entry->actions);
    RefPtr<Node> keep = std::move(entry->keep);
    entry->target = nullptr;
    entry->keep = nullptr;
    needsCompaction_ = true;
    for (auto& action : removed) {
        if (action) {
            action->stop();
        }
    }
    // `keep` may hold the last reference: the node goes now, after its entry is dead.
}

void ActionManager::removeAllActions() {
    std::vector<Entry> removed;
    removed.swap(entries_);
    indexOf_.clear();
    needsCompaction_ = false;
    for (Entry& entry : removed) {
        for (auto& action : entry.actions) {
            if (action) {
                action->stop();
            }
        }
    }
    // Releasing targets runs node destructors, which call back in: the manager is empty by now.
    removed.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return nullptr;
    }
    for (const auto& action : entry->actions) {
        if (action && action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const RefPtr<Action>& a) { return bool(a); }));
}

// Pausing holds only for a target that has an entry; the flag is lost when compact() drops that
// entry.
void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Fixed before the pass: entries added by callbacks get their first step in the next update.
    const size_t entryCount = entries_.size();
    for (size_t i = 0; i < entryCount; ++i) {
        // Targets and actions live all over the heap; fetch the ones a few entries ahead while
        // this one steps (a large scene is otherwise bound by cache misses).
        if (i + 8 < entryCount) {
            __builtin_prefetch(entries_[i + 8].actions.data());
            __builtin_prefetch(entries_[i + 8].target);
        }
        if (i + 4 < entryCount && !entries_[i + 4].actions.empty()) {
            __builtin_prefetch(entries_[i + 4].actions[0].get());
        }
        if (entries_[i].paused || !entries_[i].target) {
            continue;
        }
        // Holds the node through its callbacks, which may remove all its actions and with them the
        // entry's reference.
        RefPtr<Node> target(entries_[i].target);
        const size_t actionCount = entries_[i].actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            // Re-read every time: a callback may add entries (moving the vector) or stop actions.
            if (!entries_[i].target || entries_[i].paused || j >= entries_[i].actions.size()) {
                break;
            }
            RefPtr<Action> action = entries_[i].actions[j];
            if (!action) {
                continue;
            }
            // Zero or more means finished, zero being an exact end with nothing left over. The
            // slot is compared again because the step may have removed this very action, which
            // then already had its stop().
            if (action->step(dt) >= 0 && j < entries_[i].actions.size() &&
                entries_[i].actions[j] == action.get()) {
                entries_[i].actions[j] = nullptr;
                needsCompaction_ = true;
                action->stop();
            }
        }
    }
    updating_ = false;
    compact();
}

// A dead entry keeps its index until compact(), so the target is checked too; adding to that node
// meanwhile makes a second entry and redirects the index to it.
ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = indexOf_.find(target);
    if (it == indexOf_.end() || !entries_[it->second].target) {
        return nullptr;
    }
    return &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = indexOf_.find(target);
    if (it == indexOf_.end() || !entries_[it->second].target) {
        return nullptr;
    }
    return &entries_[it->second];
}

// Entries stay in place between updates so that lookups stay valid; dead ones go here.
void ActionManager::compact() {
    if (updating_ || !needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    // Targets let go here are released only once the entries are consistent again: a node's
    // destructor calls back into the manager.
    std::vector<RefPtr<Node>> released;
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        auto& actions = entry.actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [](const RefPtr<Action>& a) { return !a; }),
                      actions.end());
        if (!entry.target || actions.empty()) {
            if (entry.keep) {
                released.push_back(std::move(entry.keep));
            }
            continue;
        }
        // With three entries and the middle one dead, the third moves from index 2 to 1 and the
        // vector shrinks to 2.
        if (kept != i) {
            entries_[kept] = std::move(entry);
        }
        ++kept;
    }
    entries_.resize(kept);
    indexOf_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        indexOf_[entries_[i].target] = i;
    }
    released.clear();
}

}  // namespace engine
