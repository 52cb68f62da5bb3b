#pragma once
// The `pintalo` command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/PlatformOptions.h"

namespace pintalo {

struct ProgramOptions {
    PlatformOptions platform;
    // A driver script file, or "-" for standard input.
    std::optional<std::string> script;
    // Where the whole debug log goes: a file, or "-" for standard error. Unset: pintalo.log in
    // the storage directory for a window, standard error headless.
    std::optional<std::string> log;
    bool help = false;
};

struct ParsedCommandLine {
    std::optional<ProgramOptions> options;
    std::string error;  // why the command line was refused, when options is empty
};

// Parses the arguments after the program name. Defaults: 540x960, storage under
// $XDG_DATA_HOME/pintalo (else ~/.local/share/pintalo), the build's assets, a seed from the
// clock, the real machine's platform, architecture and language, no adverts, a window.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The default storage directory for the given environment values (null when unset).
std::string defaultStorageDir(const char* xdgDataHome, const char* home);

// Where the assets are when --assets does not say: beside the program when it is installed
// (../share/pintalo from the folder that holds it), else the build tree's folder.
std::filesystem::path defaultAssetsDir(const std::filesystem::path& program, const std::filesystem::path& buildTree);
// Where the translations are: beside the program when it is installed (../share/locale), else
// the build tree's folder of compiled catalogues.
std::filesystem::path defaultLocaleDir(const std::filesystem::path& program, const std::filesystem::path& buildTree);
// A language code for --lang: letters first, then letters, digits and - _ . @ ("pt-BR").
bool validLanguageTag(const std::string& tag);
// The running program's own path (empty when the system cannot tell).
std::filesystem::path runningProgram();

const char* usageText();

}  // namespace pintalo
