// The frame every camp activity stands on: the skull-shaped "run" button with its ring, the
// "back" button, the acting character, the voice line, the change texts after an activity and
// the one-time tutorial. Holding "run" fills the ring from 75 to 100 % in 0.05 s ticks while the
// costs fly into it; the tick after a full ring executes the choice on the tribe, whose callback
// brings the finishing sequence (gains flying, food bar, texts).
//
// Ownership: the scene owns its node tree; the tribe's callback captures the scene without
// retaining it and is replaced by the next scene that registers for the action.
//
//   class UIGather : public UIPageActivity {          // a concrete activity provides:
//       void runActivity() override;                  //   Group::gather(choice)
//       bool choicePossible() override;               //   Group::canGather(choice)
//       void initActivity() override;                 //   its own content
//       void finishActivityConcrete() override;       //   refresh after an activity
//   };
//
// States: idle (ring at rest, the skull bounces every 3 s) -> holding ("run" ticks) -> a release
// drains, a full ring executes with input off -> the finishing sequence turns input on again.
// Leaving hides the interface for good, slides it away and returns to the camp.
#pragma once

#include <functional>  // Required for: the tribe callback
#include <map>         // Required for: the change texts by choice
#include <memory>      // Required for: the liveness flag of the tribe callback
#include <string>      // Required for: ids and texts
#include <vector>      // Required for: the leaving actions

#include "Classes/activities/HoldRing.h"
#include "Classes/activities/SceneShake.h"
#include "Classes/camp/UIBase.h"
#include "engine/core/Action.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {
class Image;
class ProgressTimer;
}  // namespace engine

namespace Veyrun {

class UIActivity : public UIBase {
public:
    // populateUI / depopulateUI run their fades under this tag and stop only those.
    static constexpr int kPopulateTag = 0x706f70;

    ~UIActivity() override;
    const char* getKind() const override { return "UIActivity"; }
    void initConcrete() override;
    void onEnter() override;
    void depopulateUI() override;
    void populateUI() override;

    virtual void speak();
    virtual void back();
    virtual void run(float dt);
    virtual void decreaseProgress(float dt);
    virtual void finishActivityConcrete() = 0;
    virtual void runActivity() = 0;
    virtual bool choicePossible() = 0;
    virtual int getFoodRequirement() const { return 0; }
    virtual void hideInterface();
    virtual void consumeRequirements(float /*progress*/) {}
    virtual void initConsumeRequirements() {}
    virtual void initRestoreRequirements() {}
    virtual void generateOutput() {}
    virtual void resetConsumedReqs() {}
    virtual void activityFeel(const int& /*percentage*/) {}
    virtual void showInventoryChanges();
    virtual void updateChangeTexts();
    virtual void initActivity() = 0;
    virtual void setChoice(const std::string& choice);
    // Whether there is anything "run" could execute; a scene without options keeps it hidden.
    virtual bool hasOptions() const { return true; }
    // Whether the tribe answers runActivity at once; a scene whose activity ends later (the
    // hunt) says no, so the frame does not take a missing answer for a lost one.
    virtual bool finishesAtOnce() const { return true; }

    void createRun();
    void createBack();
    // A finger on "run": starts filling the ring, or shakes it when nothing can run.
    bool pressRun(engine::Node* run, const engine::Touch& touch);
    void moveSkull(float dt);
    void shake(engine::Node* node);
    void finishActivity();
    void setBackground(const engine::Image& image);
    void addCharacter(const std::string& name, const engine::Vec2& anchor,
                      const engine::Vec2& position, const bool& flipped);
    void showTutorialMessage();
    const std::string& getActivityName() const { return activityName_; }
    const std::string& getChoice() const { return choice_; }
    bool isInterfaceHidden() const { return interfaceHidden_; }
    const HoldRing& getRing() const { return ring_; }
    const std::string& getGainsText() const { return gainsText_; }
    const std::string& getLossesText() const { return lossesText_; }
    // What the group held when "run" last executed: the result pops show the difference.
    struct Held {
        int food = 0;
        std::map<std::string, int> items;
    };
    static Held heldNow();
    // The changes from `before` to `after`: food first, then items by size of change, at most
    // `limit` of them; ids with the change, none of 0.
    static std::vector<std::pair<std::string, int>> changes(const Held& before, const Held& after,
                                                            size_t limit);

protected:
    // Marks the interface hidden and slides it away with `together`, then back().
    void slideAway(std::vector<engine::FiniteTimeAction*> together);
    // What the concrete scene registers as the tribe's callback: finishActivity while this
    // scene lives, nothing once it is gone (the tribe outlives every scene).
    std::function<void()> finishCallback();
    // The scene's tremor while the tribe acts (gathering, tool making).
    void startShake(float duration, float speed, float magnitude);
    engine::Node* getHudChild(const std::string& name) const;
    engine::ProgressTimer* getProgress() const;
    // True while a finger holds "run".
    bool isHolding() const { return holdingTouch_ >= 0; }

    bool firstEntry_ = true;
    std::string activityName_;
    std::string choice_;
    bool interfaceHidden_ = false;
    std::string lossesText_;
    std::string gainsText_;
    std::map<std::string, std::string> lossesByChoice_;
    std::map<std::string, std::string> gainsByChoice_;

private:
    // Back to idle without running anything: ring snapped to rest, costs home, drain, bounce.
    void restAfterHold(bool snapRing);
    // The first full hold: the verb under the skull has been learnt and goes.
    void holdVerbLearnt();
    void stepShake(float dt);
    // Pops every change since "run" executed where it happened, each flying to its counter.
    void popResults();

    HoldRing ring_;
    SceneShake sceneShake_;
    int holdingTouch_ = -1;
    bool finishing_ = false;
    Held heldBefore_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Veyrun
