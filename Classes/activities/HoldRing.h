// The ring of the run button as a count of ticks: a held finger fills it one percent per tick
// from 75 to 100, the tick after a full ring runs the activity, and a released finger lets it
// drain one percent per tick back to 75. The scene schedules the ticks and draws the ring.
//
//   HoldRing ring;
//   HoldRing::Tick tick = ring.hold();        // every 0.05 s while the finger is down
//   if (tick.complete) { runActivity(); }     // 26th tick: 25 to fill, one to run
//   else { consumeRequirements(tick.consumed); activityFeel(tick.percentage); }
//   while (!ring.drain()) {}                  // every 0.05 s after a release
#pragma once

namespace Veyrun {

class HoldRing {
public:
    static constexpr int kRest = 75;
    static constexpr int kFull = 100;
    static constexpr float kTickSeconds = 0.05f;

    struct Tick {
        // The ring was full: it is back at rest and the activity runs now.
        bool complete = false;
        // The percentage before this tick filled it.
        int percentage = kRest;
        // How far the hold is, 0 at rest up to 96 on the last filling tick.
        float consumed = 0;
    };

    // One tick of a held finger.
    Tick hold();
    // One tick of a released finger; true once the ring is at rest (the drain stops there).
    bool drain();
    // Back to rest at once (a cancelled touch, a refused choice).
    void reset() { percentage_ = kRest; }

    int getPercentage() const { return percentage_; }
    bool isAtRest() const { return percentage_ <= kRest; }

private:
    int percentage_ = kRest;
};

}  // namespace Veyrun
