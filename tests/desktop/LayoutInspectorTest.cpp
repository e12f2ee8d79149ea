// The layout inspector on small scenes drawn through Mesa, one fault each: what it finds, the
// node it names, and nothing on a scene laid out right.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/shell/TypeScale.h"
#include "desktop/GameScriptHost.h"
#include "desktop/LayoutInspector.h"
#include "engine/core/Application.h"
#include "engine/core/Button.h"
#include "engine/core/Scene.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "tests/render/GLTestContext.h"

namespace {

// Builds small scenes with known faults, draws them, and compares what the inspector reports with
// the node and problem expected. The cases sit in a table whose builders use the label and target
// helpers; the fixture puts each scene on a paper ground, runs it, and steps it before inspecting.
// Two more tests skip the table: one leaves part of the screen undrawn, the other reads the label
// measurements themselves. Node names matter throughout, since the findings identify nodes by the
// path of names.
constexpr const char* kFont = "fonts/antecessor.ttf";
const engine::Color4B kPaper{247, 241, 212, 255};
const engine::Color4B kInk{60, 35, 20, 255};

struct QuietApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Labels go in at order 1, above the ground at -1 and the targets at 0, so nothing covers them
// unless a case adds it. The position is the label's centre.
engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     float size, engine::Vec2 at, engine::Color4B colour = kInk) {
    auto* made = engine::Label::createWithTTF(text, kFont, size);
    made->setTextColor(colour);
    made->setPosition(at);
    parent->addChild(made, 1, name);
    return made;
}

// A picture a button covers; its hit area grows to `minimum` as a scene's buttons do.
engine::Node* target(engine::Node* parent, const std::string& name, engine::Rect where,
                     float minimum = engine::Button::kDefaultMinTouchSize) {
    auto* node =
        engine::LayerColor::create({120, 80, 40, 255}, where.size.width, where.size.height);
    node->setPosition(where.origin);
    parent->addChild(node, 0, name);
    // The minimum sets how far the touch area may grow beyond the picture. Passing the picture's
    // own size keeps it from growing.
    engine::Button::cover(node)->setMinTouchSize(minimum);
    return node;
}

// An empty path means that no finding at all is accepted. Otherwise one finding must have exactly
// this path and contain the problem text; further findings do not fail the case.
struct Case {
    const char* what;
    // Builds the scene's nodes over a paper ground that fills the screen.
    std::function<void(engine::Scene*)> build;
    // The node named and a part of the problem; empty: the scene is right.
    const char* path;
    const char* problem;
};

class LayoutInspectorTest : public test::GLTest {
protected:
    // The scene is complete before it runs, and it is inspected only after two frames, because the
    // inspector judges what was drawn as well as the nodes. Pass false for the ground to leave the
    // screen bare where the case draws nothing.
    std::vector<desktop::LayoutInspector::Finding> inspect(const Case& c, bool ground = true) {
        scene_ = engine::Scene::create();
        if (ground) {
            scene_->addChild(engine::LayerColor::create(kPaper), -1, "ground");
        }
        c.build(scene_);
        // One fixture inspects many scenes in turn: the first starts the director, and each later
        // one replaces the scene before it.
        if (app.runningScene()) {
            app.director().replaceScene(scene_);
        } else {
            app.director().runWithScene(scene_);
        }
        app.step(2);
        desktop::LayoutInspector inspector = desktop::inspectorOf(host_);
        return inspector.inspect();
    }

    QuietApplication launcher_;
    desktop::GameScriptHost host_{launcher_, test::sharedRenderer()};
    engine::Scene* scene_ = nullptr;
};

const Case kCases[] = {
    {"a readable label and two targets apart",
     [](engine::Scene* s) {
         label(s, "title", "CHOOSE WHAT HAPPENS", 48, {540, 1500});
         target(s, "back", {40, 40, 200, 200});
         target(s, "run", {840, 40, 200, 200});
     },
     "", ""},
    {"a text longer than its box",
     [](engine::Scene* s) {
         // Three lines at size 40 need roughly 120 in height, while the box set below gives them
         // 90.
         engine::Label* page = label(s, "page", "ONE LINE\nTWO LINES\nTHREE LINES", 40, {540, 960});
         page->setDimensions(600, 90);
     },
     "page", "leaves its box"},
    {"a text past the right edge",
     [](engine::Scene* s) {
         // The centre is at x 1000 on a screen 1080 wide, which leaves only 80 for the right half
         // of the text.
         label(s, "gain", "+3 STONE +1 FLINT", 48, {1000, 960});
     },
     "gain", "leaves the screen"},
    {"a text cut by its clipper",
     [](engine::Scene* s) {
         // The clipper shows x from 100 to 400 and the label is centred on 400, so its right half
         // is cut off.
         auto* clipper = engine::ClippingRectangleNode::create({100, 900, 300, 200});
         s->addChild(clipper, 1, "clipper");
         label(clipper, "name", "THE GREAT CAVE OF THE NORTH", 40, {400, 1000});
     },
     "clipper/name", "cut by the clipper"},
    {"a text under the readable size",
     [](engine::Scene* s) {
         label(s, "count", "3 ACTIONS", 24, {540, 960});
     },
     "count", "under the readable"},
    {"a hint shown smaller than its role, yet above the floor",
     [](engine::Scene* s) {
         auto* panel = engine::Node::create();
         // The hint is made at its role's size but shown at 0.9 of it. The panel's scale also
         // moves it: (600, 1060) lands at (540, 954).
         panel->setScale(0.9f);
         s->addChild(panel, 1, "panel");
         auto* hint = Veyrun::TypeScale::createLabel("CHOOSE A CAMP", Veyrun::TypeRole::Hint);
         hint->setTextColor(kInk);
         hint->setPosition({600, 1060});
         panel->addChild(hint, 1, "hint");
     },
     "panel/hint", "under its role"},
    {"a hint made for its parent's scale shows at its role",
     [](engine::Scene* s) {
         auto* panel = engine::Node::create();
         panel->setScale(0.9f);
         s->addChild(panel, 1, "panel");
         // The last argument tells the label its parent's scale, so it is made larger by as much
         // as the panel shrinks it.
         auto* hint = Veyrun::TypeScale::createLabel("CHOOSE A CAMP", Veyrun::TypeRole::Hint, 0.9f);
         hint->setTextColor(kInk);
         hint->setPosition({600, 1060});
         panel->addChild(hint, 1, "hint");
     },
     "", ""},
    {"a faint text",
     [](engine::Scene* s) {
         // The colour is close to the paper's, so the fault lies in the contrast and not in the
         // size.
         label(s, "hint", "HOLD TO RUN", 36, {540, 960}, {225, 215, 190, 255});
     },
     "hint", "contrast"},
    {"a faint title is allowed less contrast",
     [](engine::Scene* s) {
         label(s, "title", "HAFTING", 64, {540, 960}, {150, 120, 90, 255});
     },
     "", ""},
    {"a text under a picture drawn after it",
     [](engine::Scene* s) {
         label(s, "cost", "COST", 48, {540, 960});
         // Drawn at order 2 over x 540 to 940 and y 700 to 1100, it hides the right half of the
         // label centred at (540, 960).
         auto* prey = engine::LayerColor::create({90, 70, 50, 255}, 400, 400);
         prey->setPosition(540, 700);
         s->addChild(prey, 2, "prey");
     },
     "cost", "is covered:"},
    {"two texts on each other",
     [](engine::Scene* s) {
         // Both labels have the same order, so the one added later is drawn on top, and the
         // finding names the one beneath.
         label(s, "question", "RESET PROGRESS?", 48, {540, 960});
         label(s, "option", "RESET PROGRESS", 48, {560, 970});
     },
     "question", "covered by the label option"},
    {"a target too small for a finger",
     [](engine::Scene* s) {
         // The minimum equals the picture, so the touch area stays at 90 by 90. The next case has
         // the same picture with the default minimum and must pass.
         target(s, "back", {40, 40, 90, 90}, 90);
     },
     "back", "smaller than"},
    {"a small picture whose button grows to a finger's size",
     [](engine::Scene* s) {
         target(s, "back", {40, 40, 90, 90});
     },
     "", ""},
    {"two buttons whose grown hit areas meet",
     [](engine::Scene* s) {
         // The pictures end at x 130 and begin at 150, a gap of 20, so only their enlarged touch
         // areas can meet.
         target(s, "back", {40, 40, 90, 90});
         target(s, "run", {150, 40, 90, 90});
     },
     "back", "overlaps run"},
    {"a picture no button covers is no target",
     [](engine::Scene* s) {
         auto* picture = engine::LayerColor::create({120, 80, 40, 255}, 90, 90);
         picture->setPosition(40, 40);
         s->addChild(picture, 0, "back");
     },
     "", ""},
    {"two targets on each other",
     [](engine::Scene* s) {
         // The first reaches x 240 and the second starts at 200, so the pictures themselves share
         // a strip 40 wide.
         target(s, "back", {40, 40, 200, 200});
         target(s, "run", {200, 40, 200, 200});
     },
     "back", "overlaps run"},
};

TEST_F(LayoutInspectorTest, FindsEachFaultAndNothingOnARightScene) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto findings = inspect(c);
        const std::string all = desktop::LayoutInspector::describe(findings);
        if (std::string(c.path).empty()) {
            EXPECT_TRUE(findings.empty()) << all;
            continue;
        }
        // All findings are searched, since one fault may be reported along with others; the full
        // list is printed if none fits.
        bool found = false;
        for (const auto& finding : findings) {
            found = found || (finding.path == c.path &&
                              finding.problem.find(c.problem) != std::string::npos);
        }
        EXPECT_TRUE(found) << "wanted " << c.path << ": ..." << c.problem << "...\ngot:\n" << all;
    }
}

TEST_F(LayoutInspectorTest, UndrawnScreenIsAHoleWithItsPlace) {
    const Case half{"a ground over the lower half only",
                    [](engine::Scene* s) {
                        // Covers y 0 to 960 of a screen 1080 by 1920. The hole is therefore the
                        // upper half, and its place is given from its lower left corner, (0, 960).
                        auto* lower = engine::LayerColor::create(kPaper, 1080, 960);
                        s->addChild(lower, 0, "lower");
                    },
                    "", ""};
    const auto findings = inspect(half, false);
    ASSERT_EQ(findings.size(), 1u) << desktop::LayoutInspector::describe(findings);
    EXPECT_EQ(findings[0].path, "(screen)");
    EXPECT_NE(findings[0].problem.find("50.0 % of the screen is undrawn"), std::string::npos)
        << findings[0].problem;
    EXPECT_NE(findings[0].problem.find("(0,960 1080x960)"), std::string::npos)
        << findings[0].problem;
}

TEST_F(LayoutInspectorTest, LabelsReportTextSizeBoxAndContrast) {
    const Case two{"a scaled label and a dark one",
                   [](engine::Scene* s) {
                       auto* panel = engine::Node::create();
                       panel->setScale(0.5f);
                       s->addChild(panel, 1, "panel");
                       // Under the panel's scale of 0.5 the position becomes (540, 960) and the
                       // font size 80 becomes 40, the values expected below.
                       label(panel, "small", "HALF", 80, {1080, 1920});
                       label(s, "dark", "INK", 48, {540, 400});
                   },
                   "", ""};
    // Called to build, run and draw the scene; its findings are not needed. The labels are then
    // read by a new inspector of the same host.
    inspect(two);
    desktop::LayoutInspector inspector = desktop::inspectorOf(host_);
    const auto labels = inspector.labels();
    // Stops here on a wrong count, since both entries are indexed below.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].path, "panel/small");
    EXPECT_EQ(labels[0].text, "HALF");
    EXPECT_NEAR(labels[0].size, 40, 0.01);
    // The letters, not the label's box: centred on (540, 960) and lower than the font size.
    EXPECT_NEAR(labels[0].box.getMidX(), 540, 6);
    EXPECT_NEAR(labels[0].box.getMidY(), 960, 15);
    EXPECT_LT(labels[0].box.size.height, 40);
    // Ink on paper: contrast computed from the colours, about 11:1.
    const float expected = desktop::LayoutInspector::contrast(
        desktop::LayoutInspector::luminance(kInk.r, kInk.g, kInk.b),
        desktop::LayoutInspector::luminance(kPaper.r, kPaper.g, kPaper.b));
    // The inspector's value is compared with one computed from the two colours, with room for a
    // small difference.
    EXPECT_NEAR(labels[1].contrast, expected, 0.5);
    EXPECT_GT(labels[1].visible, 0.95);
    const std::string json = desktop::LayoutInspector::toJson(labels[1]);
    // Prefix test for the first key; the other keys are looked for anywhere, so their order is
    // left free.
    EXPECT_EQ(json.rfind("{\"box\":[", 0), 0u) << json;
    EXPECT_NE(json.find("\"path\":\"dark\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"size\":48"), std::string::npos) << json;
}

}  // namespace
