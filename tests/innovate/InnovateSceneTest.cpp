// The innovation scene and the Veyrupedia in process, on the fixture story: the pages after an
// innovation (developed one gone, unlocked ones appended in story order after the others), the
// grey pictures, the costs rebuilt when an innovation lowers them, the food asked of the bar,
// the encyclopedia's entries and counts, and its single pop.
#include <gtest/gtest.h>

#include <algorithm>  // Required for: std::min, std::max
#include <string>     // Required for: std::string
#include <vector>     // Required for: std::vector

#include "Classes/activities/ActivityStaging.h"
#include "Classes/activities/ItemIcons.h"
#include "Classes/activities/UIChoice.h"
#include "Classes/activities/UIChoiceInnovate.h"
#include "Classes/activities/UIInnovate.h"
#include "Classes/activities/UIVeyrupedia.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StoryImages.h"
#include "Classes/shell/Translation.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/extras/PageView.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Label.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramStateHolder.h"
#include "tests/support/AssetOverlay.h"

namespace {

using Veyrun::Group;
using Veyrun::UIInnovate;
using Veyrun::UIVeyrupedia;

// 26 ticks, the hold used in develop(), come to 26 * 3 = 78 frames, or 1.3 s.
constexpr int kFramesPerTick = 3;  // 0.05 s at 60 frames a second

// World, Group, UserData and FileUtils are singletons that outlive a test, so what SetUp changes
// in them can leak into the next test unless TearDown undoes it.
class InnovateSceneTest : public testing::Test {
protected:
    // The order matters: the asset root must point at the overlay before the story and its
    // pictures are loaded from it, and the world must be loaded before a scene is built on it. The
    // old root is kept so that TearDown can put it back.
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.root().string());
        Veyrun::UserData::getInstance().setHeightPercentage(1.0f);
        Veyrun::World::getInstance().load("innovFixture");
        Veyrun::UserData::getInstance().newMigration();
        Veyrun::StoryImages::loadNow("neanderthal", "innovFixture");
        // Done before either scene is created, so that a tutorial is already recorded as shown
        // when the scene opens.
        for (const char* name : {"innovate", "veyrupedia"}) {
            Veyrun::UserData::getInstance().tutorialShown(name);
        }
    }
    // Undoes SetUp from the top down: the scenes go first, while the group and world they display
    // still hold their data, and the asset root is restored last.
    void TearDown() override {
        app_.director().reset();
        Group::getInstance().setInnovateDone({});
        Veyrun::World::getInstance().clear();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    // The returned pointer is borrowed: it stays good while the director keeps the scene, so tests
    // must not use it after replacing the scene.
    UIInnovate* openInnovate() {
        UIInnovate* scene = UIInnovate::createScene();
        scene->setBackground(Veyrun::activityBackground(""));
        app_.director().runWithScene(scene);
        app_.stepSeconds(1.0f);  // "run" has slid in
        return scene;
    }

    // Holds "run" on the page in view to the end of the finishing sequence.
    void develop(UIInnovate* scene) {
        // The bounding box is in the space of the button's parent, while touches are given in
        // world space, so the centre is converted through the parent and not through the button
        // itself.
        engine::Node* run = scene->getChildByName("hud")->getChildByName("run");
        engine::Rect box = run->getBoundingBox();
        engine::Vec2 middle = run->getParent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        app_.touchBegan(middle);
        // The finger stays down for all 78 frames before it is lifted; the 4 s that follow let the
        // finishing sequence play out, so callers can check the group and the pages at once.
        app_.step(26 * kFramesPerTick);
        app_.touchEnded(middle);
        app_.stepSeconds(4.0f);
    }

    // Names come in the panel's own order, so comparing them with a vector checks the order of the
    // pages as well as which ones exist.
    static std::vector<std::string> pageNames(Veyrun::UIPageActivity* scene) {
        std::vector<std::string> names;
        for (engine::Node* page : scene->getChoicePanel()->getPages()->getPages()) {
            names.push_back(page->getName());
        }
        return names;
    }
    static engine::Node* page(Veyrun::UIPageActivity* scene, const std::string& id) {
        return scene->getChoicePanel()->findPage(id);
    }
    // Grey is read as "drawn with a program state other than the default one". A null node, or one
    // that holds no program state, counts as not grey.
    static bool grey(engine::Node* node) {
        auto* holder = dynamic_cast<engine::ProgramStateHolder*>(node);
        return holder &&
               holder->getProgramState() != engine::ProgramCache::getInstance().getDefaultState();
    }
    // Cost icons are named by identifier and number, such as "food_1". The underscore is part of
    // the prefix, so "food" does not count icons of a longer identifier that merely starts the
    // same way; rfind from position 0 matches at the start only.
    static int iconsOf(engine::Node* page, const std::string& id) {
        int count = 0;
        for (engine::Node* icon : page->getChildByName("costs")->getChildren()) {
            count += icon->getName().rfind(id + "_", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Declared before app_, so the overlay is built first and destroyed last, and its files are
    // there for the whole life of the app.
    test::AssetOverlay assets_{VEYRUN_ACTIVITY_DATA};
    engine::HeadlessApp app_;
    std::string previousRoot_;
};

TEST_F(InnovateSceneTest, ADevelopedPageLeavesAndItsSuccessorsAreAppendedAfterTheOthers) {
    UIInnovate* scene = openInnovate();
    EXPECT_EQ(scene->getName(), "innovate");
    EXPECT_EQ(pageNames(scene), (std::vector<std::string>{"fireMaking", "hafting"}));
    ASSERT_EQ(scene->getChoice(), "fireMaking");
    EXPECT_FALSE(grey(page(scene, "fireMaking")->getChildByName("sprite")));
    EXPECT_TRUE(grey(page(scene, "hafting")->getChildByName("sprite")))
        << "hafting needs cooking developed";

    develop(scene);
    Group& group = Group::getInstance();
    EXPECT_TRUE(group.isInnovationDeveloped("fireMaking"));
    // The fixture starts with 9 wood and 1 flint; fireMaking takes 4 and 1, which leaves 5 and 0.
    EXPECT_EQ(group.getResources().at("wood"), 5);
    EXPECT_EQ(group.getResources().at("flint"), 0);
    EXPECT_EQ(scene->getGainsText(), Veyrun::Translation::create("innovDev", "base"));
    EXPECT_NE(scene->getLossesText().find("-4 "), std::string::npos) << scene->getLossesText();
    EXPECT_EQ(pageNames(scene), (std::vector<std::string>{"hafting", "cooking", "storytelling"}));
    EXPECT_FALSE(grey(page(scene, "cooking")->getChildByName("sprite")));
    EXPECT_TRUE(grey(page(scene, "storytelling")->getChildByName("sprite")))
        << "an appended page the tribe cannot develop is grey at once";
    EXPECT_EQ(scene->getChoice(), "hafting") << "the next page comes into view";
}

// Follows one cost through a change made by another innovation: hafting asks for 3 food,
// developing fireMaking lowers that by 2, and the page must then show a single icon and ask the
// bar for 1.
TEST_F(InnovateSceneTest, CostsLoweredWhileTheSceneLivesAreRebuilt) {
    UIInnovate* scene = openInnovate();
    engine::Node* hafting = page(scene, "hafting");
    EXPECT_EQ(iconsOf(hafting, "food"), 3);
    scene->setChoice("hafting");
    EXPECT_EQ(scene->getFoodRequirement(), 3);
    // Chosen again because develop() takes no innovation: it presses "run" for whichever one is
    // current.
    scene->setChoice("fireMaking");
    EXPECT_EQ(scene->getFoodRequirement(), 0) << "no food requirement asks the bar for none";

    develop(scene);  // every innovation's food is 2 lower now
    // The same node must still be there: only the costs inside the page are rebuilt. The lines
    // below go on using this pointer, hence the assertion.
    ASSERT_EQ(page(scene, "hafting"), hafting);
    EXPECT_EQ(iconsOf(hafting, "food"), 1);
    EXPECT_NE(hafting->getChildByName("costs")->getChildByName("food_1"), nullptr);
    EXPECT_EQ(scene->getChoice(), "hafting");
    EXPECT_EQ(scene->getFoodRequirement(), 1);
    // The page appended for a newly unlocked innovation is built with the lowered cost from the
    // start.
    EXPECT_EQ(iconsOf(page(scene, "cooking"), "food"), 1);

    // With no food at all, the one icon left is the one marked missing.
    Group::getInstance().setFood(0);
    // The food was changed directly in the group, so the scene is asked to refresh its pages by
    // hand.
    scene->updateOptions();
    EXPECT_TRUE(grey(hafting->getChildByName("costs")->getChildByName("food_1")));
    EXPECT_EQ(iconsOf(hafting, "food"), 1) << "an unchanged cost is not rebuilt";
}

TEST_F(InnovateSceneTest, RequirementsThatCountNothingNeverAskTheInventory) {
    // Capturing starts before the scene is created, so messages logged while the pages are being
    // built are caught too.
    engine::LogCapture capture;
    UIInnovate* scene = openInnovate();
    scene->updateOptions();
    EXPECT_FALSE(capture.contains("Group::getInventoryItem - error")) << capture.lines().size();

    const Veyrun::Innovation* hafting = nullptr;
    // The pointer found here is borrowed from the group's list and holds only while the innovation
    // stays in it.
    for (const auto& innovation : Group::getInstance().getInnovations()) {
        if (innovation->getId() == "hafting") {
            hafting = innovation.get();
        }
    }
    ASSERT_NE(hafting, nullptr);
    // cooking is not developed: none of it is held; the spear is counted.
    EXPECT_EQ(Veyrun::UIChoiceInnovate::heldFor(*hafting->getRequirements()[0]), 0);
    // Requirements are read by position: in the fixture the first of hafting's is cooking and the
    // third is the spear, so reordering them there breaks these checks.
    EXPECT_EQ(Veyrun::UIChoiceInnovate::heldFor(*hafting->getRequirements()[2]), 1);
    EXPECT_FALSE(capture.contains("Group::getInventoryItem - error"));

    // Nothing of cooking is taken when hafting is developed: no loss line for it.
    const std::string losses = UIInnovate::lossesText(*hafting);
    EXPECT_EQ(losses.find(Veyrun::Translation::create("cooking", "base")), std::string::npos)
        << losses;
    // The text is worked out without developing anything, so the food cost is still the full 3 and
    // not the 1 left after fireMaking.
    EXPECT_NE(losses.find("-3 "), std::string::npos) << losses;
    EXPECT_NE(losses.find("-1 "), std::string::npos) << losses;
}

TEST_F(InnovateSceneTest, NoInnovationLeftHidesRun) {
    Group& group = Group::getInstance();
    // Emptied before the scene is created, so it is built with no page at all, as opposed to
    // losing its last one while open.
    group.getInnovations().clear();
    UIInnovate* scene = openInnovate();
    EXPECT_TRUE(pageNames(scene).empty());
    EXPECT_FALSE(scene->getChildByName("hud")->getChildByName("run")->isVisible());
}

// What one page must show: its name, then pairs of item identifier and the count as displayed
// text.
struct EntryCase {
    const char* page;
    std::vector<std::pair<std::string, std::string>> counts;  // in identifier order
};

TEST_F(InnovateSceneTest, TheVeyrupediaListsEveryItemHeldWithItsCountZeroIncluded) {
    UIVeyrupedia* scene = UIVeyrupedia::createScene();
    app_.director().runWithScene(scene);
    app_.stepSeconds(1.0f);
    EXPECT_EQ(scene->getName(), "veyrupedia");
    EXPECT_EQ(pageNames(scene), (std::vector<std::string>{"resources", "tools", "animals"}));
    EXPECT_FALSE(scene->choicePossible());
    engine::Node* hud = scene->getChildByName("hud");
    // Each of these must exist and be invisible: the scene keeps the shared hud nodes and hides
    // them.
    for (const char* hidden : {"run", "foodBar", "infoClipper"}) {
        ASSERT_NE(hud->getChildByName(hidden), nullptr) << hidden;
        EXPECT_FALSE(hud->getChildByName(hidden)->isVisible()) << hidden;
    }
    EXPECT_NE(scene->getChildByName("game")->getChildByName("background"), nullptr);

    const std::vector<EntryCase> cases = {
        {"resources", {{"bone", "0"}, {"flint", "1"}, {"wood", "9"}}},
        {"tools", {{"spear", "1"}}},
        {"animals", {{"deer", "0"}}},
    };
    for (const EntryCase& c : cases) {
        engine::Node* listed = page(scene, c.page);
        ASSERT_NE(listed, nullptr) << c.page;
        // Starts higher than any real position so the first entry passes; after that each entry
        // must have a smaller y than the one before, as y grows upwards.
        float above = 1e9f;
        size_t entries = 0;
        for (const auto& [id, count] : c.counts) {
            engine::Node* entry = listed->getChildByName(id);
            ASSERT_NE(entry, nullptr) << c.page << " " << id;
            auto* number = dynamic_cast<engine::Label*>(entry->getChildByName("count"));
            ASSERT_NE(number, nullptr) << id;
            EXPECT_EQ(number->getString(), count) << id;
            EXPECT_NE(entry->getChildByName("name"), nullptr) << id;
            EXPECT_NE(entry->getChildByName("description"), nullptr) << id;
            EXPECT_LT(entry->getPositionY(), above) << id << " lies under the one before";
            above = entry->getPositionY();
            ++entries;
        }
        // The loop finds only the entries it looks for; this total also catches an unexpected one.
        // For "resources" it is 3 entries and the title, 4 children.
        EXPECT_EQ(listed->getChildrenCount(), entries + 1) << c.page << ": entries and title";
    }
}

TEST_F(InnovateSceneTest, TheVeyrupediaKeepsItsEntriesOffThePageEdgesAndItsCountsInACorner) {
    UIVeyrupedia* scene = UIVeyrupedia::createScene();
    app_.director().runWithScene(scene);
    app_.stepSeconds(1.0f);
    for (const char* name : {"resources", "tools", "animals"}) {
        engine::Node* listed = page(scene, name);
        ASSERT_NE(listed, nullptr) << name;
        const float width = listed->getContentSize().width;
        // Boxes in the page's space.
        auto boxOf = [listed](engine::Node* node) {
            // Icon, labels and count are nested in an entry, so their boxes are in the entry's
            // space. Taking two opposite corners through world space into the page's space makes
            // them comparable with the page's width, scaling included.
            const engine::Rect box = node->getBoundingBox();
            const engine::Vec2 low =
                listed->convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
            const engine::Vec2 high = listed->convertToNodeSpace(
                node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
            return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        };
        for (engine::Node* entry : listed->getChildren()) {
            engine::Node* icon = entry->getChildByName("icon");
            if (!icon) {
                continue;  // the title
            }
            const engine::Rect picture = boxOf(icon);
            // The margin is 4% on either side: on a page 1000 wide, pictures start at 40 or beyond
            // and texts end at 960 or before.
            EXPECT_GE(picture.getMinX(), 0.04f * width) << entry->getName();
            for (const char* part : {"name", "description"}) {
                auto* label = dynamic_cast<engine::Label*>(entry->getChildByName(part));
                ASSERT_NE(label, nullptr) << entry->getName() << " " << part;
                EXPECT_LE(boxOf(label).getMaxX(), 0.96f * width) << entry->getName() << " " << part;
            }
            // The count shows in a corner: a quarter of the picture at most under it.
            const engine::Rect count = boxOf(entry->getChildByName("count"));
            // The overlap runs from the larger left edge to the smaller right edge, and comes out
            // negative when the boxes lie apart. Both sides are clamped to zero before
            // multiplying, or two negative ones would give a positive area. For a 100 by 100
            // picture, a 30 by 30 overlap covers 900 of the 2500 allowed.
            const float overW = std::min(count.getMaxX(), picture.getMaxX()) -
                                std::max(count.getMinX(), picture.getMinX());
            const float overH = std::min(count.getMaxY(), picture.getMaxY()) -
                                std::max(count.getMinY(), picture.getMinY());
            const float covered = std::max(0.0f, overW) * std::max(0.0f, overH);
            EXPECT_LE(covered, 0.25f * picture.size.width * picture.size.height)
                << entry->getName();
        }
    }
}

// Two scenes lie beneath the encyclopedia so that a second pop would show: one pop leaves 2 scenes
// with `under` running, two would leave only `below`.
TEST_F(InnovateSceneTest, TwoBacksPopTheVeyrupediaOnce) {
    engine::Scene* below = engine::Scene::create();
    app_.director().runWithScene(below);
    app_.step(1);
    engine::Scene* under = engine::Scene::create();
    app_.director().pushScene(under);
    app_.step(1);
    UIVeyrupedia* scene = UIVeyrupedia::createScene();
    const engine::RefPtr<UIVeyrupedia> kept(scene);  // read after the director lets it go
    app_.director().pushScene(scene);
    app_.stepSeconds(1.0f);
    ASSERT_EQ(app_.runningScene(), scene);

    // Both calls come with no frame between them, like a quick double press, so the second arrives
    // before the director has stepped on.
    scene->back();
    scene->back();
    app_.step(2);
    EXPECT_TRUE(scene->isLeaving());
    EXPECT_EQ(app_.runningScene(), under);
    EXPECT_EQ(app_.director().getSceneCount(), 2u);
}

}  // namespace
