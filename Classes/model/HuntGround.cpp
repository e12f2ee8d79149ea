/*
 * Simulates a herd fleeing past hunters, one step per call. The constructor places the animals,
 * placeHunter() the party, springAmbush() gives the herd its flee vector, and step() is then
 * repeated until isOver(). positions_, velocities_ and taken_ share one animal index, while
 * hunters_ and engaged_ share the order of placement. An animal drops out either by being taken or
 * by leaving the screen, and only the first adds to the catch. A replay from a seed depends on the
 * order of the random draws, so moving one changes the hunt.
 */
#include "Classes/model/HuntGround.h"

#include <algorithm>  // Required for: std::min
#include <cmath>      // Required for: std::sqrt

#include "Classes/model/Animal.h"
#include "Classes/model/Group.h"
#include "engine/core/Random.h"

namespace Veyrun {

namespace {

float length(HuntGround::Point v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float distance(HuntGround::Point a, HuntGround::Point b) {
    return length({a.x - b.x, a.y - b.y});
}

}  // namespace

HuntGround::Setup HuntGround::forAnimal(const Animal& animal, const Group& group) {
    Setup setup;
    setup.maxVelocity = animal.maxVelocity;
    setup.acceleration = animal.acceleration;
    setup.resistance = animal.resistance;
    setup.distHunting = group.getDistHunting();
    setup.effectHunter = group.getEffectHunter();
    return setup;
}

HuntGround::HuntGround(const Setup& setup, int animals, int party) : setup_(setup) {
    // A non-positive height percentage would divide speeds by zero.
    if (setup_.heightPercentage <= 0) {
        setup_.heightPercentage = 1;
    }
    huntersLeft_ = party > 0 ? party : 0;
    engaged_.assign(static_cast<size_t>(huntersLeft_), false);
    if (animals < 1) {
        // The integer draw of an empty range returns its low end: a herd of 0 would get a
        // phantom animal. Nothing to hunt: the ground is over before it starts.
        over_ = true;
        return;
    }
    // A herd of 3 gets one to three clusters and a herd of 10 one to four, so each centre has an
    // animal of its own.
    const int clusters = engine::Random::uniformInt(1, std::min(animals, 4));
    std::vector<Point> centres;
    for (int i = 0; i < clusters; ++i) {
        centres.push_back(createNewCluster());
        positions_.push_back(centres.back());
    }
    for (int i = clusters; i < animals; ++i) {
        const int cluster = engine::Random::uniformInt(0, clusters - 1);
        positions_.push_back(addToCluster(centres[static_cast<size_t>(cluster)]));
    }
    velocities_.assign(positions_.size(), Point{});
    taken_.assign(positions_.size(), false);
}

bool HuntGround::overlapsPlaced(Point centre) const {
    for (const Point& placed : positions_) {
        // Two boxes of equal size overlap only when their centres are closer than a full width and
        // also a full height. At 260 x 190, an offset of 250 by 200 is free.
        if (std::abs(placed.x - centre.x) < setup_.animalWidth &&
            std::abs(placed.y - centre.y) < setup_.animalHeight) {
            return true;
        }
    }
    return false;
}

HuntGround::Point HuntGround::randomPointInArea() const {
    const float left = 0.1f * setup_.width;
    const float bottom = 0.28f * setup_.height;
    // Braces fix the evaluation order, x before y, which plain function arguments would not, so a
    // seed gives the same point again.
    return {engine::Random::uniformReal(left, left + 0.8f * setup_.width),
            engine::Random::uniformReal(bottom, bottom + 0.6f * setup_.height)};
}

HuntGround::Point HuntGround::createNewCluster() {
    Point point = randomPointInArea();
    // The last draw is kept even when it overlaps, so a crowded ground still gets its animal.
    for (int attempt = 1; attempt < kPlacementAttempts && overlapsPlaced(point); ++attempt) {
        point = randomPointInArea();
    }
    return point;
}

HuntGround::Point HuntGround::addToCluster(Point centre) {
    Point start = createNewCluster();
    // Walk a quarter of the offset at a time towards the cluster until touching one of it; the
    // fourth step at the latest lands on the centre, where the cluster's first animal stands.
    const Point stride{-0.25f * (start.x - centre.x), -0.25f * (start.y - centre.y)};
    Point point = start;
    // Starting 400 to the right of the centre at the same height, the stride is -100: 300 is clear
    // of a 260-wide box, 200 overlaps and ends the walk. An animal of another cluster on the way
    // ends it too.
    for (int step = 0; step < 4; ++step) {
        point = {point.x + stride.x, point.y + stride.y};
        if (overlapsPlaced(point)) {
            break;
        }
    }
    return point;
}

bool HuntGround::isInDeploymentBand(Point point) const {
    return point.x >= 0 && point.x <= setup_.width && point.y >= 0 &&
           point.y <= 0.25f * setup_.height;
}

bool HuntGround::placeHunter(Point point) {
    if (huntersLeft_ < 1 || !isInDeploymentBand(point)) {
        return false;
    }
    --huntersLeft_;
    hunters_.push_back(point);
    return true;
}

void HuntGround::springAmbush(Point ambusher) {
    if (sprung_ || positions_.empty()) {
        return;
    }
    sprung_ = true;
    Point mean;
    for (const Point& position : positions_) {
        mean.x += position.x;
        mean.y += position.y;
    }
    mean.x /= static_cast<float>(positions_.size());
    mean.y /= static_cast<float>(positions_.size());
    Point d{mean.x - ambusher.x, mean.y - ambusher.y};
    const float norm = length(d);
    if (norm <= 0) {
        // The ambusher on the herd's centre has no direction to push in: straight down.
        d = {0, -1};
    } else {
        d = {d.x / norm, d.y / norm};
    }
    const float strength = setup_.acceleration / setup_.heightPercentage;
    flee_ = {d.x * strength, d.y * strength};
    velocities_.assign(positions_.size(), flee_);
}

// Resistance moves the factor from effectHunter towards 1. With effectHunter 0.85, resistance 0
// gives 0.85, 0.5 gives 0.925, and 1 or more gives 1, which slows nothing.
float HuntGround::slowFactor() const {
    const float e = setup_.effectHunter;
    return e + (1 - e) * std::min(setup_.resistance, 1.0f);
}

// An animal counts as visible while part of its picture shows. At a width of 260, a centre at x =
// -129 is still on screen and one at -130 is not.
bool HuntGround::isOnScreen(Point centre) const {
    const float halfWidth = 0.5f * setup_.animalWidth;
    const float halfHeight = 0.5f * setup_.animalHeight;
    return centre.x + halfWidth > 0 && centre.x - halfWidth < setup_.width &&
           centre.y + halfHeight > 0 && centre.y - halfHeight < setup_.height;
}

// springAmbush() has to come first: until then velocities_ and flee_ are zero, so an animal within
// reach is below the taking speed at once and the others only jitter.
HuntGround::StepReport HuntGround::step() {
    StepReport report;
    if (over_) {
        return report;
    }
    const float h = setup_.heightPercentage;
    const float reach = setup_.distHunting * setup_.height;
    const float factor = slowFactor();
    const float cap = setup_.maxVelocity / h;
    const float jitterX = setup_.maxVelocity * 0.0001f * setup_.width;
    const float jitterY = setup_.maxVelocity * 0.0001f * setup_.height;
    const size_t placed = hunters_.size();

    std::vector<bool> engagedNow(engaged_.size(), false);
    std::vector<Point> moves(positions_.size(), Point{});
    bool onScreen = false;
    bool moved = false;
    size_t slowed = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        // An animal that left the screen has escaped: it no longer runs nor counts.
        if (taken_[i] || !isOnScreen(positions_[i])) {
            continue;
        }
        onScreen = true;
        Point& velocity = velocities_[i];
        bool hit = false;
        for (size_t j = 0; j < placed; ++j) {
            if (distance(hunters_[j], positions_[i]) < reach) {
                engagedNow[j] = true;
                hit = true;
                // `slowed` counts the animals hit so far in this step, so at most as many animals
                // are slowed as hunters are placed, in index order. Each hunter in reach
                // multiplies again: at factor 0.85 two of them turn a speed of 4 into 2.89.
                // Animals hit beyond that number keep their speed but do not accelerate.
                if (slowed < placed) {
                    velocity = {velocity.x * factor, velocity.y * factor};
                }
            }
        }
        if (hit) {
            ++slowed;
            if (length(velocity) < 1) {
                taken_[i] = true;
                report.taken.push_back(static_cast<int>(i));
            }
        } else {
            velocity = {velocity.x + flee_.x * setup_.acceleration / h,
                        velocity.y + flee_.y * setup_.acceleration / h};
        }
        const float speed = length(velocity);
        if (speed > cap && speed > 0) {
            // Scales both axes alike to keep the direction: with a cap of 50, (60, 80) becomes
            // (30, 40). The jitter below goes into the move only, so it does not build up in the
            // velocity.
            velocity = {velocity.x * cap / speed, velocity.y * cap / speed};
        }
        moves[i] = {velocity.x + engine::Random::uniformReal(-jitterX, jitterX),
                    velocity.y + engine::Random::uniformReal(-jitterY, jitterY)};
        moved = true;
    }
    for (size_t j = 0; j < engaged_.size(); ++j) {
        if (engagedNow[j] != engaged_[j]) {
            engaged_[j] = engagedNow[j];
            report.engagedChanged.push_back(static_cast<int>(j));
        }
    }
    // Hunters aim at where the animals stood when the step began, as the scene's moves do.
    if (onScreen && placed > 0) {
        runHunters();
    }
    for (size_t i = 0; i < positions_.size(); ++i) {
        positions_[i] = {positions_[i].x + moves[i].x, positions_[i].y + moves[i].y};
    }
    // An animal taken in this step still made a move, so the hunt ends one step after the last
    // animal is taken or gone.
    if (!moved) {
        over_ = true;
        report.over = true;
    }
    return report;
}

void HuntGround::runHunters() {
    for (Point& hunter : hunters_) {
        int nearest = -1;
        float best = setup_.height;
        for (size_t i = 0; i < positions_.size(); ++i) {
            const float d = distance(hunter, positions_[i]);
            if (d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        if (nearest < 0 || best <= 0) {
            continue;
        }
        const Point target = positions_[static_cast<size_t>(nearest)];
        // Makes the stride about 10 units at whatever distance: a target 300 right and 400 up is
        // 500 away, so the scale is 0.02 and the hunter moves 6 and 8, each varied by up to 5%.
        const float scale = kHunterStride / best;
        hunter.x += (target.x - hunter.x) * scale * engine::Random::uniformReal(0.95f, 1.05f);
        hunter.y += (target.y - hunter.y) * scale * engine::Random::uniformReal(0.95f, 1.05f);
    }
}

int HuntGround::getTakenCount() const {
    int count = 0;
    for (bool taken : taken_) {
        count += taken ? 1 : 0;
    }
    return count;
}

}  // namespace Veyrun
