// The dialogue of the prologue journey: a message whose speaker's name, voice line and portrait
// change page by page. The caller appends one name, one voice line and one portrait flag for
// every page it adds.
//
// Ownership: as UIMessage.
//
//   auto* talk = UIMessagePrologue::createScene();
//   talk->addText(Translation::create("prologue_1", "stories"));
//   talk->addName("LOTHIA"); talk->addSentence("lothia_1"); talk->addAnimated(true);
//   talk->show();
//   Director::getInstance().pushScene(talk);
#pragma once

#include <list>    // Required for: the per-page lists
#include <string>  // Required for: texts

#include "Classes/menus/UIMessage.h"

namespace Veyrun {

class UIMessagePrologue : public UIMessage {
public:
    static UIMessagePrologue* createScene();
    static UIMessagePrologue* create();
    const char* getKind() const override { return "UIMessagePrologue"; }

    void createPortrait();
    void nextText() override;
    void addSentence(const std::string& voiceLine) { voiceLines.push_back(voiceLine); }
    void addName(const std::string& name) { names.push_back(name); }
    void addAnimated(bool flag) { animated.push_back(flag); }

private:
    std::list<bool> animated;
    std::list<std::string> voiceLines;
    std::list<std::string> names;
};

}  // namespace Veyrun
