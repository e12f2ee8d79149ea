#include "Classes/shell/ShaderRedTint.h"

namespace Veyrun {

ShaderRedTint* ShaderRedTint::getInstance() {
    static ShaderRedTint* instance = new ShaderRedTint();  // lives until the process ends
    return instance;
}

ShaderRedTint::ShaderRedTint() : ShaderEffect("ShaderRedTint") {
    buildOnDefaultVertex("shader/redTint.frag");
}

}  // namespace Veyrun
