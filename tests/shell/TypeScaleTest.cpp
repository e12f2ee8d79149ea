// The type scale: its table keeps the readable floor, labels show at their role's size under any
// parent scale, and the contrast rule gives the known ratios and rejects pale plates.
#include <gtest/gtest.h>

#include "Classes/shell/TypeScale.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

namespace {

using Veyrun::TypeRole;
using Veyrun::TypeScale;

constexpr TypeRole kRoles[] = {TypeRole::Title, TypeRole::Body, TypeRole::Hint, TypeRole::Caption,
                               TypeRole::Number};

TEST(TypeScaleTest, EveryRoleMeetsTheFloorAndTitlesOutrankText) {
    for (TypeRole role : kRoles) {
        EXPECT_GE(TypeScale::size(role), TypeScale::kReadableFloor) << TypeScale::style(role).name;
    }
    EXPECT_GT(TypeScale::size(TypeRole::Title), TypeScale::size(TypeRole::Body));
    EXPECT_GT(TypeScale::size(TypeRole::Body), TypeScale::size(TypeRole::Hint));
    EXPECT_GT(TypeScale::size(TypeRole::Hint), TypeScale::size(TypeRole::Caption));
    EXPECT_EQ(TypeScale::size(TypeRole::Caption), TypeScale::kReadableFloor);
    // The small must-read texts are in the plain face; headings, dialogue and figures keep the
    // sketch face, which reads well from the body size up.
    EXPECT_STREQ(TypeScale::style(TypeRole::Hint).font, TypeScale::kTextFont);
    EXPECT_STREQ(TypeScale::style(TypeRole::Caption).font, TypeScale::kTextFont);
    EXPECT_STREQ(TypeScale::style(TypeRole::Body).font, TypeScale::kDisplayFont);
    EXPECT_STREQ(TypeScale::style(TypeRole::Title).font, TypeScale::kDisplayFont);
}

TEST(TypeScaleTest, ALabelShowsAtItsRoleSizeUnderAnyParentScale) {
    struct Case {
        TypeRole role;
        float parentScale;
    };
    const Case cases[] = {
        {TypeRole::Caption, 1.0f}, {TypeRole::Caption, 0.5f}, {TypeRole::Body, 0.7f},
        {TypeRole::Hint, 1.6f},    {TypeRole::Number, 0.25f}, {TypeRole::Title, 1.0f},
    };
    for (const Case& c : cases) {
        engine::Node* panel = engine::Node::create();
        panel->retain();
        panel->setScale(c.parentScale);
        engine::Label* label = TypeScale::createLabel("9/12", c.role, c.parentScale);
        ASSERT_NE(label, nullptr);
        panel->addChild(label);
        EXPECT_NEAR(TypeScale::onScreenSize(*label), TypeScale::size(c.role), 0.01f)
            << TypeScale::style(c.role).name << " under " << c.parentScale;
        ASSERT_TRUE(TypeScale::roleOf(*label).has_value());
        EXPECT_EQ(*TypeScale::roleOf(*label), c.role);
        panel->release();
    }
    // Emphasis enlarges a role, never shrinks it below its size.
    engine::Label* big = TypeScale::createEmphasised("Cave", TypeRole::Title, 1.5f);
    ASSERT_NE(big, nullptr);
    EXPECT_NEAR(TypeScale::onScreenSize(*big), 1.5f * TypeScale::size(TypeRole::Title), 0.01f);
    EXPECT_EQ(TypeScale::roleOf(*big), TypeRole::Title);
    engine::Label* small = TypeScale::createEmphasised("Cave", TypeRole::Caption, 0.5f);
    ASSERT_NE(small, nullptr);
    EXPECT_NEAR(TypeScale::onScreenSize(*small), TypeScale::size(TypeRole::Caption), 0.01f);
    // A label made another way has no role, and nests its parents' scales in its size.
    engine::Node* outer = engine::Node::create();
    outer->retain();
    outer->setScale(0.5f);
    engine::Node* inner = engine::Node::create();
    inner->setScale(0.5f);
    outer->addChild(inner);
    engine::Label* plain = engine::Label::createWithTTF("x", TypeScale::kDisplayFont, 100);
    ASSERT_NE(plain, nullptr);
    inner->addChild(plain);
    EXPECT_FALSE(TypeScale::roleOf(*plain).has_value());
    EXPECT_NEAR(TypeScale::onScreenSize(*plain), 25.0f, 0.01f);
    outer->release();
}

TEST(TypeScaleTest, ContrastFollowsTheLuminanceRatio) {
    struct Case {
        engine::Color4B a, b;
        float ratio;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0f},
        {{255, 255, 255, 255}, {0, 0, 0, 255}, 21.0f},  // order does not matter
        {{119, 119, 119, 255}, {255, 255, 255, 255}, 4.48f},
        {{128, 128, 128, 255}, {128, 128, 128, 255}, 1.0f},
        // Cream on the panel text's brown, the game's usual pairing.
        {{247, 241, 212, 255}, {72, 38, 11, 255}, 11.87f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TypeScale::contrast(c.a, c.b), c.ratio, 0.05f);
    }
    EXPECT_EQ(TypeScale::requiredContrast(32), TypeScale::kContrastNormal);
    EXPECT_EQ(TypeScale::requiredContrast(39.9f), TypeScale::kContrastNormal);
    EXPECT_EQ(TypeScale::requiredContrast(40), TypeScale::kContrastLarge);
}

TEST(TypeScaleTest, ThePlateKeepsCreamReadableOverAnyArtAndAPalePlateDoesNot) {
    const engine::Color4B cream{247, 241, 212, 255};
    EXPECT_GE(TypeScale::worstContrastOnPlate(cream, TypeScale::kPlate),
              TypeScale::kContrastNormal);
    // Over white art a faint plate leaves cream text nearly invisible.
    EXPECT_LT(TypeScale::worstContrastOnPlate(cream, {30, 20, 10, 60}), 2.0f);
    // An opaque plate is its own colour whatever is behind.
    EXPECT_NEAR(TypeScale::worstContrastOnPlate(cream, {72, 38, 11, 255}),
                TypeScale::contrast(cream, {72, 38, 11, 255}), 0.01f);
}

TEST(TypeScaleTest, ThePlateCoversTheTextWithItsMarginAndFollowsNewText) {
    engine::Node* panel = engine::Node::create();
    panel->retain();
    panel->setScale(0.5f);
    engine::Label* label = TypeScale::createLabel("+3", TypeRole::Number, 0.5f);
    ASSERT_NE(label, nullptr);
    panel->addChild(label);
    TypeScale::addPlate(label, TypeScale::kPlate, 10);
    auto* plate = label->getChildByName("plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_LT(plate->getLocalZOrder(), 0);  // under the letters
    const engine::Size short_ = label->getContentSize();
    // 10 design pixels under a half scale are 20 of the label's own units.
    EXPECT_NEAR(plate->getContentSize().width, short_.width + 40, 0.01f);
    EXPECT_NEAR(plate->getPositionX(), -20, 0.01f);
    label->setString("+3 and many more");
    TypeScale::addPlate(label, TypeScale::kPlate, 10);
    EXPECT_EQ(label->getChildByName("plate"), plate);  // one plate, resized
    EXPECT_GT(plate->getContentSize().width, short_.width + 40);
    EXPECT_NEAR(plate->getContentSize().width, label->getContentSize().width + 40, 0.01f);
    panel->release();
}

}  // namespace
