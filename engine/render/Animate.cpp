/*
 * Turns an action's progress into a frame index and hands the sprite a new frame only when that
 * index changes.
 */
#include "engine/render/Animate.h"

#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    return createObject<Animate>(frames, delayPerFrame);
}

bool Animate::init(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    for (SpriteFrame* frame : frames) {
        if (frame) {
            frames_.emplace_back(frame);
        }
    }
    // Nulls are already dropped, so the duration counts kept frames only: five entries with one
    // null at 0.1 s last 0.4 s.
    if (frames_.empty() || delayPerFrame < 0) {
        return false;
    }
    return initWithDuration(delayPerFrame * static_cast<float>(frames_.size()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgetting the last index makes a rerun set its first frame again.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) {
        return;
    }
    const int count = static_cast<int>(frames_.size());
    int index = static_cast<int>(t * static_cast<float>(count));
    // With 4 frames, t = 0.5 gives 2, while t = 1 gives 4 and is held at 3.
    index = index < 0 ? 0 : (index >= count ? count - 1 : index);
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(frames_[static_cast<size_t>(index)].get());
    }
}

}  // namespace engine
