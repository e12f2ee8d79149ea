// What the icons of a cost or a yield are, without drawing them: one icon per five units while
// more than four are left, then one per unit, each named after the id and the units left when it
// was made ("bone_12", "bone_7", "bone_2", "bone_1"); which of them stand for missing units; and
// when each cost icon flies into the run button during a hold.
//
//   for (const ItemIcons::Icon& icon : ItemIcons::layout("bone", 12)) { ... icon.name ... }
//   for (const std::string& name : ItemIcons::missing("bone", 12, 9)) { blink(name); }
//   ItemIcons::flying(2, 40.0f, 20.0f)   // {1}: the second of two icons flies at 40
//
// Story amounts have no bound, so at most kMaxUnits units are drawn; the marks count the missing
// units against the same drawn amount.
#pragma once

#include <string>  // Required for: std::string
#include <vector>  // Required for: std::vector

namespace Veyrun {

class ItemIcons {
public:
    static constexpr int kMaxUnits = 100;
    static constexpr int kFive = 5;

    struct Icon {
        std::string name;
        // 5 for an icon labelled "5", else 1.
        int units = 1;
    };

    // The units that are drawn for an amount: 0 for none or less, at most kMaxUnits.
    static int drawnUnits(int amount);
    // Icons in the order they are placed.
    static std::vector<Icon> layout(const std::string& id, int amount);
    // Names of the icons whose units are missing when `available` of `amount` are held; the
    // lowest-numbered units are missing first.
    static std::vector<std::string> missing(const std::string& id, int amount, int available);
    // The progress step between two of n flying cost icons: 100 div (n + 3).
    static int flightStep(int iconCount);
    // Indexes (0-based, child order) of the icons that fly when the hold reaches `progress`
    // after having flown those up to `consumed`.
    static std::vector<int> flying(int iconCount, float progress, float consumed);
};

}  // namespace Veyrun
