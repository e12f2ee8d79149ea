// The card the hunting ground ends on: what was caught (a row of the kills' pictures and their
// number and name), what escaped (the same, greyed), and a lit "continue" button. The ground
// shows it over the field once the outcome is recorded; the whole screen still leaves on a touch,
// the button only says where to touch.
//
//   +--------------------------+  "resultCard" (an opaque plate: the field behind varies)
//   |        THE HUNT IS OVER  |  "heading"
//   |  CAUGHT   [x][x][x]      |  "caughtTitle", "caughtIcons"
//   |           3 bison        |  "caughtText"
//   |  ESCAPED  [o][o]         |  "escapedTitle", "escapedIcons"
//   |           2 bison        |  "escapedText"
//   |      [   CONTINUE   ]    |  "continue" (its label "continueLabel")
//   +--------------------------+
//
//   auto* card = HuntResultCard::create("bison", taken, escaped, screenWidth);
//   scene->addChild(card, 100, "resultCard");
//
// Ownership: a plain node; whoever adds it owns it.
#pragma once

#include <string>  // Required for: the animal

#include "engine/core/Node.h"

namespace Veyrun {

class HuntResultCard : public engine::Node {
public:
    // A card for `caught` and `escaped` animals of kind `animal` (a key of the story's animals,
    // whose texts are "<animal>" and "<animal>_plural"), `width` design pixels wide.
    static HuntResultCard* create(const std::string& animal, int caught, int escaped, float width);
    const char* getKind() const override { return "HuntResultCard"; }

    int getCaught() const { return caught_; }
    int getEscaped() const { return escaped_; }
    // "3 bison", "1 deer": the count and the animal's name in the player's language.
    static std::string countText(const std::string& animal, int count);

    // The most pictures a row shows; a larger count still says its number in words.
    static constexpr int kMaxIcons = 8;
    static constexpr float kIconHeight = 90;

private:
    bool build(const std::string& animal, int caught, int escaped, float width);
    // A row of up to kMaxIcons pictures of `frame`, `height` tall, none larger than `width`.
    engine::Node* iconRow(const std::string& frame, int count, float width, bool greyed);

    int caught_ = 0;
    int escaped_ = 0;
};

}  // namespace Veyrun
