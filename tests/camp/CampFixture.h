// A camp scene on the test stage, at one of the two screen shapes, with the steps a player takes
// through its opening.
#pragma once

#include <gtest/gtest.h>

#include <string>  // Required for: names

#include "Classes/camp/UICamp.h"
#include "Classes/camp/UIInfo.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "tests/camp/CampStage.h"

namespace test {

class CampFixture : public ::testing::TestWithParam<engine::Size> {
protected:
    enum class Opening { Start, Continue, Migration, FromActivity };

    // A new game of `story` and its camp opened the given way, with `layers` stored layers of
    // 0.4 of the screen's height each (and a surface layer) under it.
    Veyrun::UICamp* open(const std::string& story, Opening opening = Opening::Start,
                         int layers = 0) {
        EXPECT_TRUE(stage.newGame(story));
        // The group has acted, as at the start of every game (the flag outlives a story).
        Veyrun::Group::getInstance().make("");
        if (layers > 0) {
            storeColumn(layers);
        }
        switch (opening) {
            case Opening::Start:
                camp = Veyrun::UICamp::createSceneStart();
                break;
            case Opening::Continue:
                camp = Veyrun::UICamp::createSceneContinue();
                break;
            case Opening::Migration:
                camp = Veyrun::UICamp::createSceneMigration();
                break;
            case Opening::FromActivity:
                camp = Veyrun::UICamp::createSceneFromActivity();
                break;
        }
        stage.app().director().runWithScene(camp);
        return camp;
    }
    // Steps until the camp's checks have ended (playable, or an event on offer), reading any goal
    // message on the way with a touch every half second; false after `seconds`.
    bool playOpening(float seconds = 30) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (stage.runningName() == "message" && frame % 30 == 0) {
                stage.app().tap({540, 600});
            }
            if (stage.running() == camp && !camp->performingChecks() &&
                (camp->canInteract() || info()->isChoosingEvent())) {
                return true;
            }
            stage.app().step();
        }
        return false;
    }
    // Stores numbered layers and a surface layer for the loaded story.
    static void storeColumn(int layers) {
        const engine::Size v = engine::Director::getInstance().getVisibleSize();
        engine::RefPtr<engine::Node> game(engine::Node::create());
        game->setContentSize(v);
        auto* column = engine::Node::create();
        game->addChild(column, 0, "stratigraphy");
        for (int i = 0; i <= layers; ++i) {
            auto* layer = engine::LayerColor::create({120, 90, 60, 255}, v.width, 0.4f * v.height);
            column->addChild(layer, 0, i == layers ? "superficial" : "layer");
            Veyrun::UserData::getInstance().storeStratigraphicalLayer(layer);
        }
    }
    // No random event in this test: it would open the panel at a moment the test does not expect.
    static void withoutEvents() { Veyrun::World::getInstance().setEventFrequency(0); }
    Veyrun::UIInfo* info() const { return camp->getInfo(); }
    engine::Node* spot(const std::string& name) const {
        return camp->getGameLayer()->getChildByName("activities")->getChildByName(name);
    }
    engine::Size screen() const { return engine::Director::getInstance().getVisibleSize(); }
    // A point on the part of the inventory tab that shows below the food bar.
    engine::Vec2 inventoryTab() const {
        engine::Node* inventory = info()->getChildByName("panel")->getChildByName("inventory");
        const engine::Rect box = inventory->getBoundingBox();
        engine::Node* panel = inventory->getParent();
        const engine::Vec2 bottom = panel->convertToWorldSpace({box.getMidX(), box.getMinY()});
        return {bottom.x, bottom.y + 20};
    }

    CampStage stage{GetParam()};
    Veyrun::UICamp* camp = nullptr;
};

}  // namespace test
