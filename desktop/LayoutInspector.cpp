/*
 * Checks the layout of a scene as it stands: labels that leave their box or the screen, are too
 * small, too faint or covered, touch targets that are small or overlap, and screen areas nothing
 * draws. collect() walks the shown nodes once, keeps the labels and buttons it meets, and has
 * measure() compare a picture of the scene with one lacking the labels' letters. labels() hands
 * out those measurements, while inspect() passes them through three checks that append findings.
 * Rectangles are in world units with y upwards, pixels in rows from the top, so both conversions
 * flip y. A negative share or contrast counts as not measured, and the checks pass over it.
 */
#include "desktop/LayoutInspector.h"

#include <algorithm>  // Required for: std::min, std::max, std::nth_element
#include <cmath>      // Required for: std::pow, std::lround
#include <cstdio>     // Required for: std::snprintf
#include <cstdlib>    // Required for: std::abs

#include <nlohmann/json.hpp>  // Required for: the labels' lines

#include "engine/core/Button.h"
#include "engine/core/Node.h"
#include "engine/headless/NodeFinder.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/Label.h"
#include "engine/render/NodeCapture.h"

namespace desktop {

namespace {

using engine::Rect;

// Gives an empty rectangle when the two are apart or merely touch: x from 0 to 10 against 10 to 20
// has left = right = 10. Callers therefore test the width alone.
Rect intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    if (right <= left || top <= bottom) {
        return {};
    }
    return {left, bottom, right - left, top - bottom};
}

// An `a` without any size means nothing gathered yet. Uniting with it would stretch the result to
// the origin, so the first letter's box is taken as it is.
Rect unite(const Rect& a, const Rect& b) {
    if (a.size.width <= 0 && a.size.height <= 0) {
        return b;
    }
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
            std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

// `inner` within `outer`, give or take the slack.
bool inside(const Rect& inner, const Rect& outer) {
    const float s = LayoutInspector::kSlack;
    return inner.getMinX() >= outer.getMinX() - s && inner.getMaxX() <= outer.getMaxX() + s &&
           inner.getMinY() >= outer.getMinY() - s && inner.getMaxY() <= outer.getMaxY() + s;
}

Rect worldRect(const engine::Node* node, const Rect& local) {
    return node->getNodeToWorldTransform().applyToRect(local);
}

Rect contentInWorld(const engine::Node* node) {
    return worldRect(node, {{0, 0}, node->getContentSize()});
}

// The names from the scene down, as NodeFinder takes them; an unnamed node by its kind.
std::string pathOf(const engine::Node* node) {
    std::string path;
    // The loop ends at the node that has no parent, so the scene's own name is not part of the
    // path. Unnamed nodes on the way are left out; only the node asked about appears by its kind.
    // A label without a name inside an unnamed node inside "bar" gives "bar/(kind)".
    for (const engine::Node* at = node; at && at->getParent(); at = at->getParent()) {
        const std::string& name = at->getName();
        if (name.empty() && at != node) {
            continue;
        }
        const std::string part = name.empty() ? std::string("(") + at->getKind() + ")" : name;
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

// An action on a parent carries its children along, so the parents are asked too. The topmost node
// is not, as the loop stops at it.
bool inMotion(const engine::Node* node) {
    for (const engine::Node* at = node; at && at->getParent(); at = at->getParent()) {
        if (at->getNumberOfRunningActions() > 0) {
            return true;
        }
    }
    return false;
}

std::string box(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", static_cast<double>(r.getMinX()),
                  static_cast<double>(r.getMinY()), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return text;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The sRGB curve: a channel from 0 to 255 becomes linear light from 0 to 1. The middle value 128
// gives about 0.216, not 0.5, which is why contrast can't be reckoned from the raw channels.
float linear(float channel) {
    const float c = channel / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// An exact match, so it holds only for pixels that keep the clear colour unblended.
bool isMark(const uint8_t* p) {
    return p[0] == LayoutInspector::kMark[0] && p[1] == LayoutInspector::kMark[1] &&
           p[2] == LayoutInspector::kMark[2];
}

// Undrawn pixels show the marking colour; what a player sees there is the usual black.
float pixelLuminance(const uint8_t* p) {
    return isMark(p)
               ? 0.0f
               : LayoutInspector::luminance(static_cast<float>(p[0]), static_cast<float>(p[1]),
                                            static_cast<float>(p[2]));
}

// Reorders the values and needs at least one, since it reads the middle element. An even count
// takes the upper of the two middle ones: 0.1, 0.2, 0.8, 0.9 gives 0.8.
float median(std::vector<float>& values) {
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Every shown node in draw order: the children below 0 first, then the node, then the others.
template <typename Visit>
void walk(engine::Node* node, const Rect& clip, bool clipped, Visit&& visit) {
    // Leaves out the whole branch, so children of a hidden or fully faded node are not visited
    // either.
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) {
        return;
    }
    Rect inner = clip;
    bool innerClipped = clipped;
    // The clip applies to the clipper and all below it. The first clipper replaces the rectangle
    // passed in, and a nested one can only narrow it; the flag tells the visitor whether the
    // rectangle comes from a clipper at all.
    if (auto* clipper = dynamic_cast<engine::ClippingRectangleNode*>(node)) {
        const Rect region = worldRect(clipper, clipper->getClippingRegion());
        inner = clipped ? intersection(clip, region) : region;
        innerClipped = true;
    }
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z-order: the index runs on into the second loop, so a
    // negative child standing after the first other one would be visited too late.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        walk(children[i], inner, innerClipped, visit);
    }
    visit(node, inner, innerClipped);
    for (; i < children.size(); ++i) {
        walk(children[i], inner, innerClipped, visit);
    }
}

}  // namespace

LayoutInspector::LayoutInspector(engine::Node* scene, engine::Size screen, FrameDrawer drawFrame)
    : scene_(scene), screen_(screen), drawFrame_(std::move(drawFrame)) {}

// The weights add up to 1, so white has a luminance of 1 and black of 0.
float LayoutInspector::luminance(float r, float g, float b) {
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// Runs from 1 for equal luminances to 21 for white on black, 1.05 / 0.05, whichever of the two
// comes first.
float LayoutInspector::contrast(float first, float second) {
    const float light = std::max(first, second);
    const float dark = std::min(first, second);
    return (light + 0.05f) / (dark + 0.05f);
}

bool LayoutInspector::isTouchTarget(const engine::Node* node) {
    // Scenes make things tappable with buttons (the menu's constellations too: a figure counted
    // besides its own button would overlap itself).
    const auto* button = dynamic_cast<const engine::Button*>(node);
    // A disabled button takes no touch, so neither its size nor an overlap with it is checked.
    return button && button->isEnabled();
}

void LayoutInspector::collect() {
    // Runs once per inspector. The lists keep plain pointers to nodes of the scene, so these must
    // live until the last check. Without a scene both lists stay empty and the checks on labels
    // and targets find nothing.
    if (collected_ || !scene_) {
        return;
    }
    collected_ = true;
    const Rect screen{{0, 0}, screen_};
    walk(
        scene_, screen, false, [this, &screen](engine::Node* node, const Rect& clip, bool clipped) {
            if (isTouchTarget(node) && node != scene_) {
                targets_.push_back(node);
            }
            auto* label = dynamic_cast<engine::Label*>(node);
            if (!label) {
                return;
            }
            Shown shown;
            shown.label = label;
            // The letters are kept one by one besides their common box, because checkLabels tells
            // a true overlap of two labels from boxes that merely cross.
            for (const Rect& letter : label->getLetterRects()) {
                shown.letters.push_back(worldRect(label, letter));
                shown.report.box = unite(shown.report.box, shown.letters.back());
            }
            if (shown.letters.empty()) {
                return;  // blank: nothing to read
            }
            // Off the screen or clipped away altogether: a panel slid away, a page not turned to.
            if (intersection(shown.report.box, clipped ? intersection(clip, screen) : screen)
                    .size.width <= 0) {
                return;
            }
            shown.report.path = pathOf(label);
            shown.report.text = label->getString();
            // The root of the determinant is the scale of the node's area, which a rotation leaves
            // alone. A label with font size 40 under a scale of 0.5 both ways gives 40 *
            // sqrt(0.25) = 20.
            const auto toWorld = label->getNodeToWorldTransform();
            shown.report.size = label->getFontSize() *
                                std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
            shown.report.moving = inMotion(label);
            shown_.push_back(std::move(shown));
        });
    // Comes after the walk because the letters of all labels are hidden together for the second
    // picture.
    measure();
}

void LayoutInspector::measure() {
    // The order of the tests matters: the frame is drawn before the list of labels is looked at,
    // so checkUndrawn has its picture even in a scene without text. With no drawer, or a failed
    // one, the labels stay unmeasured.
    if (!drawFrame_ || !drawFrame_(frame_) || frame_.isEmpty() || shown_.empty()) {
        return;
    }
    // Only the letters go: a label's own plate (a child) is what its text is read against.
    std::vector<std::pair<uint8_t, bool>> looks;
    // Holds each label's opacity and cascade flag in the order of shown_, for the restore below.
    // The cascade goes off before the opacity falls to 0, or the children would fade with their
    // label.
    looks.reserve(shown_.size());
    for (Shown& shown : shown_) {
        looks.emplace_back(shown.label->getOpacity(), shown.label->isCascadeOpacityEnabled());
        shown.label->setCascadeOpacityEnabled(false);
        shown.label->setOpacity(0);
    }
    // The result is looked at only after the labels have their looks back, so a failed drawing
    // leaves the scene as it was.
    const bool bare = drawFrame_(bare_);
    for (size_t i = 0; i < shown_.size(); ++i) {
        shown_[i].label->setOpacity(looks[i].first);
        shown_[i].label->setCascadeOpacityEnabled(looks[i].second);
    }
    // The two pictures are compared at the same pixel index, which only works when their sizes
    // agree.
    if (!bare || bare_.getWidth() != frame_.getWidth() || bare_.getHeight() != frame_.getHeight()) {
        bare_ = {};
        return;
    }
    // Pixels per world unit, taken from the width and used for the height too: a frame 1080 wide
    // over a screen of 540 gives 2.
    const float scale = static_cast<float>(frame_.getWidth()) / screen_.width;
    const int width = frame_.getWidth();
    const int height = frame_.getHeight();
    for (Shown& shown : shown_) {
        // The label alone gives its own pixels; where the frame and the bare frame differ there,
        // the player sees them.
        const Rect where = engine::captureRect(shown.label);
        if (where.size.width <= 0) {
            continue;
        }
        // Its letters alone: a plate under them (a child) is not text to be seen.
        std::vector<engine::Node*> hiddenChildren;
        // Only children that were visible are noted, so that those hidden before stay hidden
        // afterwards.
        for (engine::Node* child : shown.label->getChildren()) {
            if (child->isVisible()) {
                child->setVisible(false);
                hiddenChildren.push_back(child);
            }
        }
        // Captured at the frame's scale, so one pixel here stands for one pixel of the frame.
        const engine::Image alone = engine::captureNode(shown.label, scale);
        for (engine::Node* child : hiddenChildren) {
            child->setVisible(true);
        }
        if (alone.isEmpty()) {
            continue;
        }
        const int left = static_cast<int>(std::lround(where.getMinX() * scale));
        // The frame counts its rows from the top, the world from the bottom. With a screen height
        // of 960, a label top at 900 and a scale of 2, the first row is (960 - 900) * 2 = 120.
        const int top = static_cast<int>(std::lround((screen_.height - where.getMaxY()) * scale));
        int own = 0;
        int seen = 0;
        std::vector<float> drawn;
        std::vector<float> behind;
        const auto& pixels = alone.getData();
        for (int y = 0; y < alone.getHeight(); ++y) {
            for (int x = 0; x < alone.getWidth(); ++x) {
                const uint8_t alpha = pixels[static_cast<size_t>(y * alone.getWidth() + x) * 4 + 3];
                const int fx = left + x;
                const int fy = top + y;
                // Thin, half-transparent edges don't count as the label's own pixels, nor do those
                // outside the frame. A label partly off the screen is therefore not taken for
                // covered; checkLabels reports it by its box.
                if (alpha < 160 || fx < 0 || fy < 0 || fx >= width || fy >= height) {
                    continue;
                }
                const size_t at = static_cast<size_t>(fy * width + fx) * 4;
                const uint8_t* with = &frame_.getData()[at];
                const uint8_t* without = &bare_.getData()[at];
                ++own;
                // The three channel differences are added up: 10, 5 and 8 make 23, which still
                // counts as unchanged. Letters covered by a later node look the same in both
                // pictures, and so do letters almost the colour of their ground.
                const int difference = std::abs(with[0] - without[0]) +
                                       std::abs(with[1] - without[1]) +
                                       std::abs(with[2] - without[2]);
                if (difference > 24) {
                    ++seen;
                }
                // Only nearly opaque pixels tell what lies behind the letters, a stricter limit
                // than the one for visibility.
                if (alpha > 250) {
                    drawn.push_back(pixelLuminance(with));
                    behind.push_back(pixelLuminance(without));
                }
            }
        }
        // Without a pixel of its own there is nothing to divide by, and the label stays
        // unmeasured.
        if (own == 0) {
            continue;
        }
        // A share from 0 to 1: 300 changed pixels out of 400 give 0.75.
        shown.report.visible = static_cast<float>(seen) / static_cast<float>(own);
        // Both lists grow together, so this also makes sure that median() gets at least one value.
        if (drawn.empty()) {
            continue;
        }
        // The letters' colour as drawn against what lies behind them; an outline is what lies
        // right behind the fill, so an outlined label is read against its outline.
        const engine::Color4B fill = shown.label->getTextColor();
        float letters = luminance(fill.r, fill.g, fill.b);
        // The median keeps a few odd pixels, such as a line crossing behind the text, from
        // deciding the ground.
        float ground = median(behind);
        if (shown.label->getOutlineWidth() >= 2) {
            const engine::Color4B line = shown.label->getOutlineColor();
            ground = luminance(line.r, line.g, line.b);
        }
        // A faded label mixes with what is behind it.
        const float alpha = static_cast<float>(shown.label->getDisplayedOpacity()) / 255.0f;
        // White letters at opacity 128 over black come to about 0.5, which lowers the contrast
        // from 21 to about 11.
        letters = letters * alpha + median(behind) * (1 - alpha);
        shown.report.contrast = contrast(letters, ground);
    }
}

// Moving and covered labels are included, although checkLabels passes over them.
std::vector<LayoutInspector::LabelReport> LayoutInspector::labels() {
    collect();
    std::vector<LabelReport> reports;
    for (const Shown& shown : shown_) {
        reports.push_back(shown.report);
    }
    return reports;
}

// A label may give several findings, one for each rule it breaks. Only the size rules exclude each
// other.
void LayoutInspector::checkLabels(std::vector<Finding>& findings) const {
    const Rect screen{{0, 0}, screen_};
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Shown& shown = shown_[i];
        const LabelReport& r = shown.report;
        // Moving, or wholly under the picture before it (a closed panel tucked under the bar):
        // nothing a player reads yet.
        if (r.moving || (r.visible >= 0 && r.visible < kHiddenShare)) {
            continue;
        }
        auto fail = [&](const std::string& problem) {
            findings.push_back({r.path, "label \"" + r.text + "\" " + problem});
        };
        const engine::Label* label = shown.label;
        const engine::Size box = label->getDimensions();
        // A label with a width or height of 0 has no fixed box that its text could leave.
        if (box.width > 0 && box.height > 0 && !inside(r.box, contentInWorld(label))) {
            fail("leaves its box: text " + ::desktop::box(r.box) + ", box " +
                 ::desktop::box(contentInWorld(label)));
        }
        if (!inside(r.box, screen)) {
            fail("leaves the screen: text " + ::desktop::box(r.box));
        }
        // Each clipper above the label is checked by itself, so nested ones can each report it.
        // Labels clipped away altogether never got this far, as collect() drops them.
        for (const engine::Node* at = label->getParent(); at; at = at->getParent()) {
            if (auto* clipper = dynamic_cast<const engine::ClippingRectangleNode*>(at)) {
                const Rect region = worldRect(clipper, clipper->getClippingRegion());
                if (!inside(r.box, region)) {
                    fail("is cut by the clipper " + pathOf(clipper) + " " + ::desktop::box(region) +
                         ": text " + ::desktop::box(r.box));
                }
            }
        }
        // Half a pixel is forgiven for scaling: against a limit of 20, a size of 19.5 passes and
        // 19.4 fails. The role is asked only when the floor is met, so one small label isn't
        // reported twice.
        if (r.size + 0.5f < kReadableFloor) {
            fail("is " + number(r.size) + " px, under the readable " + number(kReadableFloor));
        } else if (const auto role = Veyrun::TypeScale::roleOf(*label);
                   role && r.size + 0.5f < Veyrun::TypeScale::size(*role)) {
            fail("is " + number(r.size) + " px, under its role " +
                 Veyrun::TypeScale::style(*role).name + "'s " +
                 number(Veyrun::TypeScale::size(*role)));
        }
        // The contrast needed depends on the size as shown on the screen, with the node's scale in
        // it, not on the font size set.
        const float needed = Veyrun::TypeScale::requiredContrast(r.size);
        if (r.contrast >= 0 && r.contrast < needed) {
            fail("has a contrast of " + number(r.contrast) +
                 ":1 against what is behind it, under " + number(needed) + ":1");
        }
        // Shares under kHiddenShare have left the loop above, so what is reported here is text
        // that still shows in part.
        if (r.visible >= 0 && r.visible < kVisibleShare) {
            fail("is covered: " + number(100 * r.visible) + " % of its letters show");
        }
        // Letters of two labels on each other, the later one drawn over the earlier.
        for (size_t j = i + 1; j < shown_.size(); ++j) {
            const Shown& later = shown_[j];
            if (later.report.moving ||
                (later.report.visible >= 0 && later.report.visible < kHiddenShare)) {
                continue;
            }
            // A quick way out: each box encloses all its label's letters, so boxes that don't meet
            // can't have letters that do.
            if (intersection(r.box, later.report.box).size.width <= 0) {
                continue;
            }
            bool touching = false;
            for (const Rect& a : shown.letters) {
                for (const Rect& b : later.letters) {
                    const Rect both = intersection(a, b);
                    // The overlap has to exceed the slack in both directions; letters that only
                    // graze each other along an edge don't count.
                    touching = touching || (both.size.width > kSlack && both.size.height > kSlack);
                }
            }
            if (touching) {
                fail("is covered by the label " + later.report.path + " \"" + later.report.text +
                     "\"");
            }
        }
    }
}

void LayoutInspector::checkTargets(std::vector<Finding>& findings) const {
    const Rect screen{{0, 0}, screen_};
    std::vector<std::pair<const engine::Node*, Rect>> pressable;
    for (const engine::Node* target : targets_) {
        // A moving button has no settled place, so its size and overlaps are left for an
        // inspection at rest.
        if (inMotion(target)) {
            continue;
        }
        // A button is pressed over its hit area, grown past a small picture; a covering
        // button is named by the picture it covers.
        const auto* button = dynamic_cast<const engine::Button*>(target);
        // Cut to the screen, so a button counts by the part a finger can reach: 100 wide with 70
        // of it outside leaves 30.
        const Rect area =
            intersection(button ? button->getHitRect() : contentInWorld(target), screen);
        // Comes after the area is taken, since from here on `target` only serves to name the
        // finding.
        if (button && button->getName().empty() && button->getParent()) {
            target = button->getParent();
        }
        if (area.size.width <= 0) {
            continue;  // no finger reaches it
        }
        if (std::min(area.size.width, area.size.height) + 0.5f < kSmallestTarget) {
            findings.push_back({pathOf(target), "touch target " + box(area) + " is smaller than " +
                                                    number(kSmallestTarget) + " px"});
        }
        // Targets that are too small are kept as well, because they can still overlap others.
        pressable.emplace_back(target, area);
    }
    // Every pair is looked at once and reported under the target met first in the walk.
    for (size_t i = 0; i < pressable.size(); ++i) {
        for (size_t j = i + 1; j < pressable.size(); ++j) {
            const Rect both = intersection(pressable[i].second, pressable[j].second);
            if (both.size.width > kSlack && both.size.height > kSlack) {
                findings.push_back(
                    {pathOf(pressable[i].first),
                     "touch target overlaps " + pathOf(pressable[j].first) + " by " + box(both)});
            }
        }
    }
}

void LayoutInspector::checkUndrawn(std::vector<Finding>& findings) const {
    // No picture was drawn, so nothing can be said about undrawn areas.
    if (frame_.isEmpty()) {
        return;
    }
    const int width = frame_.getWidth();
    const int height = frame_.getHeight();
    long undrawn = 0;
    // The bounds start inside out, so the first marked pixel sets all four.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    const auto& data = frame_.getData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only the marking colour counts; black that a scene paints itself is drawn.
            if (isMark(&data[static_cast<size_t>(y * width + x) * 4])) {
                ++undrawn;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    const long all = static_cast<long>(width) * height;
    if (undrawn > static_cast<long>(kUndrawnShare * static_cast<float>(all))) {
        const float scale = static_cast<float>(width) / screen_.width;
        // Turns the pixel bounds back into world units with y upwards. The last row and column
        // belong to the hole, hence the + 1. At a scale of 2 on a screen 960 high, rows 0 to 99
        // give a bottom of 960 - 100 / 2 = 910 and a height of 50.
        const Rect hole{static_cast<float>(minX) / scale,
                        screen_.height - static_cast<float>(maxY + 1) / scale,
                        static_cast<float>(maxX + 1 - minX) / scale,
                        static_cast<float>(maxY + 1 - minY) / scale};
        findings.push_back(
            {"(screen)", number(100.0f * static_cast<float>(undrawn) / static_cast<float>(all)) +
                             " % of the screen is undrawn (black), within " + box(hole)});
    }
}

// The checks only read what collect() gathered, so it has to run first; their order is the order
// of the findings.
std::vector<LayoutInspector::Finding> LayoutInspector::inspect() {
    collect();
    std::vector<Finding> findings;
    checkLabels(findings);
    checkTargets(findings);
    checkUndrawn(findings);
    return findings;
}

// Contrast is left out when it wasn't measured and "moving" when it is false, so a reader must not
// expect either key. Sizes keep one decimal, 23.46 becoming 23.5. dump() throws if the text or
// path is not valid UTF-8.
std::string LayoutInspector::toJson(const LabelReport& label) {
    nlohmann::json line;
    line["path"] = label.path;
    line["text"] = label.text;
    line["size"] = std::round(label.size * 10) / 10;
    line["box"] = {std::round(label.box.getMinX()), std::round(label.box.getMinY()),
                   std::round(label.box.size.width), std::round(label.box.size.height)};
    if (label.contrast >= 0) {
        line["contrast"] = std::round(label.contrast * 100) / 100;
    }
    if (label.moving) {
        line["moving"] = true;
    }
    return line.dump();
}

// One line for each finding, and an empty string when there are none.
std::string LayoutInspector::describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings) {
        text += finding.path + ": " + finding.problem + "\n";
    }
    return text;
}

}  // namespace desktop
