// Tints a node red. One program state shared by every node it is applied to; the singleton lives
// for the process.
//
//   ShaderRedTint::getInstance()->apply(sprite);
#pragma once

#include "Classes/shell/ShaderEffect.h"

namespace Veyrun {

class ShaderRedTint : public ShaderEffect {
public:
    static ShaderRedTint* getInstance();

private:
    ShaderRedTint();
};

}  // namespace Veyrun
