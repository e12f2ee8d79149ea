/*
 * Fills the sky band with drifting sprites. initWithSize draws one direction, one speed factor and
 * a shuffled picture order, then starts one to three clouds. Each cloud's own action sequence
 * moves it to the far end, asks createCloud for a successor and removes the sprite, so every
 * started cloud is a chain that renews itself without an update loop.
 */
#include "Classes/camp/UIClouds.h"

#include <algorithm>  // Required for: std::shuffle
#include <cmath>      // Required for: std::fabs
#include <numeric>    // Required for: std::iota

#include "Classes/shell/StringUtils.h"  // Required for: toString, the picture names
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

UIClouds* UIClouds::create(engine::Size visibleSize) {
    auto* clouds = new UIClouds();
    if (!clouds->initWithSize(visibleSize)) {
        delete clouds;
        return nullptr;
    }
    clouds->autorelease();
    return clouds;
}

bool UIClouds::initWithSize(engine::Size visibleSize) {
    if (!init()) {
        return false;
    }
    setName("clouds");
    setContentSize({visibleSize.width, 0.3f * visibleSize.height});
    direction_ = engine::Random::uniformInt(0, 1);
    speedFactor_ = engine::Random::uniformReal(0.001f, 0.05f);
    const int count = engine::Random::uniformInt(1, 3);
    cloudIds_.resize(kPictures);
    // Fills the ids 1 to 10 before shuffling them. createCloud walks this order with nextCloud_,
    // so no picture comes twice within one round of ten.
    std::iota(cloudIds_.begin(), cloudIds_.end(), 1);
    std::shuffle(cloudIds_.begin(), cloudIds_.end(), engine::Random::generator());
    nextCloud_ = 0;
    for (int i = 0; i < count; ++i) {
        createCloud(false);
    }
    return true;
}

engine::Sprite* UIClouds::createCloud(bool fromEdge) {
    const int id = cloudIds_[nextCloud_];
    nextCloud_ = (nextCloud_ + 1) % kPictures;
    engine::Sprite* cloud =
        engine::Sprite::createWithSpriteFrameName("cloud" + toString(id) + ".png");
    // Returning here leaves the chain without a successor, because the action that would ask for
    // one is attached further down.
    if (cloud == nullptr) {
        engine::log("UIClouds::createCloud - error, no picture for cloud %d", id);
        return nullptr;
    }
    cloud->setName("cloud" + toString(id));
    cloud->setAnchorPoint({0.5f, 0.0f});

    const engine::Size band = getContentSize();
    const engine::Size size = cloud->getContentSize();
    const float left = -0.5f * size.width;
    // The right end lies a cloud's height beyond the edge, so wide clouds leave wholly.
    const float right = band.width + size.height;
    const bool leftwards = direction_ == 1;
    float x;
    if (fromEdge) {
        x = leftwards ? right : left;
    } else {
        x = engine::Random::uniformReal(left, right);
    }
    // The three low clouds sit on the lower edge of the band.
    const float y = id >= 4 ? engine::Random::uniformReal(0.0f, band.height) : 0.0f;
    cloud->setPosition(x, y);

    // The path length cancels out of the crossing time, which is 1 / (random × speedFactor_): 1 /
    // (1.0 × 0.05) = 20 s at the fastest, 1 / (0.5 × 0.001) = 2000 s at the slowest.
    const float speed = (right - left) * engine::Random::uniformReal(0.5f, 1.0f) * speedFactor_;
    float target = right;
    if (leftwards) {
        cloud->setFlippedX(true);
        target = left;
    }
    const float duration = speed > 0.0f ? std::fabs(target - x) / speed : 0.0f;
    // The successor is asked for before RemoveSelf, while this sprite is still in the tree.
    cloud->runAction(engine::Sequence::create({
        engine::MoveTo::create(duration, {target, y}),
        engine::CallFunc::create([this]() { createCloud(true); }),
        engine::RemoveSelf::create(),
    }));
    addChild(cloud);
    return cloud;
}

}  // namespace Veyrun
