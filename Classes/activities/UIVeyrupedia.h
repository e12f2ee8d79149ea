// The Veyrupedia: a read-only catalogue of what the tribe holds, pushed over the scene that
// opened it. Three pages (resources, tools, animals held) list each item with its picture, name,
// description and count, zero counts included. Nothing runs here; "back" pops the scene once.
//
//   +--------------------------+
//   |      < Resources >       |   title at 95 % of the page, arrows at 90 % of the panel
//   | [icon] Name              |
//   |  12    description ...   |   one entry under the other, in identifier order
//   | [icon] Name              |
//   +--------------------------+
#pragma once

#include <map>     // Required for: the listed counts
#include <string>  // Required for: ids

#include "Classes/activities/UIPageActivity.h"

namespace Veyrun {

class UIVeyrupedia : public UIPageActivity {
public:
    static UIVeyrupedia* create();
    static UIVeyrupedia* createScene() { return create(); }
    const char* getKind() const override { return "UIVeyrupedia"; }

    void initActivityConcrete() override;
    void createOptions() override;
    void updateOptions() override {}
    void runActivity() override {}
    bool choicePossible() override { return false; }
    // Nothing here runs: the frame keeps "run" away when it brings the interface back.
    bool hasOptions() const override { return false; }
    void back() override;

    bool isLeaving() const { return leaving_; }
    // The space kept free at each side of a page, a share of its width.
    static constexpr float kMarginShare = 0.05f;

private:
    void addPage(const std::string& name, const std::string& title,
                 const std::map<std::string, int>& counts);

    bool leaving_ = false;
};

}  // namespace Veyrun
