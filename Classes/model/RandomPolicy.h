// Plays any action the rules allow, each as likely as the others, and takes any offered event:
// the floor every other way of playing is measured against.
//
// Ownership: keeps nothing.
#pragma once

#include "Classes/model/PlayPolicy.h"

namespace Veyrun {

class RandomPolicy : public PlayPolicy {
public:
    const PlayChoice& choose(const std::vector<PlayChoice>& choices, const Group& group,
                             const World& world, std::mt19937& random) override;
    int chooseEvent(const std::vector<Event*>& offered, std::mt19937& random) override;
};

}  // namespace Veyrun
