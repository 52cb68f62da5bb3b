#pragma once
// A headless run of the real shell with the built-in activities and the shipped assets, for
// driving one tracing activity `A` (Doodle Art, Circuit Board Art) as a child would. A test
// may swap the shipped figure file for a small one of its own and start with the tutorial
// already seen or not.
//
// The session is given the activity's name and figure file; `A` shows its frame, tracer and
// board (`frame()`, `tracer()`, `grid()`).

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/figure_tracing/FigureTracer.h"
#include "frame/FrameSettings.h"
#include "frame/StageItems.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/script/OutputLines.h"
#include "platform/store/KeyValueStore.h"
#include "shell/ActivityRegistry.h"
#include "shell/MainDoc.h"
#include "support/FrameTempDir.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

struct TracingSessionOptions {
    int width = 540;
    int height = 960;
    uint64_t seed = 11;
    std::optional<std::string> figureFile;  // replaces the shipped figure file
    bool tutorialSeen = true;               // the tutorial flag starts cleared
};

template <class A>
class TracingSession {
public:
    TracingSession(TracingSessionOptions options, std::string activityName, std::string figureFile)
        : options_(std::move(options)), name_(std::move(activityName)), figureFile_(std::move(figureFile)), out_(sink_) {
        namespace fs = std::filesystem;
        fs::path assets = dir_.path() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (options_.figureFile && entry.path().filename() == figureFile_) continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (options_.figureFile) std::ofstream(assets / figureFile_) << *options_.figureFile;

        PlatformOptions o;
        o.width = options_.width;
        o.height = options_.height;
        o.storageDir = storageDir();
        o.assetsDir = assets;
        o.seed = options_.seed;
        o.headless = true;
        o.platform = "desktop";
        bool seen = options_.tutorialSeen;
        AppFactory factory = [seen, name = name_](Platform& platform) -> std::unique_ptr<App> {
            const FrameSettings settings = ActivityRegistry::settingsOf(name);
            if (seen) platform.stores().open(settings.storeName).set(settings.tutorialKey, false);
            return std::make_unique<MainDoc>(platform, ActivityRegistry::builtIn());
        };
        backend_ = std::make_unique<HeadlessBackend>(o, factory, out_);
        waitForMenu();
    }

    HeadlessBackend& backend() { return *backend_; }
    Platform& platform() { return backend_->platform(); }
    MainDoc& doc() { return *dynamic_cast<MainDoc*>(backend_->session().app()); }
    A* activity() { return dynamic_cast<A*>(doc().host().running()); }
    ActivityFrame& frame() { return activity()->frame(); }
    FigureTracer* tracer() { return activity() ? activity()->tracer() : nullptr; }
    Container* grid() { return activity() ? activity()->grid() : nullptr; }
    Clip* clip() { return frame()._mainMc(); }
    std::filesystem::path storageDir() const { return dir_.path() / "storage"; }
    void pass(double ms) { backend_->pass(ms); }
    void restart() {
        backend_->restart();
        waitForMenu();
    }

    // The tile tap and the package load, then `settleMs` for what the activity does before
    // its chooser shows.
    void enter(double settleMs) {
        doc().host().loadAndCall(name_);
        for (int i = 0; i < 20 && !activity(); ++i) backend_->frame();
        pass(settleMs);
    }
    void goHome() {
        doc().host().goHome();
        pass(50);
    }

    static bool shown(const DisplayObject* o) { return shownOnStage(o); }
    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    // Press and release at the object's centre, then a frame.
    bool tap(DisplayObject* o) {
        if (!o) return false;
        Point p = stageCentreOf(*o);
        backend_->press(0, p);
        backend_->release(0, p);
        backend_->frame();
        return true;
    }
    bool tap(const std::string& name) { return tap(find(name)); }

    // Opens a model from the chooser and waits for its figure file.
    void openModel(const std::string& level) {
        Container* sheet = frame().chooserSheet();
        tap(sheet ? sheet->getChildByName(level) : nullptr);
        pass(100);
    }

    // Screen point of a board point.
    Point onScreen(Point board) { return grid()->localToGlobal(board); }
    // One finger stroke through board points: press on the first, small moves along each
    // leg, a little past the last point, then (unless told) the release.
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

    // Output lines of a kind written from `mark` on.
    std::size_t mark() const { return out_.lines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::string& kind) const {
        std::vector<std::string> out;
        const auto& all = out_.lines();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].rfind(kind + "\t", 0) == 0) out.push_back(all[i]);
        return out;
    }
    std::vector<std::string> analyticsSince(std::size_t mark) const { return linesSince(mark, "analytics"); }

private:
    void waitForMenu() {
        for (int i = 0; i < 600 && doc().shellView() != MainDoc::MenuScreen; ++i) backend_->frame();
    }

    TracingSessionOptions options_;
    std::string name_;
    std::string figureFile_;
    FrameTempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
