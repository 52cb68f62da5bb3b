#pragma once
// A headless run of the real shell (MainDoc) whose registry holds FrameTestActivity under
// real activity names, each with a small drawn package made for the test: a title strip, a
// background, a chooser sheet of model buttons (each with `thumb` and `rewardBtn`, view 1
// the completed look and view 2 the other), and an overlay with Back, Replay and Next.
// The shell's own packages, the loading screen and the sounds are the shipped ones.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/script/OutputLines.h"
#include "platform/services/ads/ScriptAdKit.h"
#include "shell/ActivityRegistry.h"
#include "shell/MainDoc.h"
#include "shell/services/ShellServices.h"
#include "support/FrameTempDir.h"
#include "support/FrameTestActivity.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

struct TestPackage {
    std::string name;  // also the activity
    int models = 5;
    bool indexButtons = false;           // `_k` on `allScroll` instead of `level` on `buttons`
    std::set<int> translucent;           // indices of buttons drawn at half opacity
    std::string overlayBack = "backBtn";
};

// The package's SVG text.
inline std::string testPackageSvg(const TestPackage& p) {
    std::ostringstream s;
    s << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
      << R"(width="1080" height="1920" viewBox="0 0 1080 1920" data-fps="24" data-views="3">)" << "\n<defs>\n"
      << R"(<symbol id="testModelButton" overflow="visible" data-views="2">)"
      << R"(<rect x="-200" y="-220" width="400" height="440" rx="40" fill="#5ED16A" data-views="1"/>)"
      << R"(<rect x="-200" y="-220" width="400" height="440" rx="40" fill="#C9CED6" data-views="2"/>)"
      << R"(<g data-name="thumb"><rect x="-150" y="-170" width="300" height="260" rx="20" fill="#FFFFFF"/></g>)"
      << R"(<g data-name="rewardBtn"><circle cx="130" cy="150" r="50" fill="#FFD23F"/></g>)"
      << "</symbol>\n</defs>\n"
      << R"(<rect data-name="bg" x="0" y="0" width="1080" height="1920" fill="#FFF7E8"/>)" << "\n"
      << R"(<g data-name="topLogo"><rect x="-540" y="0" width="1080" height="200" fill="#4FC3F7"/></g>)" << "\n";
    // The sheet spans the package's width, as a drawn chooser does; its buttons are placed by
    // the frame.
    s << "<g data-name=\"" << (p.indexButtons ? "allScroll" : "buttons") << "\" data-views=\"1\">"
      << "<rect x=\"0\" y=\"0\" width=\"1080\" height=\"" << std::max(2400, 480 * ((p.models + 1) / 2) + 40)
      << "\" fill=\"#FDF3E1\"/>";
    for (int i = 0; i < p.models; ++i) {
        std::string name = p.indexButtons ? "_" + std::to_string(i) : "level" + std::to_string(i + 1);
        s << "<use href=\"#testModelButton\" xlink:href=\"#testModelButton\" data-name=\"" << name << "\" x=\"300\" y=\""
          << 300 + 100 * i << "\"" << (p.translucent.count(i) ? " opacity=\"0.5\"" : "") << "/>";
    }
    s << "</g>\n"
      << R"(<g data-name="grid" data-views="2"><rect x="-300" y="-300" width="600" height="600" fill="#FFFFFF"/></g>)"
      << "\n<g data-name=\"overlay\" data-views=\"2\">"
      << R"(<rect x="0" y="0" width="1080" height="1920" fill="#000000" opacity="0.4"/>)"
      << "<g data-name=\"" << p.overlayBack << R"("><circle cx="240" cy="1400" r="90" fill="#4FC3F7"/></g>)"
      << R"(<g data-name="replayBtn"><circle cx="540" cy="1400" r="90" fill="#FFD23F"/></g>)"
      << R"(<g data-name="nextBtn"><circle cx="840" cy="1400" r="90" fill="#5ED16A"/></g>)"
      << "</g>\n</svg>\n";
    return s.str();
}

inline TestPackage testPackageFor(const std::string& activity) {
    FrameSettings s = ActivityRegistry::settingsOf(activity);
    TestPackage p;
    p.name = activity;
    p.models = s.models > 0 ? s.models : 10;
    p.indexButtons = s.chooser == ChooserKind::IndexButtons;
    p.overlayBack = s.overlayBackName;
    return p;
}

struct FrameSessionOptions {
    std::vector<TestPackage> packages;  // default: DoodleArt
    bool loadingScreen = true;
    AdsKind ads = AdsKind::Script;
    int width = 540;
    int height = 960;
};

class FrameSession {
public:
    explicit FrameSession(FrameSessionOptions options = {}) : options_(std::move(options)), out_(sink_) {
        namespace fs = std::filesystem;
        if (options_.packages.empty()) options_.packages.push_back(testPackageFor("DoodleArt"));
        fs::path assets = dir_.path() / "assets";
        fs::create_directories(assets);
        fs::path shipped = PINTALO_ASSETS_DIR;
        std::vector<std::string> linked = {"Shell.svg", "Chrome.svg", "Sounds", "fonts", "manifest.xml"};
        if (options_.loadingScreen) linked.push_back("LoadingScreen.svg");
        for (const auto& name : linked)
            if (fs::exists(shipped / name)) fs::create_symlink(shipped / name, assets / name);
        for (const auto& p : options_.packages) std::ofstream(assets / (p.name + ".svg")) << testPackageSvg(p);

        PlatformOptions o;
        o.width = options_.width;
        o.height = options_.height;
        o.storageDir = dir_.path() / "storage";
        o.assetsDir = assets;
        o.seed = 11;
        o.headless = true;
        o.platform = "desktop";
        o.ads = options_.ads;
        std::vector<std::string> names;
        for (const auto& p : options_.packages) names.push_back(p.name);
        FrameTestRecord* record = &record_;
        AppFactory factory = [names, record](Platform& platform) -> std::unique_ptr<App> {
            ActivityRegistry registry;
            for (const auto& name : names)
                registry.add(name, [name, record](Platform& p) -> std::unique_ptr<Activity> {
                    return std::make_unique<FrameTestActivity>(p, ActivityRegistry::settingsOf(name), *record);
                });
            return std::make_unique<MainDoc>(platform, std::move(registry));
        };
        backend_ = std::make_unique<HeadlessBackend>(o, factory, out_);
        waitForMenu();
    }

    HeadlessBackend& backend() { return *backend_; }
    Platform& platform() { return backend_->platform(); }
    MainDoc& doc() { return *dynamic_cast<MainDoc*>(backend_->session().app()); }
    FrameTestRecord& record() { return record_; }
    FrameTestActivity* activity() { return dynamic_cast<FrameTestActivity*>(doc().host().running()); }
    ActivityFrame& frame() { return activity()->frame(); }
    double now() const { return backend_->now(); }

    void waitForMenu() {
        for (int i = 0; i < 600 && doc().shellView() != MainDoc::MenuScreen; ++i) backend_->frame();
    }
    void restart() {
        backend_->restart();
        waitForMenu();
    }
    // The tile tap, then the package load.
    void enter(const std::string& activity) {
        doc().host().loadAndCall(activity);
        for (int i = 0; i < 10 && !this->activity(); ++i) backend_->frame();
    }
    void pass(double ms) { backend_->pass(ms); }
    void frameStep() { backend_->frame(); }

    // Whether the object and all its ancestors are visible with an alpha above 0.
    static bool shown(const DisplayObject* o) { return shownOnStage(o); }
    // The topmost object of that name anywhere on the stage (a visible one when there is).
    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shown(o);
    }
    // Press and release at the centre of the object's on-screen part. False when none of it
    // is on screen.
    bool tap(DisplayObject* o) {
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        double l = std::max(0.0, b.x), t = std::max(0.0, b.y);
        double r = std::min<double>(options_.width, b.right()), btm = std::min<double>(options_.height, b.bottom());
        if (r <= l || btm <= t) return false;
        Point p{(l + r) / 2, (t + btm) / 2};
        backend_->press(0, p);
        backend_->release(0, p);
        return true;
    }
    bool tap(const std::string& name) { return tap(find(name)); }
    // A tap on a model button's own face (above its thumbnail), which every activity takes.
    bool tapButton(const std::string& name) {
        DisplayObject* o = find(name);
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        Point p{b.x + b.width / 2, b.y + 0.05 * b.height};
        if (p.y < 0 || p.y > options_.height) return false;
        backend_->press(0, p);
        backend_->release(0, p);
        return true;
    }
    bool tapInside(const std::string& parent, const std::string& child) {
        auto* p = find(parent);
        auto* c = p && p->asContainer() ? p->asContainer()->findDescendant(child) : nullptr;
        return tap(c);
    }

    // The scripted advertising kit.
    void adSays(std::vector<std::string> args) {
        if (auto* kit = dynamic_cast<ScriptAdKit*>(doc().services().adKit())) kit->command(args);
    }

    // Output lines written from `mark` on; lines of a kind only when `kind` is given.
    std::size_t mark() const { return out_.lines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::string& kind = "") const {
        std::vector<std::string> out;
        const auto& all = out_.lines();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (kind.empty() || all[i].rfind(kind + "\t", 0) == 0) out.push_back(all[i]);
        return out;
    }
    std::vector<std::string> analyticsSince(std::size_t mark) const { return linesSince(mark, "analytics"); }

private:
    FrameSessionOptions options_;
    FrameTempDir dir_;
    FrameTestRecord record_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
