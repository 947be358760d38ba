// What an uncaught exception does in the window programs. The runtime's
// default handler writes the exception's demangled type to the standard
// error stream, which a window program has not, and alone brings the
// demangler and printf into the program (about 100 KB). Defined here, it
// keeps the runtime's own out of the link; the program ends as the
// runtime's handler ends it. Linked as an object of each program, never
// from a static library: the runtime's definition would be taken first.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
