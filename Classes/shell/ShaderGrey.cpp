#include "Classes/shell/ShaderGrey.h"

namespace Veyrun {

ShaderGrey* ShaderGrey::getInstance() {
    static ShaderGrey* instance = new ShaderGrey();  // lives until the process ends
    return instance;
}

ShaderGrey::ShaderGrey() : ShaderEffect("ShaderGrey") {
    buildOnDefaultVertex("shader/grey.frag");
}

}  // namespace Veyrun
