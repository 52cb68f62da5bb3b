#pragma once
// Where the program's shipped files are, found from the running program's own location, so
// that no folder of the machine that built it is written into the program.

#include <filesystem>

namespace pintalo {

// The running program's own path (empty when the system cannot tell).
std::filesystem::path runningProgram();

// The shipped assets for a program at `program`: installed, ../share/pintalo from the folder
// that holds it; in a build tree, share/pintalo beside it (a link the build makes to the
// source's assets). The first that holds the shell's package wins; when neither does, the
// installed place (the caller reports what is missing there).
std::filesystem::path shippedAssetsDir(const std::filesystem::path& program);

// shippedAssetsDir() of the running program.
std::filesystem::path shippedAssetsDir();

// The compiled translations, share/locale beside the shipped assets (installed or in a build
// tree alike): <dir>/<language>/LC_MESSAGES/pintalo.mo.
std::filesystem::path shippedLocaleDir(const std::filesystem::path& program);
std::filesystem::path shippedLocaleDir();

}  // namespace pintalo
