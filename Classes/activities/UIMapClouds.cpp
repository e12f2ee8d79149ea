/*
 * Keeps a layer of drifting clouds going without an update loop: a cloud's own action sequence
 * moves it, fades it and then calls createCloud for its successor. init must have filled the
 * picture numbers, and the layer needs its content size before launchClouds, since start and end
 * points are computed from it.
 */
#include "Classes/activities/UIMapClouds.h"

#include <algorithm>  // Required for: std::shuffle
#include <numeric>    // Required for: std::iota
#include <string>     // Required for: frame names

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr int kCloudTag = 0x636c64;

}  // namespace

UIMapClouds* UIMapClouds::create() {
    return engine::createObject<UIMapClouds>();
}

bool UIMapClouds::init() {
    if (!engine::Node::init()) {
        return false;
    }
    pictures_.resize(kPictures);
    std::iota(pictures_.begin(), pictures_.end(), 1);
    // The shared generator, not a private one: a seeded run shows the same sky again.
    std::shuffle(pictures_.begin(), pictures_.end(), engine::Random::generator());
    next_ = 0;
    return true;
}

void UIMapClouds::launchClouds() {
    const int count = engine::Random::uniformInt(kFewestClouds, kMostClouds);
    next_ = 0;
    for (int i = 0; i < count; ++i) {
        createCloud(false);
    }
}

void UIMapClouds::createCloud(bool fromEdge) {
    const int picture = pictures_[next_];
    next_ = (next_ + 1) % pictures_.size();
    engine::Sprite* cloud =
        engine::Sprite::createWithSpriteFrameName("mapCloud" + std::to_string(picture) + ".png");
    if (!cloud) {
        // Without the atlas the cloud still runs its course, so the count stays the same.
        cloud = engine::Sprite::create();
    }
    cloud->setAnchorPoint({0.5f, 0.5f});
    cloud->setTag(kCloudTag);

    const float x0 = fromEdge ? 0.0f : engine::Random::uniformReal(0.0f, 1.0f);
    const float y0 = engine::Random::uniformReal(0.0f, 1.0f);
    const float speed = engine::Random::uniformReal(0.01f, 0.05f);
    const engine::Size layer = getContentSize();
    cloud->setPosition(x0 * layer.width, y0 * layer.height);

    // The time grows with the distance left: from x0 = 0.5 at speed 0.02 it is 0.5 / 0.01 = 50 s,
    // and from the left edge at speed 0.05 it is 1 / 0.025 = 40 s.
    const float crossing = (1.0f - x0) / (speed * 0.5f);
    const float pause = 0.1f + engine::Random::fraction() * 1.9f;
    // The climb in layer heights equals the run in layer widths, so the clouds drift along
    // parallel lines: x0 = 0.25 and y0 = 0.5 end at 1.25 heights. The successor is created before
    // this sprite removes itself.
    cloud->runAction(engine::Sequence::create(
        {engine::MoveTo::create(crossing, {layer.width, (1.0f - x0 + y0) * layer.height}),
         engine::FadeOut::create(1.0f), engine::DelayTime::create(pause),
         engine::CallFunc::create([this] { createCloud(true); }), engine::RemoveSelf::create()}));
    addChild(cloud);
}

int UIMapClouds::countClouds() const {
    int count = 0;
    for (const engine::Node* child : getChildren()) {
        count += child->getTag() == kCloudTag ? 1 : 0;
    }
    return count;
}

}  // namespace Veyrun
