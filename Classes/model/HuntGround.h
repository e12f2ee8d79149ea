// The hunting ground's rule: where a herd stands, how it flees from the ambush, how hunters slow
// and take animals, one step every 0.1 s. Positions are plain numbers in the scene's coordinates
// (origin bottom-left, y up); every draw goes through the shared generator, so a seed replays a
// hunt. The hunting-ground scene draws what this computes; the simulator and the story checker
// play hunts with it, so a catch rate they report is the player's.
//
//   HuntGround ground(setup, herdSize, party);          // the herd placed in clusters
//   ground.placeHunter({540, 200});                     // one per party member, in the band
//   ground.springAmbush({ambusher.x, setup.height});    // the herd flees from that point
//   while (!ground.isOver()) {
//       HuntGround::StepReport step = ground.step();    // draw the moves, clouds, pictures
//   }
//   group.hunt(ground.getTakenCount(), animal);
//
//        y ^  H +--------------------------------+  <- the ambusher sweeps along the top
//          |    |    +----------------------+    |
//          |    |    |  hunting area:        |    |     0.1 W .. 0.9 W, 0.28 H .. 0.88 H
//          |    |    |  clusters of the herd |    |
//          |    |    +----------------------+    |
//          |    |--------------------------------|  0.25 H
//          |    |  deployment band: hunters      |
//          +----+--------------------------------+--> x
#pragma once

#include <vector>  // Required for: per-animal and per-hunter state

namespace Veyrun {

struct Animal;
class Group;

class HuntGround {
public:
    struct Point {
        float x = 0;
        float y = 0;
    };

    struct Setup {
        // The visible size of the scene.
        float width = 1080;
        float height = 1920;
        // The screen's height percentage: speeds are divided by it.
        float heightPercentage = 1;
        // The bounding box of one animal's picture (every animal of a herd looks the same).
        float animalWidth = kDefaultAnimalWidth;
        float animalHeight = kDefaultAnimalHeight;
        // The animal's figures (`Animal`) and the group's (`Group::getDistHunting`,
        // `Group::getEffectHunter`).
        float maxVelocity = 50;
        float acceleration = 1;
        float resistance = 0;
        float distHunting = 0.05f;
        float effectHunter = 0.85f;
    };

    // What one step changed, for the scene to animate.
    struct StepReport {
        // Animals taken in this step, in animal order.
        std::vector<int> taken;
        // Hunters whose engaged state changed in this step.
        std::vector<int> engagedChanged;
        // The step found no animal left running: the hunt is over.
        bool over = false;
    };

    // The figures of `animal` and of the group's hunters on a 1080 x 1920 screen; a scene sets
    // its own visible size, height percentage and picture size on top.
    static Setup forAnimal(const Animal& animal, const Group& group);

    // The picture size the art draws for every animal of the hunting ground.
    static constexpr float kDefaultAnimalWidth = 260;
    static constexpr float kDefaultAnimalHeight = 190;
    // A herd that cannot fit stops looking for a free spot after this many draws.
    static constexpr int kPlacementAttempts = 200;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kHunterStride = 10;

    // Places `animals` animals in one to four clusters (at least one animal: a herd of 0 has
    // nothing to hunt and gets a ground with no animal, already over). `party` hunters wait.
    HuntGround(const Setup& setup, int animals, int party);

    // --- deployment ---
    // The band along the bottom where hunters may stand: (0, 0) to (W, 0.25 H).
    bool isInDeploymentBand(Point point) const;
    // Places the next hunter; false (nothing placed) outside the band or once all are placed.
    bool placeHunter(Point point);
    int getHuntersLeft() const { return huntersLeft_; }
    bool isDeploying() const { return huntersLeft_ > 0; }

    // --- the hunt ---
    // Every animal takes the flee vector: length acceleration / h, from the ambusher through
    // the herd's mean position (straight down when the two coincide).
    void springAmbush(Point ambusher);
    bool isSprung() const { return sprung_; }
    // One 0.1 s step; does nothing once the hunt is over.
    StepReport step();
    bool isOver() const { return over_; }
    int getTakenCount() const;

    // --- what the scene draws ---
    int getAnimalCount() const { return static_cast<int>(positions_.size()); }
    Point getAnimalPosition(int index) const { return positions_[index]; }
    Point getVelocity(int index) const { return velocities_[index]; }
    bool isTaken(int index) const { return taken_[index]; }
    int getPlacedHunterCount() const { return static_cast<int>(hunters_.size()); }
    Point getHunterPosition(int index) const { return hunters_[index]; }
    bool isEngaged(int index) const { return engaged_[index]; }
    Point getFleeVector() const { return flee_; }
    // The factor one hunter within reach applies to an animal's velocity.
    float slowFactor() const;

private:
    bool overlapsPlaced(Point centre) const;
    Point randomPointInArea() const;
    Point createNewCluster();
    Point addToCluster(Point centre);
    bool isOnScreen(Point centre) const;
    void runHunters();

    Setup setup_;
    std::vector<Point> positions_;
    std::vector<Point> velocities_;
    std::vector<bool> taken_;
    std::vector<Point> hunters_;
    std::vector<bool> engaged_;
    Point flee_;
    int huntersLeft_ = 0;
    bool sprung_ = false;
    bool over_ = false;
};

}  // namespace Veyrun
