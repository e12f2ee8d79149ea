// The choice panel of a paged activity: one page per option (gathering area, tool, prey...) in
// a paged view, arrows to turn pages, and on each page the option's picture and a board with
// rows of small icons for what it costs and what it yields. The page in view is the choice.
//
// Ownership: the panel owns its pages (through the paged view) and their icons; it refers to the
// scene's callbacks without owning the scene, which owns the panel through its "hud".
//
//   auto* choice = UIChoiceGather::create();          // its initConcrete adds the pages
//   hud->addChild(choice, 10, "choice");
//   choice->setFrameCallback([this] { checkChoice(); });
//   choice->setClearChoice([this] { setChoice(""); });
//
// A board, in the space of "panel" ("costs" and "result" lie exactly over it):
//
//   +------------------------------------------+
//   | COST                              RESULT |   labels at 65 % of the height
//   | [c][c][c][c]                [r][r][r][r] |   first row at 60 %, four icons a row
//   | [c]                                  [r] |   costs left to right from 8 %,
//   +------------------------------------------+   results right to left from 92 %
#pragma once

#include <functional>  // Required for: the callbacks
#include <string>      // Required for: ids

#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {
class PageView;
}

namespace Veyrun {

class UIChoice : public engine::Node {
public:
    using Callback = std::function<void()>;

    // Four icons a row.
    static constexpr int kColumns = 4;
    static constexpr float kIconScale = 0.5f;

    static UIChoice* create();
    bool init() override;
    const char* getKind() const override { return "UIChoice"; }
    void update(float dt) override;

    // Called every frame after the arrows; the scene follows the page in view through it.
    void setFrameCallback(Callback callback) { frameCallback_ = std::move(callback); }
    // Called when a page is removed: the scene forgets its choice.
    void setClearChoice(Callback callback) { clearChoice_ = std::move(callback); }

    engine::PageView* getPages() const { return pages_; }
    // The page in view, or nullptr without pages.
    engine::Node* getCurrentPage() const;
    // The page of an option, or nullptr.
    engine::Node* findPage(const std::string& id) const;
    // Refreshes marks and greyed pictures after an activity; nothing here.
    virtual void updateItems() {}

    // A touch on the panel off the arrows: the tap sound; never claimed.
    bool touchDown(const engine::Touch& touch);
    // Whether the touch lies on the panel; what lies outside it is clipped away.
    bool isOnPanel(const engine::Touch& touch) const;
    void updateArrows();

    engine::Node* addOption(const std::string& id);
    void addSprite(engine::Node* page, const std::string& name);
    void addRawSprite(engine::Node* page, const std::string& name);
    // The page's picture within its slot: above the board, between the arrows, its top at
    // `topY` of the page's height where it fits there.
    void fitSpriteAboveBoard(engine::Node* page, float topY);
    void addLabel(engine::Node* page, const std::string& text);
    void addResult(engine::Node* page, const std::string& id, int amount);
    void addTextResult(engine::Node* page, const std::string& text);
    // Icons for `amount` units of id on `board`, from `origin` along the row in `direction`.
    void addItem(engine::Node* board, const std::string& id, int amount, engine::Vec2 origin,
                 engine::Vec2& cursor, float direction);
    // Marks the icons of id whose units are missing; a mark is never taken back.
    void updateRequirement2(engine::Node* costs, const std::string& id, int amount, int available);
    // "2/3" on a red plate over the first icon of a cost the group cannot pay (the node
    // haveNeedName(id)); gone once it can.
    void markHaveNeed(engine::Node* costs, const std::string& id, int amount, int available);
    static std::string haveNeedText(int available, int amount);
    static std::string haveNeedName(const std::string& id) { return "need_" + id; }
    static constexpr engine::Color4B kMissingPlate{120, 20, 12, 255};
    void resetItemPositions(engine::Node* board);
    void removeOption(engine::Node* page);

protected:
    // The arrow turns `step` pages on a press, as far as there are pages.
    void addArrowButton(engine::Node* arrow, int step);
    virtual void initConcrete() {}
    virtual engine::Node* addPanel(engine::Node* page);
    virtual void addCost(engine::Node* page, const std::string& id, int amount);

    // A plain node lying exactly over `panel`, for icons or overlays.
    static engine::Node* overlayLike(engine::Node* panel);
    // A heading of the board, `size` design pixels before the parents' `parentScale`.
    static engine::Node* boardLabel(const std::string& text, float size, float parentScale = 1.0f);

    engine::Vec2 costOrigin_;
    engine::Vec2 costCursor_;
    engine::Vec2 resultOrigin_;
    engine::Vec2 resultCursor_;

private:
    engine::PageView* pages_ = nullptr;  // child
    engine::Node* arrows_ = nullptr;     // child
    Callback frameCallback_;
    Callback clearChoice_;
};

}  // namespace Veyrun
