#include "app/driver/CommandLine.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>

namespace pintalo {
namespace {

constexpr int kMaxSide = 16384;

bool parseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long a, b;
    if (!parseInt(text.substr(0, x), a) || !parseInt(text.substr(x + 1), b)) return false;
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
    if (home && home[0]) return std::string(home) + "/.local/share/pintalo";
    return ".local/share/pintalo";
}

std::filesystem::path defaultAssetsDir(const std::filesystem::path& program, const std::filesystem::path& buildTree) {
    namespace fs = std::filesystem;
    if (!program.empty()) {
        fs::path installed = program.parent_path().parent_path() / "share" / "pintalo";
        std::error_code ec;
        if (fs::is_regular_file(installed / "Shell.svg", ec)) return installed;
    }
    return buildTree;
}

std::filesystem::path defaultLocaleDir(const std::filesystem::path& program, const std::filesystem::path& buildTree) {
    namespace fs = std::filesystem;
    if (!program.empty()) {
        const fs::path share = program.parent_path().parent_path() / "share";
        std::error_code ec;
        if (fs::is_regular_file(share / "pintalo" / "Shell.svg", ec)) return share / "locale";
    }
    return buildTree;
}

bool validLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 32 || !std::isalpha(static_cast<unsigned char>(tag[0]))) return false;
    for (char c : tag)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != '@') return false;
    return true;
}

std::filesystem::path runningProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

const char* usageText() {
    return "usage: pintalo [--size WxH] [--storage DIR] [--assets DIR] [--ads none|demo|script]\n"
           "               [--platform desktop|android|ios] [--arch NAME] [--seed N]\n"
           "               [--headless] [--script FILE|-] [--log FILE|-] [--lang CODE]\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ProgramOptions o;
    PlatformOptions& p = o.platform;
    p.assetsDir = defaultAssetsDir(runningProgram(), PINTALO_ASSETS_DIR);
    p.localeDir = defaultLocaleDir(runningProgram(), PINTALO_LOCALE_DIR);
    p.storageDir = defaultStorageDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    p.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Both "--name value" and "--name=value".
        std::string name = a, value;
        bool inlineValue = false;
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--headless") {
            p.headless = true;
        } else if (name == "--size" || name == "--storage" || name == "--assets" || name == "--ads" ||
                   name == "--platform" || name == "--arch" || name == "--seed" || name == "--script" ||
                   name == "--log" || name == "--lang") {
            if (!needValue()) return refuse(name + " needs a value");
            if (name == "--size") {
                if (!parseSize(value, p.width, p.height))
                    return refuse("--size wants WxH with sides from 1 to 16384, not \"" + value + "\"");
            } else if (name == "--storage") {
                if (value.empty()) return refuse("--storage needs a directory");
                p.storageDir = value;
            } else if (name == "--assets") {
                if (value.empty()) return refuse("--assets needs a directory");
                p.assetsDir = value;
            } else if (name == "--ads") {
                if (value == "none") p.ads = AdsKind::None;
                else if (value == "demo") p.ads = AdsKind::Demo;
                else if (value == "script") p.ads = AdsKind::Script;
                else return refuse("--ads wants none, demo or script, not \"" + value + "\"");
            } else if (name == "--platform") {
                if (value != "desktop" && value != "android" && value != "ios")
                    return refuse("--platform wants desktop, android or ios, not \"" + value + "\"");
                p.platform = value;
            } else if (name == "--arch") {
                if (value.empty()) return refuse("--arch needs a name");
                p.arch = value;
            } else if (name == "--seed") {
                long long s;
                if (!parseInt(value, s) || s < 0) return refuse("--seed wants a whole number, not \"" + value + "\"");
                p.seed = static_cast<uint64_t>(s);
            } else if (name == "--lang") {
                if (!validLanguageTag(value))
                    return refuse("--lang wants a language code such as es or pt-BR, not \"" + value + "\"");
                p.language = value;
            } else if (name == "--log") {
                if (value.empty()) return refuse("--log needs a file or -");
                o.log = value;
            } else {
                if (value.empty()) return refuse("--script needs a file or -");
                o.script = value;
            }
        } else {
            return refuse("unknown option \"" + a + "\"");
        }
    }
    if (p.headless && !o.script && !o.help) return refuse("--headless needs --script");
    return {std::move(o), {}};
}

}  // namespace pintalo
