#include "Classes/shell/ShaderGrey.h"

namespace Veyrun {

ShaderGrey* ShaderGrey::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new ShaderGrey();
    return instance;
}

ShaderGrey::ShaderGrey() : ShaderEffect("ShaderGrey") {
    buildOnDefaultVertex("shader/grey.frag");
}

}  // namespace Veyrun
