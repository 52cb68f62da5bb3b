#pragma once
// A headless run of the real shell with the built-in activities and the shipped assets, for
// driving Doodle Art as a child would. A test may swap the shipped figure file for a small
// one of its own and start with the tutorial already seen.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/doodle_art/DoodleArt.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/OutputLines.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/store/KeyValueStore.h"
#include "shell/ActivityRegistry.h"
#include "shell/MainDoc.h"

namespace pintalo::testing {

class DoodleTempDir {
public:
    DoodleTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-doodle-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~DoodleTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct DoodleSessionOptions {
    std::optional<std::string> figureFile;  // replaces the shipped DoodleArt.xml
    bool tutorialSeen = true;               // the tutorial flag starts cleared
};

class DoodleSession {
public:
    explicit DoodleSession(DoodleSessionOptions options = {}) : options_(std::move(options)), out_(sink_) {
        namespace fs = std::filesystem;
        fs::path assets = dir_.path() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (options_.figureFile && entry.path().filename() == DoodleArt::FigureFileName) continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (options_.figureFile) std::ofstream(assets / DoodleArt::FigureFileName) << *options_.figureFile;

        PlatformOptions o;
        o.width = 540;
        o.height = 960;
        o.storageDir = dir_.path() / "storage";
        o.assetsDir = assets;
        o.seed = 5;
        o.headless = true;
        o.platform = "desktop";
        bool seen = options_.tutorialSeen;
        AppFactory factory = [seen](Platform& platform) -> std::unique_ptr<App> {
            if (seen) platform.stores().open("IsometricSound").set("doodleArtTut", false);
            return std::make_unique<MainDoc>(platform, ActivityRegistry::builtIn());
        };
        backend_ = std::make_unique<HeadlessBackend>(o, factory, out_);
        waitForMenu();
    }

    HeadlessBackend& backend() { return *backend_; }
    Platform& platform() { return backend_->platform(); }
    MainDoc& doc() { return *dynamic_cast<MainDoc*>(backend_->session().app()); }
    DoodleArt* activity() { return dynamic_cast<DoodleArt*>(doc().host().running()); }
    ActivityFrame& frame() { return activity()->activityFrame(); }
    FigureTracer* tracer() { return activity() ? activity()->tracer() : nullptr; }
    Container* grid() { return activity() ? activity()->grid() : nullptr; }
    Clip* clip() { return frame()._mainMc.get(); }
    void pass(double ms) { backend_->pass(ms); }
    void restart() {
        backend_->restart();
        waitForMenu();
    }

    std::string progressText() const {
        std::ifstream in(dir_.path() / "storage" / "SavedData" / "DoodleArt_SaveState.xml");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    void enter() {
        doc().host().loadAndCall(DoodleArt::Name);
        for (int i = 0; i < 20 && !activity(); ++i) backend_->frame();
        pass(100);  // the marks are read before the chooser shows
    }

    static bool shown(const DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->visible() || o->alpha() <= 0) return false;
        return true;
    }
    DisplayObject* find(const std::string& name) {
        std::vector<DisplayObject*> all;
        collect(platform().stage(), name, all);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (shown(*it)) return *it;
        return all.empty() ? nullptr : all.back();
    }
    bool tap(DisplayObject* o) {
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        Point p{b.x + b.width / 2, b.y + b.height / 2};
        backend_->press(0, p);
        backend_->release(0, p);
        backend_->frame();
        return true;
    }
    bool tap(const std::string& name) { return tap(find(name)); }

    void openModel(const std::string& level) {
        Container* sheet = frame().chooserSheet();
        tap(sheet ? sheet->getChildByName(level) : nullptr);
        pass(100);
    }

    Point onScreen(Point board) { return grid()->localToGlobal(board); }
    // One finger stroke through board points: small moves along each leg, a little past the
    // last point, then (unless told) the release.
    void stroke(const std::vector<Point>& points, bool lift = true) {
        Point at = onScreen(points.front());
        backend_->press(0, at);
        backend_->frame();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Point a = points[i], b = points[i + 1];
            for (int k = 1; k <= 24; ++k) {
                double t = k / 20.0;  // runs to 1.2 on the last leg: past its end, within reach
                at = onScreen({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
                if (k <= 20 || i + 2 == points.size()) backend_->move(0, at);
            }
        }
        if (lift) backend_->release(0, at);
        backend_->frame();
    }

    std::size_t mark() const { return out_.lines().size(); }
    std::vector<std::string> analyticsSince(std::size_t mark) const {
        std::vector<std::string> out;
        const auto& all = out_.lines();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].rfind("analytics\t", 0) == 0) out.push_back(all[i]);
        return out;
    }

private:
    void waitForMenu() {
        for (int i = 0; i < 600 && doc().shellView() != MainDoc::MenuScreen; ++i) backend_->frame();
    }
    static void collect(const DisplayObject& o, const std::string& name, std::vector<DisplayObject*>& out) {
        if (o.name() == name) out.push_back(const_cast<DisplayObject*>(&o));
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) collect(*child, name, out);
    }

    DoodleSessionOptions options_;
    DoodleTempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
