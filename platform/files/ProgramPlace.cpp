/*
 * Derives the folders of shipped assets and translations from the running program's path; the
 * locale folder follows whichever assets folder was chosen.
 */
#include "platform/files/ProgramPlace.h"

namespace pintalo {

namespace fs = std::filesystem;

fs::path runningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

fs::path shippedAssetsDir(const fs::path& program) {
    // Without a program path the result is relative, so it depends on the working directory.
    if (program.empty()) return fs::path("share") / "pintalo";
    const fs::path folder = program.parent_path();
    const fs::path installed = folder.parent_path() / "share" / "pintalo";
    const fs::path buildTree = folder / "share" / "pintalo";
    std::error_code ec;
    // For /opt/x/bin/app: /opt/x/share/pintalo, then /opt/x/bin/share/pintalo.
    for (const fs::path& candidate : {installed, buildTree})
        if (fs::is_regular_file(candidate / "Shell.svg", ec)) return candidate;
    return installed;
}

fs::path shippedAssetsDir() { return shippedAssetsDir(runningProgram()); }

fs::path shippedLocaleDir(const fs::path& program) { return shippedAssetsDir(program).parent_path() / "locale"; }

fs::path shippedLocaleDir() { return shippedLocaleDir(runningProgram()); }

}  // namespace pintalo
