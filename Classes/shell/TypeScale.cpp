/*
 * Turns a text role into a label whose font size cancels the scale of its parents, and works the
 * other way to find the role and the on-screen size of a label already in a tree. The contrast
 * functions build on each other: luminance() feeds contrast(), and over() flattens a see-through
 * plate first because contrast() ignores alpha. addPlate() relies on the label's current parents
 * and size, so it belongs after both are settled.
 */
#include "Classes/shell/TypeScale.h"

#include <algorithm>  // Required for: std::max, std::min
#include <array>      // Required for: the table
#include <cmath>      // Required for: std::pow

#include "engine/render/LayerColor.h"

namespace Veyrun {

namespace {

// Indexed by the enum value, so the rows must stay in the order of TypeRole.
constexpr std::array<TypeStyle, TypeScale::kRoleCount> kStyles{{
    {"title", 64, TypeScale::kDisplayFont},
    {"body", 40, TypeScale::kDisplayFont},
    {"hint", 36, TypeScale::kTextFont},
    {"caption", 32, TypeScale::kTextFont},
    {"number", 48, TypeScale::kDisplayFont},
}};

// Relative luminance of an sRGB colour (0 black, 1 white).
float luminance(engine::Color4B colour) {
    auto channel = [](uint8_t value) {
        const float c = value / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(colour.r) + 0.7152f * channel(colour.g) + 0.0722f * channel(colour.b);
}

// `top` at its opacity over an opaque `below`.
engine::Color4B over(engine::Color4B top, engine::Color4B below) {
    // Adding 0.5 before the cast rounds to nearest. For example, red 30 at alpha 190 over white
    // gives 22.35 + 65 = 87.35, stored as 87.
    const float a = top.a / 255.0f;
    auto mix = [a](uint8_t t, uint8_t b) {
        return static_cast<uint8_t>(a * t + (1.0f - a) * b + 0.5f);
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

}  // namespace

const TypeStyle& TypeScale::style(TypeRole role) {
    return kStyles[static_cast<size_t>(role)];
}

engine::Label* TypeScale::createLabel(const std::string& text, TypeRole role, float parentScale,
                                      engine::Size dimensions, engine::TextHAlignment hAlignment,
                                      engine::TextVAlignment vAlignment) {
    const TypeStyle& chosen = style(role);
    // A zero or negative scale would make an endless font; such a parent shows nothing anyway.
    const float scale = parentScale > 0 ? parentScale : 1.0f;
    // A Hint of 36 under a parent scaled 0.5 gets a font of 72, which shows as 36 again.
    engine::Label* label = engine::Label::createWithTTF(text, chosen.font, chosen.size / scale,
                                                        dimensions, hAlignment, vAlignment);
    if (label != nullptr) {
        label->setTag(kTagBase + static_cast<int>(role));
    }
    return label;
}

engine::Label* TypeScale::createEmphasised(const std::string& text, TypeRole role, float times,
                                           float parentScale) {
    // Never smaller than the role: a factor below 1 would undercut the floor.
    const float factor = times > 1.0f ? times : 1.0f;
    // Dividing the parent scale enlarges the font: a Number of 48 shown 2 times larger under scale
    // 1 passes 0.5 and gets 96.
    return createLabel(text, role, parentScale / factor);
}

std::optional<TypeRole> TypeScale::roleOf(const engine::Node& node) {
    // Roles occupy the tags 0x7e50 to 0x7e54; a tag outside that range has no role.
    const int index = node.getTag() - kTagBase;
    if (index < 0 || index >= kRoleCount) {
        return std::nullopt;
    }
    return static_cast<TypeRole>(index);
}

float TypeScale::worldScale(const engine::Node* node) {
    float scale = 1.0f;
    for (; node != nullptr; node = node->getParent()) {
        scale *= node->getScaleY();
    }
    return scale;
}

float TypeScale::onScreenSize(const engine::Label& label) {
    return label.getFontSize() * worldScale(&label);
}

float TypeScale::contrast(engine::Color4B a, engine::Color4B b) {
    const float la = luminance(a);
    const float lb = luminance(b);
    // White on black gives 1.05 / 0.05 = 21, and the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float TypeScale::requiredContrast(float onScreenSize) {
    return onScreenSize >= kLargeText ? kContrastLarge : kContrastNormal;
}

float TypeScale::worstContrastOnPlate(engine::Color4B text, engine::Color4B plate) {
    const engine::Color4B onBlack = over(plate, {0, 0, 0, 255});
    const engine::Color4B onWhite = over(plate, {255, 255, 255, 255});
    return std::min(contrast(text, onBlack), contrast(text, onWhite));
}

void TypeScale::addPlate(engine::Label* label, engine::Color4B plate, float padding) {
    if (label == nullptr) {
        return;
    }
    // Padding in the label's own units, so the plate keeps its margin under any parent scale.
    const float scale = worldScale(label);
    // Under a scale of 0.5, a padding of 12 becomes 24 label units.
    const float margin = padding / (scale > 0 ? scale : 1.0f);
    const engine::Size text = label->getContentSize();
    // A second call finds the existing plate and changes its size and position; its colour and
    // opacity stay those of the first call.
    engine::Node* layer = label->getChildByName("plate");
    if (layer == nullptr) {
        layer = engine::LayerColor::create({plate.r, plate.g, plate.b, 255});
        if (layer == nullptr) {
            return;
        }
        layer->setOpacity(plate.a);
        label->addChild(layer, -1, "plate");
    }
    layer->setContentSize({text.width + 2 * margin, text.height + 2 * margin});
    layer->setPosition(-margin, -margin);
    label->setCascadeOpacityEnabled(true);
}

}  // namespace Veyrun
