// The prologue journey: the move map without "back", info panel or blocked camps, framed by two
// dialogues. The first (Lothia) explains the journey and sets the camp "camp1" hopping; the
// player chooses a camp and holds "run"; half a second into the walk the figure freezes and
// the second dialogue (Egtuede and Lothia, page by page) is read; closing it adds 7 food and the
// story goes on to its first migration.
//
// Ownership: as UIMove.
//
//   Director::getInstance().replaceScene(
//       TransitionFade::create(0.3f, UIMoveAntecessor::createScene(), {40, 40, 40}));
//
// Stages (the entry count): 0 created -> 1 on the stage, first dialogue pushed after 0.5 s ->
// back from it, "camp1" hops -> the move raises it to 2, second dialogue -> back from it,
// +7 food and the migration.
#pragma once

#include "Classes/activities/UIMove.h"

namespace Veyrun {

class UIMoveAntecessor : public UIMove {
public:
    static constexpr int kFoodAfterJourney = 7;

    static UIMoveAntecessor* createScene();
    static UIMoveAntecessor* create();
    const char* getKind() const override { return "UIMoveAntecessor"; }

    // Named "moveAntecessor": its activity stays "move" (sounds, tutorial), the scene does not.
    void initConcrete() override;
    // The journey is introduced by its dialogues, not by a voice line.
    void speak() override {}
    void initActivity() override;
    void onEnter() override;
    void moveOutcome() override;
    // The frame's fade-ins must never bring "back" into the journey.
    void populateUI() override;

    // Each pushes its dialogue; false when the story texts hold no page for it.
    bool prologue1();
    bool prologue2();

    int getEntryCount() const { return entryCount_; }

private:
    void hideBack();
    // The journey is over: 7 food, then the migration.
    void toMigration();

    int entryCount_ = 0;
};

}  // namespace Veyrun
