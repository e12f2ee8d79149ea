// The frame animation action: shows a sprite's frames one after another over its duration.
// Ownership: the action retains its frames; the target sprite is not retained (see Action.h).
//
//   std::vector<SpriteFrame*> fire = {frames.getSpriteFrameByName("fire_1.png"), ...};
//   sprite->runAction(RepeatForever::create(Animate::create(fire, 0.1f)));
#pragma once

#include <vector>  // Required for: std::vector

#include "engine/core/IntervalActions.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animate : public ActionInterval {
public:
    // Each frame shows for `delayPerFrame` seconds; null frames are dropped.
    static Animate* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    size_t getFrameCount() const { return frames_.size(); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    int shown_ = -1;
};

}  // namespace engine
