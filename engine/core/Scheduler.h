// Timers and per-frame callbacks. Time moves only when the director steps a frame (update).
//
// Ownership: the scheduler owns its timers and their callbacks; targets are opaque keys (a node,
// a repository...) and are never dereferenced, so a target must unschedule itself before it dies
// (nodes do so in cleanup and in their destructor).
//
//   scheduler.scheduleOnce([this](float) { startRain(); }, this, 2.0f, "rainStarts");
//   scheduler.schedule([this](float) { stepBlur(); }, this, 0.1f, Scheduler::kRepeatForever,
//                      0.0f, false, "stepBlur");
//
// A timer fires once per frame at most and carries the time left over after firing, so a timer of
// 0.05 s stepped at 1/60 s fires on frames 3, 6, 9, ... exactly.
// NOTE: scheduling a key that is still pending for the same target re-arms it (new interval,
// repeat and delay, elapsed time reset) but keeps the callback it already had.
//
// Services outside the core that keep callbacks for a target (the texture cache's asynchronous
// loads) register as TargetWork: unscheduleAllForTarget, which a node calls in its cleanup and
// destructor, drops their work for that target too, and unscheduleAll drops all of it.
#pragma once

#include <climits>        // Required for: UINT_MAX
#include <cstdint>        // Required for: uint64_t
#include <functional>     // Required for: std::function
#include <memory>         // Required for: std::unique_ptr
#include <mutex>          // Required for: the main-thread queue
#include <string>         // Required for: std::string
#include <unordered_set>  // Required for: paused targets
#include <vector>         // Required for: std::vector

namespace engine {

// Work another service holds for targets; see the note above.
class TargetWork {
public:
    virtual ~TargetWork() = default;
    virtual void dropWorkFor(const void* target) = 0;
    virtual void dropAllWork() = 0;
};

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires after `delay`, then every `interval`, `repeat` + 1 times in all (or for ever).
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    // Fires every `interval` for ever.
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key);
    // Fires once after `delay`.
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    // Also drops the target's TargetWork.
    void unscheduleAllForTarget(const void* target);
    // Every timer and update, and all TargetWork (not the main-thread queue).
    void unscheduleAll();
    // A TargetWork stays registered until removed; it must be removed before it dies.
    void addTargetWork(TargetWork* work);
    void removeTargetWork(TargetWork* work);
    bool isScheduled(const std::string& key, const void* target) const;

    // Every frame, ordered by priority (lower first); one per target.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    // A paused target's timers and update keep their state and do not advance.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs `function` on the main thread at the start of the next update; callable from any thread.
    void performInMainThread(std::function<void()> function);
    // Forgets the functions not run yet (a reset between tests: they belong to the last one).
    void discardMainThreadFunctions();

    // Advances every timer by dt seconds.
    void update(float dt);

    size_t timerCount() const;

private:
    struct Timer;
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        bool removed;
    };

    Timer* findPending(const std::string& key, const void* target) const;
    void runMainThreadFunctions();
    void sweep();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    std::unordered_set<const void*> pausedTargets_;
    std::vector<TargetWork*> targetWork_;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
    int updateDepth_ = 0;
};

}  // namespace engine
