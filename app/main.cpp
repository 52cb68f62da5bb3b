// pintalo: the app in a window, or headless under a driver script (see --help).

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "app/driver/Program.h"
#include "app/driver/ShellApp.h"

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
    // Layers, frames and finished pictures of several megabytes come and go as screens
    // change. glibc raises its mapping threshold past such a block once one is freed, so the
    // next ones land inside the heap, whose freed pages stay with the process (6-12 MB of a
    // 100 MB peak). From 4 MB up a block is mapped on its own and given back when freed; the
    // smaller blocks a frame's drawing makes stay in the heap, as fast as before.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    return pintalo::runProgram(argc, argv, pintalo::shellAppFactory());
}

// fontconfig and Pango keep process-wide caches they never free; the leak checker of the
// sanitizer build ignores allocations made inside them (and only them).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libharfbuzz.so\n";
}
