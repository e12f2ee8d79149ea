// The stratigraphy record: layers stored from the camp scene's nodes and rebuilt from the store.
#include <gtest/gtest.h>

#include <chrono>      // Required for: steady_clock, the generous bound on loading
#include <filesystem>  // Required for: copying the test font

#include "Classes/camp/StratigraphyColumn.h"
#include "Classes/persistence/StratigraphyRecord.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "tests/persistence/PersistenceFixture.h"

namespace {

using test::PersistenceFixture;
using Veyrun::StratigraphyColumn;
using Veyrun::StratigraphyRecord;

// Runs the store-and-rebuild cycle of the stratigraphy record. A test draws layers into one camp
// skeleton, has the user data store each layer, then either reads the raw keys back or loads the
// layers into a second, empty skeleton and compares the nodes. Only the store passes between the
// two skeletons, along with the stay records that the labels count from. Loading has an order: the
// numbered layers come first and leave their total height in a variable, which the surface layer
// then takes as its own bottom edge.
constexpr float kGameWidth = 1080.0f;
constexpr float kGameHeight = 1920.0f;

// A camp scene's skeleton as the record needs it: "game" holding "stratigraphy".
struct CampNodes {
    // Only the scene is held by a counting pointer. The two raw pointers below point into its
    // tree, so they are good for as long as this object lives.
    engine::RefPtr<engine::Node> scene;
    engine::Node* game = nullptr;
    engine::Node* column = nullptr;

    // The height matters because layer heights are stored as a fraction of "game": a layer 480
    // high in a 1920 node is stored as 0.25, and gives another height when loaded under a taller
    // node.
    explicit CampNodes(float gameHeight = kGameHeight) : scene(engine::Node::create()) {
        game = engine::Node::create();
        game->setContentSize({kGameWidth, gameHeight});
        scene->addChild(game, 0, "game");
        column = engine::Node::create();
        game->addChild(column, 0, "stratigraphy");
    }
    // Counts in child order from the bottom of the column, so after five numbered layers the
    // surface layer is index 5.
    engine::Node* layer(size_t index) const { return column->getChildren().at(index); }
};

class StratigraphyTest : public PersistenceFixture {
protected:
    // The base fixture must be set up first, since the folder, data and world used below come from
    // it. The language and the save are chosen before any label is made.
    void SetUp() override {
        PersistenceFixture::SetUp();
        // These are the words of the labels. There is no singular entry such as
        // "animalsHunted_one", so a count of one still shows the plain word: "1 HUNTED".
        dir_.write("assets/lang/base_en.plist",
                   engine::writePropertyList(engine::Value(
                       engine::ValueMap{{"migrationNum", engine::Value("Migration")},
                                        {"actionsTaken", engine::Value("actions")},
                                        {"toolsMade", engine::Value("tools")},
                                        {"animalsHunted", engine::Value("hunted")}})));
        // The folder has to exist before the copies, because copy_file throws when it can't write
        // its target or find its source.
        std::filesystem::create_directories(assetRoot() + "/fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   assetRoot() + "/fonts/antecessor.ttf");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   assetRoot() + "/fonts/antecessor-text.ttf");
        data().setLanguage("en");
        // The name loaded here is the prefix of the keys the tests read, as in
        // "saveTest_numLayers".
        world().load("saveTest");
        // Decorations are rebuilt by frame name from this cache. A name not added here, such as
        // "strata_vein_9.png", stands for a frame the game lacks.
        addFrame("strata_vein_0.png", 200, 20);
        addFrame("strata_separator_0.png", 1080, 12);
        addFrame("strata_root_0.png", 30, 90);
        addFrame("strata_surface.png", 1080, 40);
        addFrame("fossil_homo_1.png", 64, 48);
        addFrame("fossil_small_2.png", 16, 16);
    }

    void TearDown() override {
        // Nothing drains the pool of created nodes without a frame loop: do it here.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::AutoreleasePool::getInstance().drain();
        PersistenceFixture::TearDown();
    }

    static void addFrame(const std::string& name, int width, int height) {
        // Four bytes per pixel, so a 200 by 20 frame needs a buffer of 16000 bytes.
        engine::Image image(width, height,
                            std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200),
                            false);
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(engine::Texture2D::create(image)), name);
    }

    static engine::Sprite* sprite(const std::string& frame) {
        engine::Sprite* node = engine::Sprite::createWithSpriteFrameName(frame);
        // The node name is what gets classified and stored as the decoration, so it has to equal
        // the frame name for the sprite to be found again on loading.
        node->setName(frame);
        return node;
    }

    // A numbered layer as the camp scene draws one: veins, a separator and fossils.
    static engine::LayerColor* drawnLayer(engine::Color3B color, float height) {
        auto* layer =
            engine::LayerColor::create({color.r, color.g, color.b, 255}, kGameWidth, height);
        layer->addChild(sprite("strata_vein_0.png"));
        layer->addChild(sprite("strata_separator_0.png"));
        // The fossil is the one sprite here with a position of its own. The fractions show that
        // coordinates are stored as floats and not rounded to whole units.
        engine::Sprite* fossil = sprite("fossil_homo_1.png");
        fossil->setAnchorPoint({0, 0});
        fossil->setPosition(120.5f, 33.25f);
        layer->addChild(fossil);
        return layer;
    }

    // Draws and stores `count` numbered layers and the surface layer into `camp`.
    void storeColumn(CampNodes& camp, int count) {
        for (int i = 0; i < count; ++i) {
            // Red and height differ in each layer, so a mix-up of indices shows. Layer 3 has red
            // 30 and height 192 + 288 = 480.
            engine::LayerColor* layer =
                drawnLayer({static_cast<uint8_t>(10 * i), 100, 200}, 192.0f + 96.0f * i);
            // The first three layers carry no label. Layer 3 gets the arguments 1 and 0, layer 4
            // gets 2 and 1: the number shown and the index of the stay record it counts from.
            if (i >= 3) {
                layer->addChild(StratigraphyColumn::createMigrationLabel(kGameWidth, i - 2, i - 3));
            }
            // The layer must hang under "game" before it is stored, since a layer outside that
            // node is refused with an error.
            camp.column->addChild(layer);
            data().storeStratigraphicalLayer(layer);
        }
        auto* surface = engine::LayerColor::create({90, 60, 30, 255}, kGameWidth, 150);
        // This name sends the layer to the "superficial" keys instead of a numbered set, and
        // leaves the layer count alone.
        surface->setName("superficial");
        surface->addChild(sprite("strata_separator_0.png"));
        surface->addChild(sprite("strata_surface.png"));
        engine::Sprite* root = sprite("strata_root_0.png");
        // Only the x of a root is stored. Its y is set anew on loading, from the height of the
        // rebuilt surface.
        root->setPosition(300.0f, 150.0f);
        surface->addChild(root);
        camp.column->addChild(surface);
        data().storeStratigraphicalLayer(surface);
    }
};

TEST(StratigraphyClassify, TestsTheNameInAFixedOrder) {
    using D = StratigraphyRecord::Decoration;
    // Names that hold two of the words settle the order: separator wins over vein, and vein wins
    // over root. Names with none of the words, the label's "stats" and the empty name included,
    // fall to Other.
    const std::pair<const char*, D> cases[] = {
        {"strata_separator_3.png", D::Separator},
        {"strata_vein_1.png", D::Vein},
        {"separator_vein.png", D::Separator},
        {"vein_root.png", D::Vein},
        {"strata_root_0.png", D::Root},
        {"strata_surface.png", D::Surface},
        {"fossil_homo_2.png", D::Other},
        {"stats", D::Other},
        {"", D::Other},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(StratigraphyRecord::classify(name), kind) << name;
    }
}

TEST_F(StratigraphyTest, StoresTheKeysOfEachDecorationClass) {
    CampNodes camp;
    storeColumn(camp, 4);
    // Nothing here asks for a flush, so storing a layer has to write it out by itself.
    EXPECT_FALSE(store().hasUnflushedWrites());
    // Five layers were stored, but the surface layer isn't counted.
    EXPECT_EQ(store().getInteger("saveTest_numLayers", 0), 4);
    EXPECT_TRUE(data().stratigraphyExists());
    // Layer 3 is the lowest one with a label, so it holds all the kinds a numbered layer can have
    // in these tests.
    const std::string b = "saveTest_strata_3_";
    // 480 of 1920 gives 0.25.
    EXPECT_FLOAT_EQ(store().getFloat(b + "height", 0), 480.0f / kGameHeight);
    EXPECT_EQ(store().getInteger(b + "red", -1), 30);
    EXPECT_EQ(store().getInteger(b + "green", -1), 100);
    EXPECT_EQ(store().getInteger(b + "blue", -1), 200);
    // Vein, separator, fossil and label, numbered from 0 in the order they were added.
    EXPECT_EQ(store().getInteger(b + "numDecorations", -1), 4);
    EXPECT_EQ(store().getString(b + "decoration_0", ""), "strata_vein_0.png");
    // Veins and separators get fixed places on loading, so no coordinates are written for them.
    EXPECT_FALSE(store().hasKey(b + "decoration_0_x"));
    EXPECT_FALSE(store().hasKey(b + "decoration_1_x"));
    EXPECT_FLOAT_EQ(store().getFloat(b + "decoration_2_x", 0), 120.5f);
    EXPECT_FLOAT_EQ(store().getFloat(b + "decoration_2_y", 0), 33.25f);
    EXPECT_EQ(store().getString(b + "decoration_3", ""), "stats");
    // The label is classed as Other, like a fossil, and so its position is stored too.
    EXPECT_TRUE(store().hasKey(b + "decoration_3_y"));

    const std::string s = "saveTest_strata_superficial_";
    EXPECT_EQ(store().getInteger(s + "numDecorations", -1), 3);
    EXPECT_EQ(store().getInteger(s + "red", -1), 90);
    EXPECT_FALSE(store().hasKey(s + "decoration_1_x"));
    EXPECT_FLOAT_EQ(store().getFloat(s + "decoration_2_x", 0), 300.0f);
    // The missing y is deliberate: a root hangs from the top of the surface, wherever that ends
    // up.
    EXPECT_FALSE(store().hasKey(s + "decoration_2_y"));
}

TEST_F(StratigraphyTest, ASurfaceLayerOverwritesItsKeysAndKeepsTheCount) {
    CampNodes camp;
    storeColumn(camp, 3);
    // A second surface with other colours and no children: red must go from 90 to 1 and the
    // decoration count from 3 to 0.
    auto* surface = engine::LayerColor::create({1, 2, 3, 255}, kGameWidth, 100);
    surface->setName("superficial");
    camp.column->addChild(surface);
    data().storeStratigraphicalLayer(surface);
    EXPECT_EQ(store().getInteger("saveTest_numLayers", 0), 3);
    EXPECT_EQ(store().getInteger("saveTest_strata_superficial_red", -1), 1);
    EXPECT_EQ(store().getInteger("saveTest_strata_superficial_numDecorations", -1), 0);
}

TEST_F(StratigraphyTest, RebuildsTheColumnWithColoursPositionsAndTheLabel) {
    // Makes two stay records. The first gets 7 actions, 2 tools and 1 hunted; the second
    // newMigration opens another that starts at zero.
    data().resetStats();
    data().newMigration();
    data().increaseStat("actionsTaken", 7);
    data().increaseStat("toolsMade", 2);
    data().increaseStat("animalsHunted", 1);
    data().newMigration();
    {
        CampNodes drawn;
        storeColumn(drawn, 5);
    }
    // The counts shown are those of the records at load time.
    data().increaseStat("toolsMade", 4);

    CampNodes camp;
    // A value no column can have, to show that loading sets the height afresh instead of adding to
    // it.
    float height = -1.0f;
    StratigraphyColumn::loadStoryLayers(camp.scene.get(), height);
    ASSERT_EQ(camp.column->getChildrenCount(), 5u);
    // Adds up the heights below each layer. The five are 192, 288, 384, 480 and 576 high, so their
    // bottoms lie at 0, 192, 480, 864 and 1344, and the total is 1920.
    float bottom = 0.0f;
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        engine::Node* layer = camp.layer(i);
        EXPECT_EQ(layer->getColor(), engine::Color3B(static_cast<uint8_t>(10 * i), 100, 200));
        EXPECT_EQ(layer->getOpacity(), 255);
        // Compared with a tolerance because the height was divided by that of "game" when stored
        // and multiplied again when loaded.
        EXPECT_NEAR(layer->getContentSize().height, 192.0f + 96.0f * i, 1e-3);
        EXPECT_FLOAT_EQ(layer->getContentSize().width, kGameWidth);
        EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());
        EXPECT_NEAR(layer->getPosition().x, kGameWidth / 2, 1e-3);
        EXPECT_NEAR(layer->getPosition().y, bottom, 1e-2);
        EXPECT_NEAR(layer->getBoundingBox().origin.y, bottom, 1e-2);
        bottom += layer->getContentSize().height;

        engine::Node* vein = layer->getChildByName("strata_vein_0.png");
        ASSERT_NE(vein, nullptr);
        // With no stored position, a vein goes to the middle of its layer and a separator to the
        // middle of the bottom edge.
        EXPECT_EQ(vein->getPositionNormalized(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(vein->getLocalZOrder(), 0);
        engine::Node* separator = layer->getChildByName("strata_separator_0.png");
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(separator->getPositionNormalized(), engine::Vec2(0.5f, 0.0f));
        engine::Node* fossil = layer->getChildByName("fossil_homo_1.png");
        ASSERT_NE(fossil, nullptr);
        EXPECT_EQ(fossil->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(fossil->getPosition(), engine::Vec2(120.5f, 33.25f));
        // Drawing order within a layer: veins at 0, fossils at 1 and the label on top at 2.
        EXPECT_EQ(fossil->getLocalZOrder(), 1);
        EXPECT_EQ(fossil->getContentSize(), engine::Size(64, 48));
        EXPECT_EQ(layer->getChildrenCount(), i >= 3 ? 4u : 3u);
    }
    EXPECT_NEAR(height, bottom, 1e-2);
    EXPECT_EQ(camp.layer(2)->getChildByName("stats"), nullptr);

    // The cast gives null both when the child is absent and when it isn't a label, so one check
    // covers both.
    auto* first = dynamic_cast<engine::Label*>(camp.layer(3)->getChildByName("stats"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "MIGRATION 1\n7 ACTIONS\n2 TOOLS\n1 HUNTED\n");
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    // Starts at 54 and is 972 wide, so it ends at 1026. The second label is anchored by its right
    // edge at 1026 and aligned right, on the opposite side.
    EXPECT_EQ(first->getPositionNormalized(), engine::Vec2(0.05f, 0.1f));
    EXPECT_EQ(first->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(first->getVerticalAlignment(), engine::TextVAlignment::TOP);
    EXPECT_FLOAT_EQ(first->getDimensions().width, 0.9f * kGameWidth);
    EXPECT_EQ(first->getTextColor(), engine::Color4B(247, 241, 212, 255));
    EXPECT_EQ(first->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(first->getFontSize(), Veyrun::TypeScale::size(Veyrun::TypeRole::Caption));

    auto* second = dynamic_cast<engine::Label*>(camp.layer(4)->getChildByName("stats"));
    ASSERT_NE(second, nullptr);
    // The 4 tools were added after the layer was stored, so the text is made from the records and
    // not kept in the store.
    EXPECT_EQ(second->getString(), "MIGRATION 2\n0 ACTIONS\n4 TOOLS\n0 HUNTED\n");
    EXPECT_EQ(second->getAnchorPoint(), engine::Vec2(1.0f, 0.0f));
    EXPECT_EQ(second->getPositionNormalized(), engine::Vec2(0.95f, 0.1f));
    EXPECT_EQ(second->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);

    // Must follow the numbered layers: the height they left, 1920, becomes the bottom of the
    // surface, and 192 is then added to it.
    StratigraphyColumn::loadStorySurfaceLayer(camp.scene.get(), height);
    ASSERT_EQ(camp.column->getChildrenCount(), 6u);
    engine::Node* surface = camp.layer(5);
    EXPECT_EQ(surface->getName(), "superficial");
    EXPECT_EQ(surface->getColor(), engine::Color3B(90, 60, 30));
    // Its height is always a tenth of "game", whatever was stored.
    EXPECT_FLOAT_EQ(surface->getContentSize().height, 0.1f * kGameHeight);
    EXPECT_EQ(surface->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_NEAR(surface->getPosition().y, bottom, 1e-2);
    EXPECT_NEAR(height, bottom + 0.1f * kGameHeight, 1e-2);
    ASSERT_EQ(surface->getChildrenCount(), 3u);
    // The second decoration, "strata_surface.png", hangs by its top edge from the top of the
    // layer.
    engine::Node* edge = surface->getChildren()[1];
    EXPECT_EQ(edge->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(edge->getPositionNormalized(), engine::Vec2(0.5f, 1.0f));
    engine::Node* root = surface->getChildByName("strata_root_0.png");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    // The root was drawn at y 150 but is put at 192, the top of the rebuilt surface.
    EXPECT_EQ(root->getPosition(), engine::Vec2(300.0f, 0.1f * kGameHeight));
}

TEST_F(StratigraphyTest, HeightsFollowTheGameNodeOfAnotherScreen) {
    {
        CampNodes drawn;
        storeColumn(drawn, 3);
    }
    CampNodes taller(2400.0f);
    float height = 0;
    StratigraphyColumn::loadStoryLayers(taller.scene.get(), height);
    ASSERT_EQ(taller.column->getChildrenCount(), 3u);
    // Layer 1 was stored as 288 / 1920 = 0.15, which gives 360 here. Positions inside a layer are
    // stored as they are and don't scale.
    EXPECT_NEAR(taller.layer(1)->getContentSize().height, 288.0f * 2400.0f / kGameHeight, 1e-2);
    EXPECT_EQ(taller.layer(1)->getChildByName("fossil_homo_1.png")->getPosition(),
              engine::Vec2(120.5f, 33.25f));
}

TEST_F(StratigraphyTest, AbsentOrDamagedRecordsRebuildWhatTheyCan) {
    CampNodes camp;
    // Starts above zero to show that loading an empty record resets it.
    float height = 5.0f;
    StratigraphyColumn::loadStoryLayers(camp.scene.get(), height);
    EXPECT_EQ(camp.column->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(height, 0.0f);
    StratigraphyColumn::loadStorySurfaceLayer(camp.scene.get(), height);
    // The surface is built even when nothing was stored: black and without decorations.
    ASSERT_EQ(camp.column->getChildrenCount(), 1u);
    EXPECT_EQ(camp.layer(0)->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(camp.layer(0)->getChildrenCount(), 0u);

    // One layer that lost all but its decoration count, one naming a frame no atlas has.
    store().setInteger("saveTest_numLayers", 2);
    // A decoration count alone is enough for the layer to be rebuilt, with black and a height of 0
    // for the missing values.
    store().setInteger("saveTest_strata_0_numDecorations", 0);
    store().setInteger("saveTest_strata_1_numDecorations", 3);
    store().setString("saveTest_strata_1_decoration_0", "strata_vein_9.png");
    store().setString("saveTest_strata_1_decoration_1", "fossil_small_2.png");
    // A name with folders in it is looked up like any other frame name, and is skipped with the
    // same message when the cache has none.
    store().setString("saveTest_strata_1_decoration_2", "../../secret.png");
    store().setFloat("saveTest_strata_1_height", 0.25f);
    engine::LogCapture capture;
    // A fresh skeleton, as the first already holds a surface layer.
    CampNodes other;
    StratigraphyColumn::loadStoryLayers(other.scene.get(), height);
    ASSERT_EQ(other.column->getChildrenCount(), 2u);
    EXPECT_EQ(other.layer(0)->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(other.layer(0)->getContentSize().height, 0.0f);
    EXPECT_EQ(other.layer(1)->getChildrenCount(), 1u);
    EXPECT_NE(other.layer(1)->getChildByName("fossil_small_2.png"), nullptr);
    EXPECT_TRUE(capture.contains(
        "UserData::loadLayers - error, no sprite frame strata_vein_9.png, decoration skipped"));
    EXPECT_TRUE(capture.contains("no sprite frame ../../secret.png"));
    // Only the second layer adds height, 480, and nothing is left over from the earlier load.
    EXPECT_FLOAT_EQ(height, 0.25f * kGameHeight);
}

TEST_F(StratigraphyTest, AClaimedCountFarBeyondTheStoredLayersReadsOnlyThoseStored) {
    data().resetStats();
    data().newMigration();
    data().increaseStat("actionsTaken", 3);
    data().newMigration();
    {
        CampNodes drawn;
        storeColumn(drawn, 4);
    }
    // Taken before the load, so that a record added while making the labels would show as a
    // difference.
    const auto records = data().getMigrationStats();
    store().setInteger("saveTest_numLayers", 100000);

    CampNodes camp;
    float height = 0.0f;
    const auto start = std::chrono::steady_clock::now();
    StratigraphyColumn::loadStoryLayers(camp.scene.get(), height);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(camp.column->getChildrenCount(), 4u);
    // Generous: walking the claimed count took seconds.
    EXPECT_LT(elapsed, std::chrono::milliseconds(900));
    EXPECT_EQ(data().getMigrationStats(), records);
    // A label of a stay without a record shows 0 and adds none.
    EXPECT_EQ(data().getStat("actionsTaken", 7), 0);
    EXPECT_EQ(data().getMigrationStats(), records);
}

TEST_F(StratigraphyTest, ALayerOutsideTheGameNodeIsNotStored) {
    auto* loose = engine::LayerColor::create({1, 2, 3, 255}, kGameWidth, 100);
    // Without a parent to hold it, the layer is kept alive by this pointer for the whole test.
    engine::RefPtr<engine::Node> keep(loose);
    engine::LogCapture capture;
    data().storeStratigraphicalLayer(loose);
    data().storeStratigraphicalLayer(nullptr);
    // One error for the loose layer and one for the null pointer.
    EXPECT_EQ(capture.count("UserData::storeStratigraphicalLayer - error"), 2u);
    EXPECT_FALSE(store().hasKey("saveTest_strata_0_red"));
    EXPECT_FALSE(data().stratigraphyExists());
}

}  // namespace
