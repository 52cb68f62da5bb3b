/*
 * Turns the argument list into ProgramOptions, or into a one-line reason for refusing it. Defaults
 * are filled in first; each argument is then looked up in the option table, which tells whether it
 * takes a value, and the action of the same name checks and stores that value. An action answers
 * with an empty string when it succeeds, and the first refusal ends the parse. Rules that involve
 * two options wait until all arguments are read, so the order of the options does not matter to
 * them. The help text is laid out from the same table.
 */
#include "app/driver/CommandLine.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <algorithm>

#include "platform/files/ProgramPlace.h"

namespace pintalo {
namespace {

constexpr int kMaxSide = 16384;

// The whole text must be one decimal integer that fits: "12" passes, while "12px", "+5", " 5" and
// a number too large for long long fail. `out` may already hold a value when the result is false,
// as with the 12 of "12px", so it counts only after a true result.
bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number. On failure w and h keep their old values.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a, b;
    if (!parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b)) return false;
    // Checked while the sides are still long long, so the casts below cannot lose digits.
    if (a < 1 || b < 1 || a > kMaxSide || b > kMaxSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

ParsedCommandLine refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string defaultStorageDir(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/pintalo";
    // An empty HOME counts as unset; without either variable the result is relative to the working
    // directory.
    if (home && home[0]) return std::string(home) + "/.local/share/pintalo";
    return ".local/share/pintalo";
}

std::filesystem::path defaultPicturesDir(const char* xdgPicturesDir, const char* xdgConfigHome, const char* home) {
    namespace fs = std::filesystem;
    // A null or empty HOME both become an empty string here, so the code below needs one test for
    // the two cases.
    const std::string homeDir = home && home[0] ? home : "";
    fs::path pictures;
    if (xdgPicturesDir && xdgPicturesDir[0] == '/') pictures = xdgPicturesDir;
    if (pictures.empty()) {
        // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
        fs::path config = xdgConfigHome && xdgConfigHome[0] == '/' ? fs::path(xdgConfigHome) : fs::path(homeDir) / ".config";
        // If the file is missing the stream fails, the loop runs zero times and `pictures` stays
        // empty for the fallback below.
        std::ifstream dirs(config / "user-dirs.dirs");
        for (std::string line; std::getline(dirs, line);) {
            const std::string key = "XDG_PICTURES_DIR=\"";
            // The key ends in the opening quote, so the line must be at least one character longer
            // for its last quote to be the closing one. Without that test a line that is just the
            // key would make the length in the next substr wrap below zero.
            if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
            std::string value = line.substr(key.size(), line.size() - key.size() - 1);
            // The 5 is the length of "$HOME": with HOME at /home/u, "$HOME/Pictures" becomes
            // /home/u/Pictures.
            if (value.rfind("$HOME", 0) == 0) value = homeDir + value.substr(5);
            // A relative value is passed over, and when several lines qualify the last one wins.
            if (!value.empty() && value[0] == '/') pictures = value;
        }
    }
    if (pictures.empty()) pictures = fs::path(homeDir.empty() ? "." : homeDir) / "Pictures";
    return pictures / "Pintalo";
}

bool validLanguageTag(const std::string& tag) {
    // The cast matters for bytes above 127: where char is signed they would reach isalpha as
    // negative numbers, which is undefined behaviour.
    if (tag.empty() || tag.size() > 32 || !std::isalpha(static_cast<unsigned char>(tag[0]))) return false;
    for (char c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != '@') return false;
    return true;
}

namespace {

// What an option does with its value (empty for an option without one), or why it refuses it.
using OptionAction = std::function<std::string(ProgramOptions&, const std::string&)>;

// The empty result means success. An empty value, as `--storage=` gives, is refused and leaves
// `to` as it was.
std::string setDirectory(std::filesystem::path& to, const std::string& value, const char* option) {
    if (value.empty()) return std::string(option) + " needs a directory";
    to = value;
    return {};
}

}  // namespace

// Every option of the program, in the order --help lists them: the one list that the parser,
// the help text (and a manual page made from it) read.
const std::vector<OptionInfo>& optionTable() {
    // Each name here also needs an entry in the actions of parseCommandLine, which are fetched
    // with at() and so throw for a missing one. A non-empty second field is what makes an option
    // take a value.
    static const std::vector<OptionInfo> table = {
        {"--size", "WxH", "screen size in pixels, of the window or the headless stage (540x960)"},
        {"--storage", "DIR", "the app's storage directory ($XDG_DATA_HOME/pintalo)"},
        {"--assets", "DIR", "the folder that holds the app's assets (the ones beside the program)"},
        {"--ads", "none|demo|script", "advertising kit: none, house adverts, or driven by the script (none)"},
        {"--platform", "desktop|android|ios", "what the device queries answer (the real machine)"},
        {"--arch", "NAME", "the processor the device queries report (the real one)"},
        {"--seed", "N", "seed of every random choice (from the clock)"},
        {"--headless", "", "no window, no sound device, a virtual clock; needs --script"},
        {"--script", "FILE|-", "run a driver script (- for standard input)"},
        {"--log", "FILE|-", "where the whole debug log goes (pintalo.log in the storage directory)"},
        {"--lang", "CODE", "the language for this run, such as es or pt-BR (the desktop's)"},
        {"--fullscreen", "", "start full screen (F11 and Alt+Enter toggle it)"},
        {"--kiosk", "", "full screen; quitting asks the grown-ups' gate first"},
        {"--pictures", "DIR", "save the finished pictures in DIR (the pictures folder's Pintalo/)"},
        {"--no-pictures", "", "save no finished pictures"},
        {"--version", "", "print the version and exit"},
        {"--help", "", "print this list and exit"},
    };
    return table;
}

std::string usageText() {
    std::string text = "usage: pintalo [OPTION]...\n";
    // The first pass finds the widest name and value, the second pads to it plus two spaces. The
    // widest is "--platform desktop|android|ios" with 30 characters, so "--help" with 6 is
    // followed by 26 spaces.
    std::size_t width = 0;
    for (const OptionInfo& o : optionTable())
        width = std::max(width, std::string(o.name).size() + (o.value[0] ? std::string(o.value).size() + 1 : 0));
    for (const OptionInfo& o : optionTable()) {
        std::string left = std::string(o.name) + (o.value[0] ? std::string(" ") + o.value : "");
        text += "  " + left + std::string(width - left.size() + 2, ' ') + o.help + "\n";
    }
    return text;
}

std::string versionText() { return std::string("pintalo ") + PINTALO_VERSION + "\n"; }

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    // The actions receive the options as a parameter instead of capturing this local, because
    // their map is static and outlives the call.
    ProgramOptions o;
    PlatformOptions& p = o.platform;
    p.assetsDir = shippedAssetsDir();
    p.localeDir = shippedLocaleDir();
    p.storageDir = defaultStorageDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    p.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    p.sizeFromScreen = true;  // until --size names one

    // What each option of the table does, by name.
    static const std::map<std::string, OptionAction> actions = {
        {"--size", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (!parseSize(v, o.platform.width, o.platform.height))
                 return "--size wants WxH with sides from 1 to 16384, not \"" + v + "\"";
             o.platform.sizeFromScreen = false;
             return {};
         }},
        {"--storage", [](ProgramOptions& o, const std::string& v) { return setDirectory(o.platform.storageDir, v, "--storage"); }},
        {"--assets", [](ProgramOptions& o, const std::string& v) { return setDirectory(o.platform.assetsDir, v, "--assets"); }},
        {"--ads", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v == "none") o.platform.ads = AdsKind::None;
             else if (v == "demo") o.platform.ads = AdsKind::Demo;
             else if (v == "script") o.platform.ads = AdsKind::Script;
             else return "--ads wants none, demo or script, not \"" + v + "\"";
             return {};
         }},
        {"--platform", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v != "desktop" && v != "android" && v != "ios")
                 return "--platform wants desktop, android or ios, not \"" + v + "\"";
             o.platform.platform = v;
             return {};
         }},
        {"--arch", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--arch needs a name";
             o.platform.arch = v;
             return {};
         }},
        {"--seed", [](ProgramOptions& o, const std::string& v) -> std::string {
             // Read as a signed number, so the largest seed that can be given is the largest long
             // long, and a negative one is refused before the cast could wrap it.
             long long s;
             if (!parseInt(v, s) || s < 0) return "--seed wants a whole number, not \"" + v + "\"";
             o.platform.seed = static_cast<uint64_t>(s);
             return {};
         }},
        {"--headless", [](ProgramOptions& o, const std::string&) { o.platform.headless = true; return std::string(); }},
        {"--script", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--script needs a file or -";
             o.script = v;
             return {};
         }},
        {"--log", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--log needs a file or -";
             o.log = v;
             return {};
         }},
        {"--lang", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (!validLanguageTag(v)) return "--lang wants a language code such as es or pt-BR, not \"" + v + "\"";
             o.platform.language = v;
             return {};
         }},
        {"--fullscreen", [](ProgramOptions& o, const std::string&) { o.platform.fullscreen = true; return std::string(); }},
        {"--kiosk", [](ProgramOptions& o, const std::string&) {
             o.platform.kiosk = true;
             o.platform.fullscreen = true;
             return std::string();
         }},
        {"--pictures", [](ProgramOptions& o, const std::string& v) -> std::string {
             if (v.empty()) return "--pictures needs a directory";
             o.pictures = v;
             return {};
         }},
        {"--no-pictures", [](ProgramOptions& o, const std::string&) { o.noPictures = true; return std::string(); }},
        {"--version", [](ProgramOptions& o, const std::string&) { o.version = true; return std::string(); }},
        {"--help", [](ProgramOptions& o, const std::string&) { o.help = true; return std::string(); }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both "--name value" and "--name=value".
        std::string name = a == "-h" ? "--help" : a, value;
        bool inlineValue = false;
        // Only the first equals sign splits, so a value may contain more of them: "--log=a=b"
        // gives the value "a=b". An argument without the two leading dashes is not split.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto option = std::find_if(optionTable().begin(), optionTable().end(),
                                   [&](const OptionInfo& info) { return name == info.name; });
        if (option == optionTable().end()) return refuse("unknown option \"" + a + "\"");
        const bool takesValue = option->value[0] != 0;
        if (takesValue && !inlineValue) {
            // The next argument is taken as the value whatever it looks like, which lets `--script
            // -` pass a lone dash. Advancing i here keeps the loop from reading the value as an
            // option.
            if (i + 1 >= args.size()) return refuse(name + " needs a value");
            value = args[++i];
        } else if (!takesValue && inlineValue) {
            return refuse(name + " takes no value");
        }
        // A repeated option runs its action again, so the later value replaces the earlier one.
        if (std::string why = actions.at(name)(o, value); !why.empty()) return refuse(why);
    }
    if (o.noPictures && o.pictures) return refuse("--pictures and --no-pictures cannot both be given");
    // --help and --version excuse the missing script, since they can be given alone with
    // --headless.
    if (p.headless && !o.script && !o.help && !o.version) return refuse("--headless needs --script");
    // `p` refers into `o`, so it must not be used once `o` has been moved from.
    return {std::move(o), {}};
}

}  // namespace pintalo
