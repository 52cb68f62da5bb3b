// pintalo: the app in a window, or headless under a driver script (see --help).

#include "app/driver/Program.h"
#include "app/driver/ShellApp.h"

int main(int argc, char** argv) { return pintalo::runProgram(argc, argv, pintalo::shellAppFactory()); }

// fontconfig and Pango keep process-wide caches they never free; the leak checker of the
// sanitizer build ignores allocations made inside them (and only them).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libharfbuzz.so\n";
}
