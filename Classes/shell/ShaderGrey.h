// Draws a node in grey: unavailable items and requirements in the choice panels and on the map.
// One program state shared by every node it is applied to; the singleton lives for the process.
//
//   ShaderGrey::getInstance()->apply(icon);
//   icon->setProgramState(nullptr);   // the caller's way back to normal drawing
#pragma once

#include "Classes/shell/ShaderEffect.h"

namespace Veyrun {

class ShaderGrey : public ShaderEffect {
public:
    static ShaderGrey* getInstance();

private:
    ShaderGrey();
};

}  // namespace Veyrun
