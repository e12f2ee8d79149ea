// The innovation panel: one page per innovation whose prerequisites are met, in story order, with
// its branch's picture, its name, its requirements as costs and its description as the result.
// Each refresh appends the pages of innovations just unlocked, removes the ones just developed,
// and greys the pictures of those the tribe cannot develop now.
//
// Ownership: the pages belong to the paged view; the panel keeps, per page, the requirement
// values its cost icons were built from, so a cost lowered meanwhile rebuilds them.
#pragma once

#include <map>     // Required for: the built values by page
#include <string>  // Required for: ids
#include <vector>  // Required for: the values of one page

#include "Classes/activities/UIChoice.h"

namespace Veyrun {

class Innovation;
class Requirement;

class UIChoiceInnovate : public UIChoice {
public:
    static UIChoiceInnovate* create();
    const char* getKind() const override { return "UIChoiceInnovate"; }
    void updateItems() override;

    // What the tribe holds against a requirement; the kinds that count nothing (an innovation,
    // an event...) hold all of it or none.
    static int heldFor(const Requirement& requirement);
    // Resources (food included), tools and preys: the kinds the inventory counts.
    static bool isCounted(const Requirement& requirement);

protected:
    void initConcrete() override;

private:
    void addInnovationPage(const Innovation& innovation);
    void buildCosts(engine::Node* page, const Innovation& innovation);
    void rebuildCostsIfLowered(engine::Node* page, const Innovation& innovation);

    std::map<std::string, std::vector<int>> builtValues_;
};

}  // namespace Veyrun
