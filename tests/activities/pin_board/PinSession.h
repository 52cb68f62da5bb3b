#pragma once
// A headless run of the real shell with the shipped assets, for playing one pin-board activity
// `A` (Stick Art, String Art) as a child would. A test may swap the shipped model file for a
// small one of its own, give a progress file to start from, and start with the tutorial seen
// or not.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/pin_board/PinBoard.h"
#include "frame/FrameSettings.h"
#include "frame/StageItems.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/script/OutputLines.h"
#include "platform/store/KeyValueStore.h"
#include "shell/ActivityRegistry.h"
#include "shell/MainDoc.h"
#include "support/FrameTempDir.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

struct PinSessionOptions {
    int width = 540;
    int height = 960;
    uint64_t seed = 11;
    std::optional<std::string> modelFile;     // replaces the shipped model file
    std::optional<std::string> progressFile;  // SavedData/<Activity>_SaveState.xml at start
    bool tutorialSeen = true;                 // the tutorial flag starts cleared
};

template <class A>
class PinSession {
public:
    PinSession(PinSessionOptions options, std::string activityName, std::string modelFileName)
        : options_(std::move(options)), name_(std::move(activityName)), out_(sink_) {
        namespace fs = std::filesystem;
        fs::path assets = dir_.path() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (options_.modelFile && entry.path().filename() == modelFileName) continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (options_.modelFile) std::ofstream(assets / modelFileName) << *options_.modelFile;
        if (options_.progressFile) {
            fs::create_directories(storageDir() / "SavedData");
            std::ofstream(progressPath()) << *options_.progressFile;
        }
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
    Container* board() { return activity() ? activity()->pinBoard().board() : nullptr; }
    std::filesystem::path storageDir() const { return dir_.path() / "storage"; }
    std::filesystem::path progressPath() const { return storageDir() / "SavedData" / (name_ + "_SaveState.xml"); }
    std::string progressText() const {
        std::ifstream in(progressPath());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void pass(double ms) { backend_->pass(ms); }
    void restart() {
        backend_->restart();
        waitForMenu();
    }

    // The tile tap, the package load and what the activity does before its chooser shows.
    void enter() {
        doc().host().loadAndCall(name_);
        for (int i = 0; i < 20 && !activity(); ++i) backend_->frame();
        pass(200);
    }
    // A tap on the model's button (the chooser's tap, wherever the sheet has scrolled), then
    // time for its files.
    void openModel(const std::string& level) {
        frame().tapModel(level);
        backend_->frame();
        pass(200);
    }

    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    static bool shown(const DisplayObject* o) { return shownOnStage(o); }
    bool tap(DisplayObject* o) {
        if (!o) return false;
        Point p = stageCentreOf(*o);
        backend_->press(0, p);
        backend_->release(0, p);
        backend_->frame();
        return true;
    }
    bool tap(const std::string& name) { return tap(find(name)); }

    // The pointer: down at, moved through (each point once), up at the last.
    void press(Point p) { backend_->press(0, p); }
    void move(Point p) { backend_->move(0, p); }
    void release(Point p) {
        backend_->release(0, p);
        backend_->frame();
    }
    // Press on the first point, moves in small steps through the others, then the release.
    void drag(const std::vector<Point>& points, bool lift = true) {
        press(points.front());
        backend_->frame();
        Point at = points.front();
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point from = at, to = points[i];
            for (int k = 1; k <= 8; ++k) {
                at = {from.x + (to.x - from.x) * k / 8, from.y + (to.y - from.y) * k / 8};
                move(at);
            }
        }
        if (lift) release(at);
    }

    // The segments laid on the board.
    int segments() {
        int n = 0;
        if (Container* b = board())
            for (const auto& c : b->children()) n += c->name() == "segment";
        return n;
    }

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

    PinSessionOptions options_;
    std::string name_;
    FrameTempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
