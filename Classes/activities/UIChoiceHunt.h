// The hunt planning panel: one page per herd of the current camp with its animal, a line such as
// "A large herd of deer", the party of hunters and what that party costs. A touch on a board
// changes the party for every page, 2 -> 3 -> 4 -> 2; only the costs of the party chosen show.
// Pages of herds hunted out slide up and leave.
//
// A page's board, in the space of "panel" (the overlays lie exactly over it):
//
//   +------------------------------------------+
//   | COST                             HUNTERS |   labels at 65 % of the height
//   | [c][c][c][c]              [h1]    [h3]   |   "costs_2", "costs_3", "costs_4": one shown
//   | [c]                           [h2]    [h4]  "size": hunter_1..4, odd ones half higher
//   +------------------------------------------+
#pragma once

#include <string>  // Required for: ids and texts

#include "Classes/activities/UIChoice.h"

namespace Veyrun {

class UIChoiceHunt : public UIChoice {
public:
    static constexpr int kSmallestParty = 2;
    static constexpr int kLargestParty = 4;

    static UIChoiceHunt* create();
    const char* getKind() const override { return "UIChoiceHunt"; }
    void updateItems() override;
    int getNumHunters() const { return numHunters_; }
    // Called after the party size changed.
    void setHuntersChanged(Callback callback) { huntersChanged_ = std::move(callback); }

    // The size word of a herd of `count` ("hugeHerd" ... "smallHerd"), empty under 2.
    static std::string herdSizeWord(int count);
    // The line under a herd's picture: its size word and the animal's name, singular or plural.
    static std::string herdDescription(const std::string& animal, int count);

protected:
    void initConcrete() override;
    engine::Node* addPanel(engine::Node* page) override;
    // Icons added left to right from the cost origin to `node` itself (a "costs_" node).
    void addCost(engine::Node* node, const std::string& id, int amount) override;

private:
    // A page of a herd hunted out, sliding away before it is removed.
    static constexpr int kLeavingTag = 0x6c656176;

    void addHunters(engine::Node* page, engine::Node* board);
    void addHint(engine::Node* page, engine::Node* board);
    void leave(engine::Node* page);

    int numHunters_ = kSmallestParty;
    Callback huntersChanged_;
};

}  // namespace Veyrun
