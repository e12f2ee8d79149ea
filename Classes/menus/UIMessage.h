// A dialogue pushed over a playing scene: the frozen, darkened picture of that scene, a
// character's portrait sliding in from the left and a text box along the bottom whose pages type
// themselves while the character speaks. A touch completes the page being typed, the next one
// turns the page, and after the last page the dialogue closes and pops itself.
//
// Ownership: the director's stack owns the scene; it owns its nodes and its texture of the
// captured picture.
//
//   auto* message = UIMessage::createGoalScene();
//   message->setBackground(captureNode(landscape));
//   message->nextGoal("goal2");                 // pages "goal2_1", "goal2_2", ... of "goals"
//   Director::getInstance().pushScene(message);
//
//   +----------------------------+
//   |  portrait   (slides in)    |
//   |             +--------+     |  "boxName" sits on the box's top-right corner
//   +-------------+ name   +-----+ 0.15 H
//   |  text typed letter by letter|  "box"
//   +----------------------------+ 0
#pragma once

#include <list>    // Required for: the pages
#include <string>  // Required for: texts

#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

namespace Veyrun {

class UIMessage : public engine::Scene {
public:
    // Actions of the page being typed carry this tag; completing the page stops them.
    static constexpr int kTypingTag = 10;
    static constexpr float kLetterDelay = 0.02f;
    static constexpr float kLetterFade = 0.2f;
    static constexpr float kWaitAfterComplete = 0.3f;
    // The "next" chevron's height in the box.
    static constexpr float kChevronSize = 56;

    static UIMessage* createTutorialScene(const std::string& activity);
    static UIMessage* createGoalScene();
    static UIMessage* create();
    bool init() override;
    const char* getKind() const override { return "UIMessage"; }

    void createTutorialPortrait(const std::string& activity);
    void createGoalPortrait();
    virtual void runFirstAction();
    void setBackground(const engine::Image& image);
    void addText(const std::string& text);
    void nextGoal(const std::string& goalId);
    void show();
    virtual void nextText();
    void hide();
    void waitFinished(float dt);

    bool isTyping() const { return typing; }
    bool isWaiting() const { return waiting; }
    bool isHiding() const { return hiding; }
    size_t pagesLeft() const { return pages.size(); }
    const std::string& getActivity() const { return activity; }

protected:
    std::string activity;
    bool typing = false;
    std::list<std::string> pages;
    bool waiting = false;
    bool hiding = false;

    // Steps 1 and 2 of a page: the text set, its letters hidden and fading in one by one.
    std::string typeNextPage();
    // The queued looping "talk" animation on the portrait's skeleton, if it is one.
    void talk();
    engine::Node* portrait() const;
    engine::Label* textLabel() const;
    engine::Label* nameLabel() const;
    void placePortrait(engine::Node* portrait);
    // The chevron shows while the page is whole and no touch is being waited out.
    void updateChevron();

private:
    // The box's least height, a share of the screen's; it grows to hold a longer page.
    static constexpr float kBoxShare = 0.15f;
    static constexpr float kBoxMargin = 24.0f;
    static constexpr float kNameHeight = 64.0f;
    // The portrait stands on the box, its feet this share of the screen inside it.
    static constexpr float kPortraitSink = 0.01f;
    // The box as tall as the page it shows, its tag and the portrait on top of it.
    void fitBoxToText();
    bool touchDown(const engine::Touch& touch);
};

}  // namespace Veyrun
