// Every text of the camp screen a player must read shows at least at the type scale's floor, at
// every screen shape: the spot names while the camp waits, the panel's goal and counts, the
// layer labels of the stratigraphy.
#include <gtest/gtest.h>

#include "Classes/shell/TypeScale.h"
#include "engine/render/Label.h"
#include "tests/camp/CampFixture.h"
#include "tests/support/ReadableText.h"
#include "tests/support/ShapeNames.h"

namespace {

class CampReadableTest : public test::CampFixture {};

// The phone shapes and a tablet's.
const engine::Size kReadShapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};

TEST_P(CampReadableTest, TheSettledCampAndItsOpenPanelAreReadable) {
    open("antecessor1", Opening::Continue, 2);
    withoutEvents();
    ASSERT_TRUE(playOpening());
    stage.app().stepSeconds(4);
    for (const std::string& fault : test::unreadableLabels(*camp)) {
        ADD_FAILURE() << "settled camp: " << fault;
    }
    stage.app().tap(inventoryTab());
    stage.app().stepSeconds(1);
    for (const std::string& fault : test::unreadableLabels(*camp)) {
        ADD_FAILURE() << "open panel: " << fault;
    }
}

TEST_P(CampReadableTest, TwoEventCardsOnOfferAreReadable) {
    open("camptest");
    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(info()->isChoosingEvent());
    stage.app().stepSeconds(0.6f);
    engine::Node* panel = info()->getChildByName("panel");
    for (const char* card : {"message1Panel", "message2Panel"}) {
        SCOPED_TRACE(card);
        engine::Node* message = panel->getChildByName(card);
        ASSERT_TRUE(message->isVisible());
        auto* text = dynamic_cast<engine::Label*>(message->getChildByName("text"));
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->getString().empty());
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*text), Veyrun::TypeScale::kReadableFloor);
    }
    for (const std::string& fault : test::unreadableLabels(*camp)) {
        ADD_FAILURE() << "events on offer: " << fault;
    }
}

TEST_P(CampReadableTest, SpotNamesStayReadableOnTheirPlatesWhileTheCampWaits) {
    open("antecessor1");
    withoutEvents();
    ASSERT_TRUE(playOpening());
    // Long after the camp has settled, with no touch: a player still sees what each figure is.
    stage.app().stepSeconds(6);
    ASSERT_FALSE(camp->getActivityLabels().empty());
    for (const engine::Label* label : camp->getActivityLabels()) {
        EXPECT_TRUE(label->isVisible()) << label->getString();
        EXPECT_EQ(label->getDisplayedOpacity(), 255) << label->getString();
        const engine::Node* plate = label->getChildByName("plate");
        ASSERT_NE(plate, nullptr) << label->getString();
        const engine::Color3B c = plate->getColor();
        const float ratio = Veyrun::TypeScale::worstContrastOnPlate(
            {label->getTextColor().r, label->getTextColor().g, label->getTextColor().b, 255},
            {c.r, c.g, c.b, plate->getDisplayedOpacity()});
        EXPECT_GE(ratio, Veyrun::TypeScale::kContrastNormal) << label->getString();
        EXPECT_GE(Veyrun::TypeScale::onScreenSize(*label), Veyrun::TypeScale::kReadableFloor);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CampReadableTest, ::testing::ValuesIn(kReadShapes),
                         test::shapeName);

}  // namespace
