// The stack of block panels of the move map: one panel per blocked route, waiting off screen to
// the right, each with the block's name, "cost" and one icon per tool or prey that clearing it
// spends. An icon the group cannot pay for blinks grey. Choosing a blocked camp slides its panel
// in; choosing another or clearing the route slides it out again.
//
// Ownership: the node owns its panels; the map scene owns the node (in its "hud").
//
//   auto* blocks = UIBlock::create();            // one panel per blocked camp of the group
//   hud->addChild(blocks);
//   blocks->showOption("rockfall");
//   blocks->hideCurrentOption();
//   blocks->updateRequirement("rockfall", "stick", 3, group.getTools().at("stick"));
#pragma once

#include <string>  // Required for: ids

#include "engine/core/Node.h"

namespace Veyrun {

class UIBlock : public engine::Node {
public:
    static UIBlock* create();
    bool init() override;
    const char* getKind() const override { return "UIBlock"; }

    // The panel of block `id`; camps sharing a block share its one panel.
    void createBlock(const std::string& id);
    // Icons id + "_icon_" + i for i < needed, laid out in rows from the cursor (x, y) in the
    // space of `reqs`; the cursor is left after the last one.
    void createRequirement(engine::Node* reqs, const std::string& id, int needed, int held, int& x,
                           int& y);
    void showOption(const std::string& id);
    void hideCurrentOption();
    // The icons of one requirement of panel `block` again, after the group's counts changed.
    void updateRequirement(const std::string& block, const std::string& id, int needed, int held);

    const std::string& getCurrentOption() const { return currentOption_; }

private:
    // Panel positions in this node's space: centred on the screen, and wholly off it.
    float shownX() const;
    float awayX() const;
    float nodeLeft() const;

    std::string currentOption_;
};

}  // namespace Veyrun
