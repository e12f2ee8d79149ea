// A story constellation: dim grade stars and links for grades not earned, the grade display that
// lights the grades above the stored one in turn, repeated star ids, links to unknown stars, and
// the actions of an unlit figure.
#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include <pugixml.hpp>

#include "Classes/menus/UIConstellation.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/KeyValueStore.h"
#include "engine/extras/ParticleSystem.h"
#include "engine/render/DrawNode.h"
#include "tests/menus/MenuFixture.h"

namespace {

using Veyrun::UIConstellation;
using Veyrun::UserData;

// Grade stars A to D beside two ordinary stars; "s1" is given twice (the second one counts), one
// link names a star that does not exist, one joins C to A.
const char* const kStory = R"(
<story name="tale" order="1" x="0.8" y="0.5" width="400" height="200">
  <stars>
    <star id="s1" x="0.9" y="0.9" r="1" g="0" b="0"/>
    <star id="s1" x="0.1" y="0.2" r="0.5" g="0.6" b="0.7"/>
    <star id="s2" x="0.5" y="0.5" r="1" g="1" b="1"/>
    <star id="D" x="0.2" y="0.8" r="1" g="1" b="1"/>
    <star id="C" x="0.4" y="0.8" r="1" g="1" b="1"/>
    <star id="B" x="0.6" y="0.8" r="1" g="1" b="1"/>
    <star id="A" x="0.8" y="0.8" r="1" g="1" b="1"/>
  </stars>
  <links>
    <link from="s1" to="s2"/>
    <link from="s2" to="D"/>
    <link from="D" to="C"/>
    <link from="C" to="nowhere"/>
    <link from="C" to="B"/>
    <link from="B" to="A"/>
    <link from="C" to="A"/>
  </links>
</story>)";

class ConstellationTest : public ::testing::Test {
protected:
    // A figure loaded from kStory with `stored` as the story's stored grade and `progress` as
    // the unlocked order.
    UIConstellation* load(const std::string& stored, int progress = 1) {
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.setString("tale_score", stored);
        store.setInteger("progress", progress);
        document_.load_string(kStory);
        auto* figure = UIConstellation::create();
        figure->load(document_.child("story"), false);
        stage_.running()->addChild(figure);
        return figure;
    }
    void SetUp() override {
        stage_.director().runWithScene(engine::Scene::create());
        stage_.app().step();
    }
    static engine::ParticleSystem* star(UIConstellation* figure, const std::string& id) {
        return dynamic_cast<engine::ParticleSystem*>(
            figure->getChildByName("stars")->getChildByName(id));
    }
    static size_t lineVertices(UIConstellation* figure) {
        return static_cast<engine::DrawNode*>(figure->getChildByName("lines"))->getVertexCount();
    }
    // The vertices one segment adds.
    static size_t segmentVertices() {
        auto* probe = engine::DrawNode::create();
        probe->drawSegment({0, 0}, {10, 10}, 2, {1, 1, 1, 1});
        return probe->getVertexCount();
    }

    test::MenuFixture stage_;
    pugi::xml_document document_;
};

TEST_F(ConstellationTest, GradesNotEarnedAreDimAndSmall) {
    UIConstellation* figure = load("B");
    const float width = stage_.director().getVisibleSize().width;
    struct Case {
        const char* id;
        float alpha;
        float size;
    };
    for (const Case& c : {Case{"A", 0.1f, 0.7f * 0.04f * width}, Case{"B", 0.3f, 0.04f * width},
                          Case{"C", 0.3f, 0.04f * width}, Case{"D", 0.3f, 0.04f * width},
                          Case{"s2", 0.3f, 0.04f * width}}) {
        SCOPED_TRACE(c.id);
        engine::ParticleSystem* emitter = star(figure, c.id);
        ASSERT_NE(emitter, nullptr);
        EXPECT_FLOAT_EQ(emitter->getStartColor().a, c.alpha);
        EXPECT_FLOAT_EQ(emitter->getStartSize(), c.size);
        EXPECT_EQ(emitter->getTotalParticles(), 10);
    }
}

TEST_F(ConstellationTest, RepeatedStarReplacesTheEarlierAndUnknownLinksAreSkipped) {
    UIConstellation* figure = load("Unfinished");
    ASSERT_EQ(figure->getStars().count("s1"), 1u);
    EXPECT_FLOAT_EQ(figure->getStars().at("s1").x, 0.1f);
    EXPECT_FLOAT_EQ(figure->getStars().at("s1").g, 0.6f);
    EXPECT_EQ(figure->getChildByName("stars")->getChildrenCount(), 6u);
    engine::ParticleSystem* first = star(figure, "s1");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getPositionX(), 40);
    EXPECT_FLOAT_EQ(first->getPositionY(), 40);
    // Six links of seven: the one to "nowhere" draws and records nothing.
    EXPECT_EQ(figure->getLinksFrom().size(), 6u);
    EXPECT_EQ(figure->getLinksTo().size(), 6u);
    EXPECT_EQ(lineVertices(figure), 6 * segmentVertices());
    for (const std::string& to : figure->getLinksTo()) {
        EXPECT_NE(to, "nowhere");
    }
}

TEST_F(ConstellationTest, UpdateScoreLightsEachGradeInTurnWithItsLowerLinks) {
    UIConstellation* figure = load("Unfinished");
    figure->setHighlight(true);
    const float width = stage_.director().getVisibleSize().width;
    const size_t before = lineVertices(figure);
    const size_t segment = segmentVertices();
    engine::FiniteTimeAction* display = figure->updateScore(UserData::Unfinished, UserData::B);
    // D, its link from s2; C, its link from D; B, its link from C: 6 steps of 0.25 s. The links
    // C-A and B-A lead to a higher grade and are not drawn.
    EXPECT_FLOAT_EQ(display->getDuration(), 6 * 0.25f);
    figure->runAction(display);
    struct Step {
        float at;
        const char* grown;
        const char* notYet;
        size_t newLinks;
    };
    const Step steps[] = {{0.3f, "D", "C", 0},  {0.55f, "D", "C", 1}, {0.8f, "C", "B", 1},
                          {1.05f, "C", "B", 2}, {1.3f, "B", "A", 2},  {1.55f, "B", "A", 3}};
    float now = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        stage_.app().stepSeconds(step.at - now);
        now = step.at;
        EXPECT_FLOAT_EQ(star(figure, step.grown)->getStartSize(), 0.04f * width);
        EXPECT_FLOAT_EQ(star(figure, step.grown)->getStartSizeVar(), 0.02f * width);
        // Every grade star starts dim: none was earned.
        EXPECT_FLOAT_EQ(star(figure, step.notYet)->getStartSizeVar(), 0.7f * 0.01f * width);
        EXPECT_EQ(lineVertices(figure), before + step.newLinks * segment);
    }
    EXPECT_FLOAT_EQ(star(figure, "A")->getStartSizeVar(), 0.7f * 0.01f * width);
    stage_.app().stepSeconds(1.0f);
    EXPECT_EQ(lineVertices(figure), before + 3 * segment);
}

TEST_F(ConstellationTest, NoGainOrAnUnlitFigureGivesAnEmptyPause) {
    UIConstellation* figure = load("B");
    EXPECT_FLOAT_EQ(figure->updateScore(UserData::B, UserData::B)->getDuration(), 0);
    EXPECT_FLOAT_EQ(figure->updateScore(UserData::A, UserData::C)->getDuration(), 0);

    // Order 1 above progress 0: not lit, not touchable; its actions do nothing.
    UIConstellation* locked = load("Unfinished", 0);
    EXPECT_FALSE(locked->isHighlighted());
    EXPECT_FLOAT_EQ(locked->tryHighlight()->getDuration(), 0);
    EXPECT_FLOAT_EQ(locked->fade(true)->getDuration(), 0);
    EXPECT_FLOAT_EQ(locked->updateScore(UserData::Unfinished, UserData::A)->getDuration(), 0);
    locked->runAction(locked->tryHighlight());
    stage_.app().stepSeconds(1.5f);
    EXPECT_FALSE(locked->getChildByName("lines")->isVisible());
}

TEST_F(ConstellationTest, LightingAndFadingActOnTheLinesWhoeverRunsThem) {
    UIConstellation* figure = load("Unfinished");
    ASSERT_TRUE(figure->isHighlighted());
    engine::Node* lines = figure->getChildByName("lines");
    EXPECT_FALSE(lines->isVisible());
    // The scene runs it, as the main menu does for its dialogs.
    stage_.running()->runAction(figure->tryHighlight());
    stage_.app().stepSeconds(1.1f);
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(lines->getOpacity(), 255);
    ASSERT_NE(lines->getChildByName("label"), nullptr);
    EXPECT_EQ(lines->getChildByName("label")->getDisplayedOpacity(), 255);

    stage_.running()->runAction(figure->fade(false));
    stage_.app().stepSeconds(0.2f);
    EXPECT_FALSE(lines->isVisible());
    EXPECT_TRUE(figure->isHighlighted());
}

TEST_F(ConstellationTest, AnInvalidElementGivesAnEmptyFigure) {
    auto* figure = UIConstellation::create();
    figure->load(pugi::xml_node(), false);
    EXPECT_EQ(figure->getContentSize().width, 0);
    EXPECT_EQ(figure->getContentSize().height, 0);
    EXPECT_TRUE(figure->getStars().empty());
    EXPECT_EQ(figure->getStoryOrder(), -1);
    figure->move();  // no label wider than nothing: no crash, no endless re-plan
}

}  // namespace
