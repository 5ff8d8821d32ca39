/*
 * Installs, once per process, an Xlib error handler that just returns, and does nothing where Xlib
 * cannot be loaded.
 */
#include "support/XErrors.h"

#include <dlfcn.h>

namespace kol::test
{

void tolerateXErrors()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    static const bool installed = []
    {
        // Never closed, so the library holding the handler stays loaded.
        if (void* x11 = ::dlopen ("libX11.so.6", RTLD_LAZY))
            if (auto set = reinterpret_cast<SetErrorHandler> (::dlsym (x11, "XSetErrorHandler")))
                set ([] (void*, void*) { return 0; });
        return true;
    }();
    (void)installed;
}

} // namespace kol::test
