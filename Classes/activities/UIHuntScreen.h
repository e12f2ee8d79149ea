// The hunting ground: the herd stands in clusters above a dark band; one touch in the band per
// hunter places the party, then the ambusher sweeps along the top and the next touch springs the
// ambush there. The herd flees, hunters slow and take animals, the kills are laid as trophies in
// the top right corner, and when no animal is left running a touch returns to the planning scene
// below (the hunt planning scene pushes this one over itself).
//
// The rule is HuntGround's: every 0.1 s step this scene runs the moves to the positions the rule
// computed, and draws the kill clouds, hunter pictures and the end the rule reports.
//
// Ownership: the scene owns its node tree and the ground; the sprites are kept by index (animal
// number, placing order) as nodes of that tree.
//
//   director.pushScene(TransitionFade::create(0.5f,
//                      UIHuntScreen::createScene(herd, hunters, "deer"), {40, 40, 40}));
//
//   +--------------------------------+ H  "direction" (the ambusher) sweeps 0 .. W here
//   | [panel: message]     trophies |
//   |      sprite0  sprite1          |     the herd, in the hunting area
//   |        sprite2                 |
//   |--------------------------------| 0.25 H
//   |  hunter1    hunter0            |     "deployment": a touch here places a hunter
//   +--------------------------------+ 0
//
// States: deploying -> ambush ready -> hunting (input off, a step every 0.1 s) -> over (the
// outcome recorded, the result card shown, input on; a touch leaves) -> leaving (popped once).
#pragma once

#include <memory>  // Required for: the ground
#include <string>  // Required for: the animal
#include <vector>  // Required for: the sprites

#include "Classes/model/HuntGround.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {
class Sprite;
}

namespace Veyrun {

class UIHuntScreen : public engine::Scene {
public:
    static UIHuntScreen* create();
    // The ground for a herd of `numAnimals` and a party of `numHunters`; nullptr (logged) for a
    // herd without animals or an animal the story lacks: there is nothing to hunt.
    static UIHuntScreen* createScene(const int& numAnimals, const int& numHunters,
                                     const std::string& animal);
    bool init() override;
    const char* getKind() const override { return "UIHuntScreen"; }

    void createScenario(const int& numAnimals, const int& numHunters, const std::string& animal);
    bool touchDown(const engine::Touch& touch);
    void updateHunt(float dt);
    void killPrey(int index);
    void hunt();
    void back();

    const HuntGround* getGround() const { return ground_.get(); }
    const std::string& getAnimal() const { return animal_; }
    bool isHuntOver() const { return huntOver_; }
    bool isLeaving() const { return leaving_; }
    engine::Vec2 getTrophySlot() const { return trophySlot_; }
    size_t getPreyCount() const { return prey_.size(); }
    engine::Sprite* getPrey(size_t index) const { return prey_[index]; }
    size_t getHunterCount() const { return hunters_.size(); }
    engine::Sprite* getHunter(size_t index) const { return hunters_[index]; }

private:
    void setMessage(const std::string& text);
    // The card of what was caught and what escaped, with its continue button.
    void showResultCard(int caught, int escaped);
    void springAmbush();
    // Puts every running sprite where the rule had it, then runs the moves of this step to the
    // positions the rule computed.
    void snapToGround();
    void runMoves();
    void layTrophy(int index, std::vector<engine::Node*> hidden);
    std::string hunterFrame(int picture) const;

    std::unique_ptr<HuntGround> ground_;
    engine::Vec2 trophySlot_;
    bool leaving_ = false;
    bool huntOver_ = false;
    std::string animal_;
    std::string species_;
    std::vector<engine::Sprite*> prey_;
    std::vector<engine::Sprite*> hunters_;
    // Where the sprites were last sent: the rule's positions of the step before.
    std::vector<HuntGround::Point> shownPrey_;
    std::vector<HuntGround::Point> shownHunters_;
};

}  // namespace Veyrun
