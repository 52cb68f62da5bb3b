// fontconfig and Pango keep process-wide caches that they never free. In the sanitizer
// build the leak checker is told to ignore allocations made inside those libraries (and
// only those), so that a leak of ours still fails the test that shows it.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libdbus-1.so\n";
}
