#pragma once
// A headless run of the real shell with the real Kolam Art and its shipped package, on a
// storage directory of its own. A test may give its own model file (or none) and a progress
// file to start from; everything else is the shipped assets.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "activities/kolam_art/KolamArt.h"
#include "platform/display/Stage.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

class KolamSession : public HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;
    static constexpr const char* kProgressPath = "SavedData/KolamArt_SaveState.xml";
    enum class ModelFile { Shipped, Given, Missing };

    explicit KolamSession(ModelFile which = ModelFile::Shipped, const std::string& text = {},
                          std::optional<std::string> progress = std::nullopt) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (which != ModelFile::Shipped && entry.path().filename() == "KolamArt.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (which == ModelFile::Given) std::ofstream(assets / "KolamArt.xml") << text;
        if (progress) writeProgress(*progress);
        start(headlessOptions(kWidth, kHeight, 5, assets),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }

    KolamArt* activity() { return dynamic_cast<KolamArt*>(doc().host().running()); }
    KolamTracer& tracer() { return *activity()->tracer(); }
    const KolamWalk& walk() { return tracer().walk(); }

    void enter() {
        doc().host().loadAndCall("KolamArt");
        for (int i = 0; i < 30 && !find("container"); ++i) backend().frame();
    }
    // Opens a model by its chooser button's tap handler (the chooser is shuffled) and waits
    // for both files to be read.
    void open(const std::string& level) {
        activity()->frame().tapModel(level);
        settle();
    }
    void settle() {
        for (int i = 0; i < 10; ++i) backend().frame();
    }
    void back() {
        activity()->frame().bt_back();
        pass(1100);
    }

    // A lattice dot's centre on the screen.
    Point dot(int r, int c) {
        const KolamLattice& l = *activity()->lattice();
        return l.grid()->localToGlobal(l.centreOf({r, c}));
    }
    bool pulsing(int r, int c) { return tracer().marks().pulsing({r, c}); }
    unsigned tintOf(int r, int c) {
        const Clip* d = activity()->lattice()->dot({r, c});
        return d && d->tint() ? d->tint()->rgb() : 0xFFFFFFFFu;
    }
    int strokes() { return tracer().lines().strokeCount(); }

    void press(Point p) { backend().press(0, p); }
    void move(Point p) { backend().move(0, p); }
    void release(Point p) {
        backend().release(0, p);
        backend().frame();
    }
    // A drag through the points, with moves every few pixels on the way.
    void drag(std::initializer_list<Point> points, bool lift = true) {
        auto it = points.begin();
        Point at = *it;
        press(at);
        for (++it; it != points.end(); ++it) {
            const Point to = *it;
            for (int i = 1; i <= 8; ++i) move({at.x + (to.x - at.x) * i / 8, at.y + (to.y - at.y) * i / 8});
            at = to;
        }
        if (lift) release(at);
    }

    std::filesystem::path progressFile() const { return storageDir() / kProgressPath; }
    void writeProgress(const std::string& text) const {
        std::filesystem::create_directories(progressFile().parent_path());
        std::ofstream(progressFile()) << text;
    }
    std::string progressText() const {
        std::ifstream in(progressFile());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // A tap at the centre of the shown object of that name.
    void tapNamed(const std::string& name) {
        DisplayObject* o = find(name);
        if (!o) return;
        const Rect b = o->getBounds(nullptr);
        const Point at = b.centre();
        backend().press(0, at);
        backend().release(0, at);
        backend().frame();
    }

    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shownOnStage(o);
    }
};

// The `completed` list of a progress file with the given values first and zeros after.
inline std::string progressWith(std::initializer_list<std::string> first, int models = 20) {
    std::string list;
    int n = 0;
    for (const auto& v : first) list += (n++ ? "," : "") + v;
    for (; n < models; ++n) list += (n ? ",0" : "0");
    return "<dots>\n  <completed>" + list + "</completed>\n</dots>";
}

}  // namespace pintalo::testing
