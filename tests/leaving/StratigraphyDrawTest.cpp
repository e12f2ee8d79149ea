// Drawing the stratigraphy: the first column of a new game, the layer of a stay once it is over,
// the fossils, and the column rebuilt the same from the store.
#include <gtest/gtest.h>

#include <signal.h>  // Required for: kill, SIGKILL
#include <unistd.h>  // Required for: getpid

#include <algorithm>  // Required for: std::count
#include <cstdlib>    // Required for: std::getenv
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/camp/UIStratigraphy.h"
#include "Classes/persistence/StratigraphyRecord.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "tests/leaving/LeavingFixture.h"
#include "tests/persistence/ChildProcess.h"

namespace {

using test::LeavingFixture;
using Veyrun::UIStratigraphy;

// The nodes of a camp scene the column needs: the scene, its "game" and the column itself.
struct CampColumn {
    engine::RefPtr<engine::Scene> scene;
    UIStratigraphy* column = nullptr;

    explicit CampColumn(engine::Size visible) : scene(engine::Scene::create()) {
        engine::Node* game = engine::Node::create();
        game->setContentSize(visible);
        scene->addChild(game, 0, "game");
        column = UIStratigraphy::create(visible);
        game->addChild(column);
    }
    engine::Node* layer(size_t i) const { return column->getChildren().at(i); }
};

int colourIndex(const engine::Node* layer) {
    for (int i = 0; i < UIStratigraphy::kColourCount; ++i) {
        if (UIStratigraphy::colourOf(i) == layer->getDisplayedColor()) {
            return i;
        }
    }
    return -1;
}

// The index in the name of the child whose name starts with `prefix`, -1 when none.
int decorationIndex(const engine::Node* layer, const std::string& prefix) {
    for (const engine::Node* child : layer->getChildren()) {
        if (child->getName().rfind(prefix, 0) == 0) {
            return std::stoi(child->getName().substr(prefix.size()));
        }
    }
    return -1;
}

// Everything a rebuilt layer must give back: colour, height, and each child's name and place.
std::string describe(const engine::Node* layer) {
    std::string out = std::to_string(colourIndex(layer)) + " h" +
                      std::to_string(static_cast<int>(layer->getContentSize().height + 0.5f));
    for (const engine::Node* child : layer->getChildren()) {
        if (child->getName() == "stats") {
            out += " [label]";
            continue;
        }
        // The surface's top edge is rebuilt without a name: it is never stored again.
        if (layer->getName() == "superficial" &&
            (child->getName().empty() || child->getName() == "strata_surface.png")) {
            out += " [edge]";
            continue;
        }
        using Kind = Veyrun::StratigraphyRecord::Decoration;
        const Kind kind = Veyrun::StratigraphyRecord::classify(child->getName());
        out += " " + child->getName();
        if (kind == Kind::Other || kind == Kind::Root) {
            out += "@" + std::to_string(static_cast<int>(child->getPositionX())) + "," +
                   std::to_string(static_cast<int>(child->getPositionY()));
        }
    }
    return out;
}

class StratigraphyDrawTest : public LeavingFixture {
protected:
    void SetUp() override {
        LeavingFixture::SetUp();
        startNewGame("antecessor1");
    }
};

TEST_F(StratigraphyDrawTest, NewGameRisesThroughThreeAncientLayersAndTheSurface) {
    for (test::Shape shape : test::kShapes) {
        useScreen(shape);
        const engine::Size v = director().getVisibleSize();
        // Many draws: a repeat of a pick between neighbours must show up if it can happen.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            data().setCurrentStory("antecessor1", 0);  // an empty column again
            engine::Random::seed(seed);
            CampColumn camp(v);
            const float height = camp.column->openFromMenu();
            ASSERT_EQ(camp.column->getChildrenCount(), 4u);
            EXPECT_NEAR(height, 1.1f * v.height, 0.5f);
            EXPECT_EQ(store().getInteger("antecessor1_numLayers", 0), 3);
            const float expected[] = {0.35f, 0.35f, 0.3f, 0.1f};
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_NEAR(camp.layer(i)->getContentSize().height, expected[i] * v.height, 0.5f);
                EXPECT_GE(colourIndex(camp.layer(i)), 0) << "layer " << i;
            }
            EXPECT_EQ(camp.layer(3)->getName(), "superficial");
            for (size_t i = 1; i < 4; ++i) {
                const engine::Node* below = camp.layer(i - 1);
                const engine::Node* above = camp.layer(i);
                EXPECT_NE(colourIndex(below), colourIndex(above)) << "seed " << seed << " " << i;
                EXPECT_NE(decorationIndex(below, "strata_separator_"),
                          decorationIndex(above, "strata_separator_"))
                    << "seed " << seed << " " << i;
                if (i < 3) {
                    EXPECT_NE(decorationIndex(below, "strata_vein_"),
                              decorationIndex(above, "strata_vein_"))
                        << "seed " << seed << " " << i;
                }
            }
            // The ancient layers carry their own fossils.
            EXPECT_GE(decorationIndex(camp.layer(0), "fossil_cambrian_"), 0);
            EXPECT_GE(decorationIndex(camp.layer(1), "fossil_mesozoic_"), 0);
            EXPECT_GE(decorationIndex(camp.layer(2), "fossil_homo_"), 0);
            EXPECT_GE(decorationIndex(camp.layer(3), "strata_root_"), 0);
            EXPECT_NE(camp.layer(3)->getChildByName("strata_surface.png"), nullptr);
        }
    }
}

TEST_F(StratigraphyDrawTest, AContinuedGameRebuildsTheSameLayers) {
    const engine::Size v = director().getVisibleSize();
    std::vector<std::string> drawn;
    {
        CampColumn first(v);
        first.column->openFromMenu();
        act(12, 2, 1);
        ASSERT_TRUE(UIStratigraphy::storeStayLayer(v));
        CampColumn second(v);
        engine::Node* fresh = nullptr;
        second.column->openAfterMigration(fresh);
        for (engine::Node* layer : second.column->getChildren()) {
            drawn.push_back(describe(layer));
        }
    }
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_NE(drawn[3].find("[label]"), std::string::npos);
    // A new camp scene, as after an activity or on continuing.
    CampColumn again(v);
    again.column->rebuild();
    ASSERT_EQ(again.column->getChildrenCount(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(describe(again.layer(i)), drawn[i]) << "layer " << i;
    }
}

TEST_F(StratigraphyDrawTest, AStayLeavesALayerAsThickAsItWasBusyWithItsLabel) {
    struct Case {
        int actions;
        float height;  // of the screen
    };
    const engine::Size v = director().getVisibleSize();
    CampColumn base(v);
    base.column->openFromMenu();
    const Case cases[] = {{0, 0.2f}, {300, 0.5f}, {40, 0.24f}};
    int migration = 0;
    for (const Case& c : cases) {
        ++migration;
        act(c.actions, 3, 4);
        ASSERT_TRUE(UIStratigraphy::storeStayLayer(v));
        EXPECT_EQ(data().getNumMigrations(), migration) << "the next stay's record began";
        CampColumn camp(v);
        engine::Node* fresh = nullptr;
        camp.column->openAfterMigration(fresh);
        ASSERT_NE(fresh, nullptr);
        EXPECT_NEAR(fresh->getContentSize().height, c.height * v.height, 0.5f) << c.actions;
        // It waits one screen width to the right of its place for the slide in.
        EXPECT_NEAR(fresh->getBoundingBox().getMinX(), v.width, 0.5f);
        auto* label = dynamic_cast<engine::Label*>(fresh->getChildByName("stats"));
        ASSERT_NE(label, nullptr);
        const std::string first =
            Veyrun::Translation::create("migrationNum", "base") + " " + std::to_string(migration);
        EXPECT_EQ(label->getString().rfind(first + "\n", 0), 0u) << label->getString();
        EXPECT_NE(label->getString().find(std::to_string(c.actions) + " "), std::string::npos);
        // Odd migrations on the left, even ones on the right.
        EXPECT_EQ(label->getAnchorPoint().x, migration % 2 == 1 ? 0.0f : 1.0f) << migration;
        EXPECT_GE(decorationIndex(fresh, "fossil_homo_"), 0);
    }
    EXPECT_EQ(store().getInteger("antecessor1_numLayers", 0), 6);
}

TEST_F(StratigraphyDrawTest, ThePrologueJourneyAddsNoStayLayerToAnEmptyColumn) {
    EXPECT_FALSE(UIStratigraphy::storeStayLayer(director().getVisibleSize()));
    EXPECT_EQ(store().getInteger("antecessor1_numLayers", 0), 0);
    EXPECT_EQ(data().getNumMigrations(), 0);
}

TEST_F(StratigraphyDrawTest, FossilsAvoidEachOtherWhereThereIsRoomAndStayInTheLayer) {
    const engine::Size v = director().getVisibleSize();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        CampColumn camp(v);
        engine::LayerColor* layer = camp.column->createNewLayer();
        camp.column->addChild(layer);
        layer->setContentSize({v.width, 0.35f * v.height});
        const size_t before = layer->getChildrenCount();
        camp.column->fillFossils(layer);
        const auto& children = layer->getChildren();
        EXPECT_LE(children.size(), before + 5);
        const engine::Rect inside{{0, 0}, layer->getContentSize()};
        for (size_t i = before; i < children.size(); ++i) {
            const engine::Rect box = children[i]->getBoundingBox();
            EXPECT_EQ(children[i]->getName().rfind("fossil_small_", 0), 0u);
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= inside.getMaxX() + 0.01f &&
                        box.getMinY() >= 0 && box.getMaxY() <= inside.getMaxY() + 0.01f);
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(box.intersectsRect(children[j]->getBoundingBox()))
                    << "seed " << seed << ": " << children[i]->getName() << " on "
                    << children[j]->getName();
            }
        }
    }
}

TEST_F(StratigraphyDrawTest, AFossilWithNoFreePlaceIsStillPlaced) {
    const engine::Size v = director().getVisibleSize();
    size_t placed = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::seed(seed);
        CampColumn camp(v);
        engine::LayerColor* layer = camp.column->createNewLayer();
        camp.column->addChild(layer);
        // So thin that its separator covers all of it: every try collides.
        layer->setContentSize({v.width, 2.0f});
        const size_t before = layer->getChildrenCount();
        camp.column->fillFossils(layer);
        for (size_t i = before; i < layer->getChildrenCount(); ++i) {
            const engine::Node* fossil = layer->getChildren()[i];
            EXPECT_EQ(fossil->getLocalZOrder(), 1);
            EXPECT_TRUE(fossil->getBoundingBox().intersectsRect(
                layer->getChildren()[before - 1]->getBoundingBox()));
            ++placed;
        }
    }
    EXPECT_GT(placed, 0u) << "no seed drew a small fossil";
}

// The whole column, one layer a line.
std::string describeColumn(const engine::Node* column) {
    std::string out;
    for (const engine::Node* layer : column->getChildren()) {
        out += describe(layer) + "\n";
    }
    return out;
}

// In a fresh process: a new game's column and two stays are drawn, then the process is killed.
// Every layer must be on disk by then.
TEST(StratigraphyChild, DrawThenKilled) {
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by StratigraphyDrawTest.ANewProcessRebuildsTheSameColumn";
    }
    auto& director = engine::Director::getInstance();
    director.setFrameSize({1080, 2340});
    director.setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::FixedWidth);
    engine::KeyValueStore::getInstance().open(storeFile);
    auto& data = Veyrun::UserData::getInstance();
    data.setLanguage("en");
    data.setCurrentStory("neanderthal1", 0);
    Veyrun::World::getInstance().load("neanderthal1");
    data.resetStoredData("neanderthal1");
    data.newMigration();
    Veyrun::StoryImages::loadNow("neanderthal", "neanderthal1");
    const engine::Size v = director.getVisibleSize();
    CampColumn first(v);
    first.column->openFromMenu();
    for (int stay = 1; stay <= 2; ++stay) {
        data.increaseStat("actionsTaken", 60 * stay);
        first.column->drawStayLayer();
    }
    // As drawn: the ancient layers, the surface, the two stays; stored, the surface goes on top.
    std::string drawn;
    for (size_t i : {0, 1, 2, 4, 5, 3}) {
        drawn += describe(first.layer(i)) + "\n";
    }
    engine::FileUtils::writeFileAtomically(std::string(storeFile) + ".drawn", drawn);
    kill(getpid(), SIGKILL);
}

// In a fresh process: the camp scene of a continued game rebuilds the column.
TEST(StratigraphyChild, Rebuild) {
    const char* storeFile = std::getenv("LEAVING_STORE");
    if (storeFile == nullptr) {
        GTEST_SKIP() << "run by StratigraphyDrawTest.ANewProcessRebuildsTheSameColumn";
    }
    auto& director = engine::Director::getInstance();
    director.setFrameSize({1080, 2340});
    director.setDesignResolutionSize(1080, 1920, engine::ResolutionPolicy::FixedWidth);
    engine::KeyValueStore::getInstance().open(storeFile);
    auto& data = Veyrun::UserData::getInstance();
    Veyrun::World::getInstance().load(data.getCurrentStory());
    data.loadState();
    Veyrun::StoryImages::loadNow("neanderthal", "neanderthal1");
    {
        CampColumn camp(director.getVisibleSize());
        camp.column->rebuild();
        engine::FileUtils::writeFileAtomically(std::string(storeFile) + ".rebuilt",
                                               describeColumn(camp.column));
    }
    // No frame ran in this process: what the column created waits in the pool until a drain.
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(StratigraphyDrawTest, ANewProcessRebuildsTheSameColumn) {
    const std::string file = dir_.path() + "/column.plist";
    const test::EnvVars env{{"LEAVING_STORE", file}};
    EXPECT_EQ(test::runTestInFreshProcess("StratigraphyChild.DrawThenKilled", env), -1);
    ASSERT_EQ(test::runTestInFreshProcess("StratigraphyChild.Rebuild", env), 0);
    const std::string drawn = test::readFile(file + ".drawn");
    // Three ancient layers, two stays with their labels, the surface.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\n'), 6);
    size_t labels = 0;
    for (size_t at = drawn.find("[label]"); at != std::string::npos;
         at = drawn.find("[label]", at + 1)) {
        ++labels;
    }
    EXPECT_EQ(labels, 2u) << drawn;
    EXPECT_EQ(test::readFile(file + ".rebuilt"), drawn);
}

}  // namespace
