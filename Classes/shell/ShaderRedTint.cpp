#include "Classes/shell/ShaderRedTint.h"

namespace Veyrun {

ShaderRedTint* ShaderRedTint::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new ShaderRedTint();
    return instance;
}

ShaderRedTint::ShaderRedTint() : ShaderEffect("ShaderRedTint") {
    buildOnDefaultVertex("shader/redTint.frag");
}

}  // namespace Veyrun
