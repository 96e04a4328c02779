#include "resident_libraries.hpp"

#include <dlfcn.h>

#include <initializer_list>

namespace loomcanvas::clap {

void keep_resident_libraries_loaded() noexcept {
    for (const char* soname : {"libpixman-1.so.0", "libcairo.so.2"}) {
        // NOLOAD: only a library already in the process; the handle is never
        // closed, and NODELETE keeps it even once every other handle is.
        (void)dlopen(soname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace loomcanvas::clap
