// The GL driver libraries are loaded and unloaded by SDL at run time. Once unloaded, memory
// they keep for the whole process (compiled shader caches, driver tables) is no longer
// reachable and the leak checker reports it as ours. Pinning them keeps it reachable.
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool pinned = [] {
    for (const char* lib :
         {"libEGL.so.1", "libGLESv2.so.2", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0",
          "libGLX_mesa.so.0", "libglapi.so.0", "libgbm.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

}  // namespace
