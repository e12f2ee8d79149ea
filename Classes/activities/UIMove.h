// The move map: every camp of the story on a map over drifting clouds, the group figure at the
// current camp. Tapping a camp chooses it (outlined, named, described in the panel at the
// bottom, "run" slides in); holding "run" moves the group there, or, when the route is blocked,
// spends what its block costs and opens it. A move ends the activity: the figure walks for 2 s
// and the camp scene opens at the new camp. A clearing keeps the player on the map.
//
// Ownership: the scene owns its node tree (the block panels and the clouds included); the
// tribe's callbacks capture the scene without retaining it.
//
//   Director::getInstance().replaceScene(
//       TransitionFade::create(0.5f, UIMove::createScene(), {172, 227, 241}));
//
// States: idle (nothing chosen, panel and "run" away) -> chosen (panel, "run", and for a blocked
// camp its block panel in view) -> moving (input off, the figure walks, back to the camp) or
// clearing (the obstacle leaves, the finishing sequence, still chosen, the camp now open).
#pragma once

#include <functional>  // Required for: the block panel links
#include <memory>      // Required for: the liveness flag of the tribe callbacks
#include <string>      // Required for: camp names

#include "Classes/activities/UIActivity.h"

namespace Veyrun {

class Camp;

class UIMove : public UIActivity {
public:
    ~UIMove() override;
    static UIMove* createScene();
    static UIMove* create();
    const char* getKind() const override { return "UIMove"; }

    void updateFoodBarDone() override;
    void finishActivityConcrete() override {}
    void runActivity() override;
    bool choicePossible() override;
    int getFoodRequirement() const override;
    void activityFeel(const int& percentage) override;
    void updateChangeTexts() override;
    void initActivity() override;
    void setChoice(const std::string& choice) override;
    // A move answers with its walk and the camp scene, not with the finishing sequence.
    bool finishesAtOnce() const override { return unblocking; }
    virtual void moveOutcome();

    // Scales and places the map between the HUD and the description panel, high enough for the
    // route's panels (`blocksHeight` tall) to hang over its lower part above the run tab.
    void placeMap(engine::Node* map, float blocksHeight);
    // The lowest a route's panel may reach: the run tab's upper quarter.
    float runClearLine();
    void createOptions();
    void createDescription();
    // "choose a camp" under the map while no camp is chosen.
    void createChooseHint();
    void showChooseHint(bool shown);
    void createGroup();
    // A touch on the marker of another camp than the group's chooses it; false passes it on.
    bool chooseCamp(const std::string& name);
    bool touchDownConcrete(const engine::Touch& touch);
    void touchCancelConcrete(const engine::Touch& touch);
    void unblockOutcome();
    void updateOptions();

    // The description of a camp: its block's while blocked, "camp2" by species.
    static std::string campDescription(const Camp& camp);
    // The picture of the obstacle that leaves when block `id` is cleared.
    static std::string obstaclePicture(const std::string& id);

    bool isUnblocking() const { return unblocking; }

protected:
    Camp* findCamp(const std::string& name) const;
    engine::Node* getMap() const;

    bool unblocking = false;
    std::function<void(const std::string&)> showOption;
    std::function<void()> hideCurrentOption;

private:
    std::shared_ptr<bool> living_ = std::make_shared<bool>(true);
};

}  // namespace Veyrun
