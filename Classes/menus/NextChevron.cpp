/*
 * Draws a chevron from two line segments and makes it bob while it is ready. The node itself stays
 * still and the child "lines" moves, so switching the state does not disturb the layout. The node
 * starts hidden, in step with its initial state of not ready.
 */
#include "Classes/menus/NextChevron.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/DrawNode.h"

namespace Veyrun {

namespace {

constexpr int kBobTag = 0x6368;

}  // namespace

NextChevron* NextChevron::create(float size, engine::Color4B colour) {
    auto* chevron = engine::createObject<NextChevron>();
    if (chevron && !chevron->initChevron(size, colour)) {
        return nullptr;
    }
    return chevron;
}

bool NextChevron::initChevron(float size, engine::Color4B colour) {
    setContentSize({0.6f * size, size});
    setAnchorPoint({1.0f, 0.0f});
    setCascadeOpacityEnabled(true);
    auto* lines = engine::DrawNode::create();
    const engine::Color4F ink{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f,
                              colour.a / 255.0f};
    // The stroke also serves as the inset that keeps the ends inside the node. At size 48 it is
    // 4.32, and the tip lies at (24.48, 24).
    const float stroke = 0.09f * size;
    lines->drawSegment({stroke, stroke}, {0.6f * size - stroke, 0.5f * size}, stroke, ink);
    lines->drawSegment({0.6f * size - stroke, 0.5f * size}, {stroke, size - stroke}, stroke, ink);
    addChild(lines, 0, "lines");
    setVisible(false);
    return true;
}

void NextChevron::setReady(bool ready) {
    // Repeating the same state changes nothing, so a running bob is not restarted.
    if (ready == ready_) {
        return;
    }
    ready_ = ready;
    // The drawing bobs inside the node, so the node keeps the place its parent gave it.
    engine::Node* lines = getChildByName("lines");
    // The bob moves by relative steps. Stopping it halfway leaves an offset, which the reset to
    // the origin removes before the next bob starts.
    lines->stopAllActionsByTag(kBobTag);
    lines->setPosition(0, 0);
    setVisible(ready);
    if (!ready) {
        return;
    }
    // A small nudge towards the next page, over and over.
    const float step = 0.25f * getContentSize().width;
    engine::Action* bob = engine::RepeatForever::create(engine::Sequence::create(
        {engine::Ease::sineInOut(engine::MoveBy::create(0.4f, {step, 0})),
         engine::Ease::sineInOut(engine::MoveBy::create(0.4f, {-step, 0}))}));
    bob->setTag(kBobTag);
    lines->runAction(bob);
}

}  // namespace Veyrun
