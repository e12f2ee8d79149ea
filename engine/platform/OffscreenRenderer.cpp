#include "engine/platform/OffscreenRenderer.h"

#include <dlfcn.h>  // Required for: dlopen
#include <link.h>   // Required for: dl_iterate_phdr

#include <cstring>  // Required for: std::strstr

namespace engine {

namespace {
// Terminating EGL unloads the Mesa driver, and the state it never frees would then be reported
// by LeakSanitizer with no library to name (and so to suppress). One more reference to the
// driver keeps it mapped until the process ends.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so")) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}
}  // namespace

bool OffscreenRenderer::init(int width, int height) {
    if (!surface_.init(width, height)) {
        return false;
    }
    keepGlDriverLoaded();
    ready_ = renderer_.init();
    return ready_;
}

}  // namespace engine
