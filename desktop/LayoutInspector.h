// Looks at a running scene as a player holding the phone would, and says what is wrong with its
// layout: text outside its box, the screen or a clipper; a label hidden by a sprite or another
// label drawn after it; text too small or too faint to read; touch targets too small for a
// finger, or on top of each other; parts of the screen nothing draws.
//
//   LayoutInspector inspector(scene, screen, drawFrame);     // drawFrame: null when headless
//   for (const auto& finding : inspector.inspect()) {
//       std::printf("%s: %s\n", finding.path.c_str(), finding.problem.c_str());
//   }
//   for (const auto& label : inspector.labels()) {
//       std::printf("%s\n", LayoutInspector::toJson(label).c_str());
//   }
//
// Sizes are design units, which are pixels at 1080 wide. What the tree cannot tell (whether the
// pixels over a label are opaque, its contrast, undrawn screen) is measured on frames drawn with
// a marking clear colour: once as the scene is, once with every label hidden. Labels and
// ancestors still running actions (sliding, fading) are in motion and left out of the checks.
//
// Ownership: refers to the scene, which outlives it; hides and shows back its labels while it
// draws.
#pragma once

#include <functional>  // Required for: the frame drawer
#include <string>      // Required for: paths and messages
#include <vector>      // Required for: findings and labels

#include "Classes/shell/TypeScale.h"
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

namespace engine {
class Node;
class Label;
}  // namespace engine

namespace desktop {

class LayoutInspector {
public:
    // The smallest text a player reads at arm's length on a phone, in design pixels, and the
    // contrasts text needs: the game's type scale holds them. A label made with a role must
    // also show at least at its role's size.
    static constexpr float kReadableFloor = Veyrun::TypeScale::kReadableFloor;
    // About 9 mm on a 6.1-inch phone, 1080 pixels wide.
    static constexpr float kSmallestTarget = 130;
    // A label less visible than this share of its own pixels is covered.
    static constexpr float kVisibleShare = 0.8f;
    // One showing less is hidden whole, as a panel tucked under another: not read, not checked.
    static constexpr float kHiddenShare = 0.05f;
    // Undrawn screen above this share of the pixels is a hole.
    static constexpr float kUndrawnShare = 0.002f;
    // Design units a box may be overstepped by, for antialiasing and outlines.
    static constexpr float kSlack = 3;
    // The clear colour the frames are drawn with: no scene paints this exact colour.
    static constexpr unsigned char kMark[3] = {255, 0, 254};

    struct LabelReport {
        std::string path;
        std::string text;
        // The font size as drawn, in design pixels.
        float size = 0;
        // The drawn letters on the screen, design units, y up.
        engine::Rect box;
        // Against the pixels behind it; below 0 when no frame was drawn or it shows no pixel.
        float contrast = -1;
        // The share of its own pixels the frame shows; below 0 when not measured.
        float visible = -1;
        bool moving = false;
    };
    struct Finding {
        std::string path;
        std::string problem;
    };
    // Draws the running scene with the clear colour kMark and reads it (rows top down); false
    // when there is no renderer.
    using FrameDrawer = std::function<bool(engine::Image&)>;

    LayoutInspector(engine::Node* scene, engine::Size screen, FrameDrawer drawFrame);

    std::vector<LabelReport> labels();
    std::vector<Finding> inspect();

    static std::string toJson(const LabelReport& label);
    // One line a finding.
    static std::string describe(const std::vector<Finding>& findings);
    // Whether a node is something a finger is meant to press.
    static bool isTouchTarget(const engine::Node* node);
    // Relative luminance of an sRGB colour, and the contrast ratio of two luminances.
    static float luminance(float r, float g, float b);
    static float contrast(float first, float second);

private:
    struct Shown {
        engine::Label* label = nullptr;
        std::vector<engine::Rect> letters;  // world space
        LabelReport report;
    };

    void collect();
    void measure();
    void checkLabels(std::vector<Finding>& findings) const;
    void checkTargets(std::vector<Finding>& findings) const;
    void checkUndrawn(std::vector<Finding>& findings) const;

    engine::Node* scene_;
    engine::Size screen_;
    FrameDrawer drawFrame_;
    std::vector<Shown> shown_;
    std::vector<const engine::Node*> targets_;
    engine::Image frame_;
    engine::Image bare_;  // without labels
    bool collected_ = false;
};

}  // namespace desktop
