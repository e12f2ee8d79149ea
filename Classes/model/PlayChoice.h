// One action the rules allow the group now, with the score the greedy policy gives it.
#pragma once

#include <string>  // Required for: ids

namespace Veyrun {

struct PlayChoice {
    enum class Kind { Gather, Make, Hunt, Butcher, Move, Unblock, Innovate };
    Kind kind = Kind::Gather;
    // The area, tool, animal, prey, camp or innovation acted on.
    std::string id;
    // Hunts only: the party's size.
    int hunters = 0;
    // Butchering only: with the tools, or the emergency way.
    bool withTools = false;
    double score = 0;
};

}  // namespace Veyrun
