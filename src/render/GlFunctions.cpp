/*
 * Defines the shared table and fills it in list order, stopping at the first name the lookup
 * cannot resolve.
 */
#include "render/GlFunctions.h"

namespace aq {

GlFunctions gl;

bool GlFunctions::Load(void* (*getProc)(const char*), const char** missing) {
// The preprocessor joins "gl" to the entry's name, so Clear is looked up as "glClear".
#define AQ_GL_LOAD(type, name)                          \
    name = reinterpret_cast<type>(getProc("gl" #name)); \
    if (!name) {                                        \
        if (missing) *missing = "gl" #name;             \
        return false;                                   \
    }
    AQ_GL_FUNCTIONS(AQ_GL_LOAD)
#undef AQ_GL_LOAD
    return true;
}

}  // namespace aq
