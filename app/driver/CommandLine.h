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
    // Where finished pictures go (--pictures), or none at all (--no-pictures).
    std::optional<std::filesystem::path> pictures;
    bool noPictures = false;
    bool help = false;
    bool version = false;
};

// One option of the command line: its name, the value it takes ("" for none) and one line
// of help.
struct OptionInfo {
    const char* name;
    const char* value;
    const char* help;
};

// Every option, in the order the help lists them.
const std::vector<OptionInfo>& optionTable();

struct ParsedCommandLine {
    std::optional<ProgramOptions> options;
    std::string error;  // why the command line was refused, when options is empty
};

// Parses the arguments after the program name. Defaults: a window sized from the screen (a
// headless stage of 540x960), storage under
// $XDG_DATA_HOME/pintalo (else ~/.local/share/pintalo), the shipped assets, a seed from the
// clock, the real machine's platform, architecture and language, no adverts, a window.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// The default storage directory for the given environment values (null when unset).
std::string defaultStorageDir(const char* xdgDataHome, const char* home);

// The user's pictures folder's Pintalo/: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
// user-dirs.dirs in the configuration folder ($XDG_CONFIG_HOME, else ~/.config), else
// ~/Pictures. Arguments are the environment's values (null when unset).
std::filesystem::path defaultPicturesDir(const char* xdgPicturesDir, const char* xdgConfigHome, const char* home);

// A language code for --lang: letters first, then letters, digits and - _ . @ ("pt-BR").
bool validLanguageTag(const std::string& tag);

// One line per option, from the option table.
std::string usageText();
// "pintalo VERSION" and a line feed, from the build's one version.
std::string versionText();

}  // namespace pintalo
