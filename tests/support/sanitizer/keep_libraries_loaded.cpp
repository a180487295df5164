// Linked into the test programs of the sanitizer build only.
//
// SDL and the GL loader open the X11 and D-Bus libraries and Mesa's GL driver (with its LLVM shader compiler)
// at run time and close them again when a window or GL context goes away, long before the leak check runs at
// exit. A library closed by then leaves its blocks in the leak report as bare addresses with no module name,
// so a suppression naming the library cannot match them, and neither can anyone reading the report. Closing
// nothing keeps every library mapped until exit: the report names the library each block came from.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept {
  return 0;
}
