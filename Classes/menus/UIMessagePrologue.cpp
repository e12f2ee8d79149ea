/*
 * Plays a dialogue page by page, with the portrait, the voice and the speaker's name following the
 * text. Each nextText call types one page and takes the front entry of each queue that has one:
 * portrait flags, voice lines and names. The queues know nothing of page numbers, so a page that
 * was given no entry takes the one meant for a later page.
 */
#include "Classes/menus/UIMessagePrologue.h"

#include "Classes/shell/AudioRepository.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/SkeletonNode.h"

namespace Veyrun {

UIMessagePrologue* UIMessagePrologue::create() {
    return engine::createObject<UIMessagePrologue>();
}

UIMessagePrologue* UIMessagePrologue::createScene() {
    UIMessagePrologue* message = create();
    message->createPortrait();
    message->runFirstAction();
    return message;
}

void UIMessagePrologue::createPortrait() {
    // Lothia talks like the mentor: her pages queue the skeleton's "talk".
    activity = "mentor";
    engine::SkeletonNode* lothia =
        engine::SkeletonNode::create("gui/anims/lothia.json", "gui/anims/lothia.atlas");
    lothia->setSkin("default");
    placePortrait(lothia);
    nameLabel()->setString("Lothia");
}

void UIMessagePrologue::nextText() {
    if (pages.empty()) {
        return;
    }
    const std::string page = typeNextPage();
    const bool shown = animated.empty() ? true : animated.front();
    // Without a flag left the portrait counts as shown, so a dialogue that adds no flags keeps its
    // speaker visible.
    if (!animated.empty()) {
        animated.pop_front();
    }
    engine::Node* picture = portrait();
    const float pause = 0.3f + static_cast<float>(page.size()) * kLetterDelay;
    std::vector<engine::FiniteTimeAction*> steps;
    const bool visible = picture && picture->isVisible();
    // Show comes before the fade-in because a hidden node draws nothing, and Hide comes after the
    // fade-out. isVisible() thus tells the next page which state it starts from, and a page that
    // changes nothing adds no fade.
    if (shown && picture && !visible) {
        steps.push_back(engine::TargetedAction::create(picture, engine::Show::create()));
        steps.push_back(engine::TargetedAction::create(picture, engine::FadeIn::create(0.1f)));
    } else if (!shown && visible) {
        steps.push_back(engine::TargetedAction::create(picture, engine::FadeOut::create(0.1f)));
        steps.push_back(engine::TargetedAction::create(picture, engine::Hide::create()));
    }
    if (shown) {
        steps.push_back(engine::CallFunc::create([this] { talk(); }));
    }
    steps.push_back(engine::DelayTime::create(pause));
    // Typing ends only after the fade and the pause, which grows with the length of the page.
    steps.push_back(engine::CallFunc::create([this] { typing = false; }));
    engine::Action* sequence = engine::Sequence::create(steps);
    sequence->setTag(kTypingTag);
    runAction(sequence);

    if (!voiceLines.empty()) {
        // An empty voice line plays nothing for this page but is still popped, which keeps the
        // queue in step.
        if (!voiceLines.front().empty()) {
            AudioRepository::getInstance().play("voices/" + voiceLines.front());
        }
        voiceLines.pop_front();
    }
    // Once the names run out, the label keeps the last one set.
    if (!names.empty()) {
        nameLabel()->setString(names.front());
        names.pop_front();
    }
}

}  // namespace Veyrun
