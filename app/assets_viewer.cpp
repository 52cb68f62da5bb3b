// pintalo-assets: renders an asset package's root clip, or one of its symbols, at a view into
// a PNG, fitted and centred in the image. For artists checking their packages, and for tests.
//
//   pintalo-assets PACKAGE.svg [--symbol NAME] [--view N] [--size WxH] --png OUT.png

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/PackageReader.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextEngine.h"

namespace {

// An empty symbol means the root clip. The package and the PNG have no default, and parse refuses
// a command line that lacks either.
struct Options {
    std::string package;
    std::string symbol;
    int view = 1;
    int width = 540;
    int height = 960;
    std::string png;
};

constexpr const char* kUsage = "usage: pintalo-assets PACKAGE.svg [--symbol NAME] [--view N] [--size WxH] --png OUT.png\n";

// Accepts digits only, so a sign or a fraction is refused. The limit of six digits keeps the value
// at 999999 or below, which std::stoi can hold without throwing.
bool parseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
}

// Splits at the first x: "540x960" gives 540 and 960, while "5x4x3" fails because "4x3" is not all
// digits.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// Reads the command line; prints why and returns false when it is not usable.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option or a package.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--symbol") {
            if (!value(o.symbol)) return false;
        } else if (a == "--view") {
            if (!value(v) || !parseInt(v, o.view) || o.view < 1) {
                std::fprintf(stderr, "--view needs a view number from 1\n");
                return false;
            }
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height)) {
                std::fprintf(stderr, "--size needs WIDTHxHEIGHT, each from 1 to 8192\n");
                return false;
            }
        } else if (a == "--png") {
            if (!value(o.png)) return false;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        } else if (o.package.empty()) {
            o.package = a;
        } else {
            std::fprintf(stderr, "one package at a time\n");
            return false;
        }
    }
    return !o.package.empty() && !o.png.empty();
}

// Fonts beside the package when it has them (an assets folder), else the shipped ones.
void startText(const std::string& packagePath) {
    // For a bare file name the parent path is empty, so this means the fonts folder in the working
    // directory.
    auto fonts = std::filesystem::path(packagePath).parent_path() / "fonts";
    // With an error code passed in, a folder that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(fonts, ec))
        pintalo::TextEngine::start(fonts.string());
    else
        pintalo::TextEngine::ensureStarted();
}

}  // namespace

// Returns 2 for an unusable command line, 1 when the package, the symbol or the output file fails,
// and 0 otherwise. A view past the last one and a clip that draws nothing only cause a message,
// and an image is still written.
int main(int argc, char** argv) {
    using namespace pintalo;
    Options opt;
    if (!parse(argc, argv, opt)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    startText(opt.package);
    auto package = readPackageFile(opt.package);
    if (!package) {
        std::fprintf(stderr, "cannot read package %s\n", opt.package.c_str());
        return 1;
    }

    std::unique_ptr<Clip> clip;
    if (opt.symbol.empty()) {
        clip = package->createRoot();
    } else if (auto symbol = package->symbol(opt.symbol)) {
        auto made = instantiate(symbol);
        clip.reset(static_cast<Clip*>(made.release()));  // every symbol becomes a clip
    } else {
        std::fprintf(stderr, "no symbol %s in %s; it has:", opt.symbol.c_str(), package->name().c_str());
        for (const auto& [name, _] : package->symbols()) std::fprintf(stderr, " %s", name.c_str());
        std::fputs("\n", stderr);
        return 1;
    }
    if (opt.view > clip->numViews()) {
        std::fprintf(stderr, "%s has %d views; showing the last\n", clip->name().c_str(), clip->numViews());
        opt.view = clip->numViews();
    }
    clip->gotoAndStop(opt.view);

    // The root is framed by its document's drawing area; a symbol by what it draws.
    Rect frame = opt.symbol.empty() && !package->viewBox().isEmpty() ? package->viewBox() : clip->getBounds(clip.get());
    // The scale below divides by the frame's width and height, so an empty frame is replaced by
    // one of 1 by 1.
    if (frame.isEmpty()) {
        std::fprintf(stderr, "%s draws nothing at view %d\n", clip->name().c_str(), opt.view);
        frame = {0, 0, 1, 1};
    }
    // A symbol is drawn at 92 percent of the fitting size, which leaves a rim around it; the root
    // gets none.
    double margin = opt.symbol.empty() ? 1.0 : 0.92;
    // The smaller ratio lets the whole frame fit. A symbol of 100 by 100 in a 540 by 960 image
    // gets min(5.4, 9.6) * 0.92 = 4.968.
    double scale = std::min(opt.width / frame.width, opt.height / frame.height) * margin;

    Stage stage(opt.width, opt.height);
    // The stage owns the clip from here on and `clip` is empty, so the code below uses the
    // returned reference.
    Clip& shown = static_cast<Clip&>(stage.addChild(std::move(clip)));
    shown.setScale(scale);
    // Puts the frame's centre on the image's centre, counting the frame's own offset. With frame.x
    // 10, width 100 and scale 4.968, x becomes 270 - 60 * 4.968 = -28.08.
    shown.setPosition(opt.width / 2.0 - (frame.x + frame.width / 2) * scale,
                      opt.height / 2.0 - (frame.y + frame.height / 2) * scale);

    Renderer renderer;
    renderer.render(stage);
    if (!renderer.writePng(opt.png)) {
        std::fprintf(stderr, "cannot write %s\n", opt.png.c_str());
        return 1;
    }
    return 0;
}
