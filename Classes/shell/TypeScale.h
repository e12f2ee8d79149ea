// The game's type scale: five roles of text, each with its size in design pixels on screen (the
// design is 1080 wide, so these are the pixels a 1080-wide phone shows) and its face, plus the
// contrast rule every must-read text keeps against what is behind it.
//
//   Title    64   display face   scene headings, big calls to action ("TAP TO CONTINUE")
//   Body     40   display face   dialogue, narration, headings of cards and panels
//   Hint     36   text face      what to do next ("choose a camp", "tap to skip")
//   Caption  32   text face      event texts, costs, change texts, layer labels
//   Number   48   display face   counters and result figures
//
// A label made here is tagged with its role, so a checker walking a scene tree knows which
// labels the player must read and how large and how contrasted they must be:
//
//   auto* hint = TypeScale::createLabel(text, TypeRole::Hint, panel->getScale());
//   hint->setTextColor(kCream);
//   TypeScale::roleOf(*hint);                       // TypeRole::Hint
//   TypeScale::onScreenSize(*hint);                 // 36, whatever the panel's scale
//
// Ownership: plain values; labels belong to whoever adds them to a tree.
#pragma once

#include <optional>  // Required for: a node that has no role
#include <string>    // Required for: texts

#include "engine/core/Geometry.h"
#include "engine/render/Label.h"

namespace Veyrun {

enum class TypeRole { Title, Body, Hint, Caption, Number };

struct TypeStyle {
    const char* name;
    // Design pixels on screen.
    float size;
    const char* font;
};

class TypeScale {
public:
    // The smallest size of anything the player must read.
    static constexpr float kReadableFloor = 32;
    // From this size on a text counts as large and may keep the lower contrast.
    static constexpr float kLargeText = 40;
    static constexpr float kContrastNormal = 4.5f;
    static constexpr float kContrastLarge = 3.0f;
    static constexpr const char* kDisplayFont = "fonts/antecessor.ttf";
    static constexpr const char* kTextFont = "fonts/antecessor-text.ttf";
    static constexpr int kRoleCount = 5;

    static const TypeStyle& style(TypeRole role);
    static float size(TypeRole role) { return style(role).size; }

    // A label of `role`, its font size divided by the scale its parents give it, so that it
    // shows at the role's size. nullptr (logged by the label) when the font is missing.
    static engine::Label* createLabel(
        const std::string& text, TypeRole role, float parentScale = 1.0f,
        engine::Size dimensions = {0, 0},
        engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
        engine::TextVAlignment vAlignment = engine::TextVAlignment::TOP);

    // A label of `role` shown `times` larger than the role (a camp's name across the screen,
    // a counter's figure); still tagged with the role, whose size stays its lower bound.
    static engine::Label* createEmphasised(const std::string& text, TypeRole role, float times,
                                           float parentScale = 1.0f);

    // The role a label was made with; none for other nodes.
    static std::optional<TypeRole> roleOf(const engine::Node& node);
    // The vertical scale of a node and all its parents: what a child's sizes are multiplied by.
    // Pass a label's future parent as `parentScale` when the parent is already in its tree.
    static float worldScale(const engine::Node* node);
    // Font size times the vertical scale of the node and all its parents.
    static float onScreenSize(const engine::Label& label);

    // Contrast ratio of two opaque colours, from 1 (same) to 21 (black on white).
    static float contrast(engine::Color4B a, engine::Color4B b);
    // What a text of this on-screen size needs.
    static float requiredContrast(float onScreenSize);
    // The lowest contrast of `text` on a plate of `plate` colour drawn at `plate.a` opacity over
    // art of any colour: the worse of black and white art behind.
    static float worstContrastOnPlate(engine::Color4B text, engine::Color4B plate);

    // A shaded plate under `label` (its child "plate", drawn first), `padding` design pixels
    // wider on every side, fading with the label; call again after the text changes.
    static void addPlate(engine::Label* label, engine::Color4B plate = kPlate,
                         float padding = 12.0f);
    // Dark enough for cream text over any art: the worst case keeps 4.5:1.
    static constexpr engine::Color4B kPlate{30, 20, 10, 190};

private:
    static constexpr int kTagBase = 0x7e50;
};

}  // namespace Veyrun
