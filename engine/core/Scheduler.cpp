/*
 * Runs per-frame callbacks and timers, each tied to a target pointer that is compared but not
 * dereferenced here. One update(dt) first runs the functions posted through performInMainThread(),
 * then the update entries, then the timers, skipping paused targets in the last two. Cancelling
 * only marks an entry, and sweep() erases marked entries once no update() is on the stack, so a
 * callback may cancel any timer, its own included. The mutex guards only the posted functions; the
 * timer and update lists must stay on one thread.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>  // Required for: std::stable_sort, std::remove_if, std::find

namespace engine {

namespace {
// Frame steps of 1/60 s do not add up to round numbers exactly; a timer due within this margin
// fires now rather than a frame late.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    unsigned repeat;
    double delay;
    double elapsed = 0;
    bool waitingForDelay;
    unsigned timesFired = 0;
    bool cancelled = false;

    // Resets the progress as well as the settings, so a re-armed timer counts from zero and, given
    // a positive delay, waits it out again.
    void arm(float newInterval, unsigned newRepeat, float newDelay) {
        interval = newInterval;
        repeat = newRepeat;
        delay = newDelay;
        elapsed = 0;
        waitingForDelay = newDelay > 0;
        timesFired = 0;
    }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // A pending timer with the same key and target is re-armed in place: it keeps its first
    // callback, and the paused argument is not applied.
    if (Timer* pending = findPending(key, target)) {
        pending->arm(interval, repeat, delay);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->arm(interval, repeat, delay);
    timers_.push_back(std::move(timer));
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay,
                             const std::string& key) {
    // Repeat 0 means a single firing, and the zero interval is not waited for.
    schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* pending = findPending(key, target)) {
        pending->cancelled = true;
    }
    sweep();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->cancelled = true;
        }
    }
    unscheduleUpdate(target);
    sweep();
    // A copy: dropping work may destroy objects that unregister theirs.
    std::vector<TargetWork*> work = targetWork_;
    for (TargetWork* each : work) {
        each->dropWorkFor(target);
    }
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->cancelled = true;
    }
    for (auto& entry : updates_) {
        entry.removed = true;
    }
    sweep();
    std::vector<TargetWork*> work = targetWork_;
    for (TargetWork* each : work) {
        each->dropAllWork();
    }
}

void Scheduler::addTargetWork(TargetWork* work) {
    if (work && std::find(targetWork_.begin(), targetWork_.end(), work) == targetWork_.end()) {
        targetWork_.push_back(work);
    }
}

void Scheduler::removeTargetWork(TargetWork* work) {
    targetWork_.erase(std::remove(targetWork_.begin(), targetWork_.end(), work), targetWork_.end());
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findPending(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    // A target has at most one live update entry. One marked removed does not count, so a callback
    // can unschedule its target and schedule it again at once.
    for (auto& entry : updates_) {
        if (entry.target == target && !entry.removed) {
            return;
        }
    }
    UpdateEntry entry{target, priority, std::move(callback), false};
    // Lower priorities run first, and upper_bound places a newcomer after its equals: adding 0 to
    // priorities 0, 0, 5 inserts it at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
    if (paused) {
        pausedTargets_.insert(target);
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& entry : updates_) {
        if (entry.target == target) {
            entry.removed = true;
        }
    }
    sweep();
}

// A paused target's timers gain no elapsed time, so after resumeTarget() they continue from where
// they stopped.
void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

void Scheduler::performInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(function));
}

void Scheduler::discardMainThreadFunctions() {
    std::vector<std::function<void()>> discarded;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        discarded.swap(mainThreadFunctions_);
    }
    // Destroyed outside the lock: a function's captures may post again as they go.
}

void Scheduler::update(float dt) {
    ++updateDepth_;
    runMainThreadFunctions();

    // Entries added during this pass wait for the next frame; removed ones are skipped.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount && i < updates_.size(); ++i) {
        if (!updates_[i].removed && !isTargetPaused(updates_[i].target)) {
            // Called through a copy, because a callback that schedules an update inserts into
            // updates_ and may move or reallocate the entry it came from.
            Callback callback = updates_[i].callback;
            callback(dt);
        }
    }

    // Timers are only appended during the pass and erased after it, so indexes below this count
    // stay valid and new timers wait for the next update. The Timer pointer also survives growth
    // of the vector, which holds only owning pointers.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->cancelled || isTargetPaused(timer->target)) {
            continue;
        }
        timer->elapsed += dt;
        double due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeEpsilon < due) {
            continue;
        }
        // The excess carries over: with interval 0.5 and elapsed 0.6 the callback receives 0.6 and
        // 0.1 remains. A timer fires at most once per update, however large dt is. Firing within
        // the epsilon leaves a tiny negative remainder, which is set to 0.
        float sinceLast = static_cast<float>(timer->elapsed);
        timer->elapsed -= due;
        if (timer->elapsed < 0) {
            timer->elapsed = 0;
        }
        timer->waitingForDelay = false;
        ++timer->timesFired;
        // Repeat counts the firings after the first: with repeat 2, the third firing makes 3 > 2
        // and is the last.
        bool last = timer->repeat != kRepeatForever && timer->timesFired > timer->repeat;
        // A finished timer is no longer pending while its callback runs, so the callback may
        // schedule the same key afresh.
        if (last) {
            timer->cancelled = true;
        }
        timer->callback(sinceLast);
    }
    --updateDepth_;
    sweep();
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->cancelled; }));
}

Scheduler::Timer* Scheduler::findPending(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        if (!timer->cancelled && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::runMainThreadFunctions() {
    // Taken out under the lock but run without it, so a function may post another without
    // deadlocking; that one runs in the next update.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(mainThreadMutex_);
        functions.swap(mainThreadFunctions_);
    }
    for (auto& function : functions) {
        function();
    }
}

void Scheduler::sweep() {
    // Callbacks still running must not be destroyed under their own feet.
    if (updateDepth_ > 0) {
        return;
    }
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->cancelled; }),
        timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
}

}  // namespace engine
