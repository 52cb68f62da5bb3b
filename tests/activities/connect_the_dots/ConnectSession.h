#pragma once
// A headless run of the real shell with the real Connect the Dots and its shipped package, on
// a storage directory of its own (an Android arm device, so the back key reaches the
// activity). A test may give its own model file and a save file to start from, and start with
// the tutorial already seen or not.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/connect_the_dots/ConnectTheDots.h"
#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "platform/display/Stage.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

// A model file: `level1` ... in order, each given as its parts' dots.
struct TestModel {
    std::string name;
    std::vector<std::vector<Point>> parts;
    int background = 1;
    double offset = 0;
};

inline std::string connectModelFile(const std::vector<TestModel>& models) {
    std::ostringstream out;
    out << "<dots>\n  <!-- made by a test -->\n";
    for (std::size_t k = 0; k < models.size(); ++k) {
        const TestModel& m = models[k];
        out << "  <level" << k + 1 << " name=\"" << m.name << "\" background=\"" << m.background << "\" offset=\""
            << m.offset << "\">\n";
        for (std::size_t r = 0; r < m.parts.size(); ++r) {
            out << "    <part" << r + 1 << ">\n";
            for (const Point& p : m.parts[r]) out << "      <dot xPos=\"" << p.x << "\" yPos=\"" << p.y << "\" textPos=\"up\"/>\n";
            out << "    </part" << r + 1 << ">\n";
        }
        out << "  </level" << k + 1 << ">\n";
    }
    return out.str() + "</dots>\n";
}

struct ConnectSessionOptions {
    std::optional<std::string> modelFile;  // replaces the shipped model file (empty text: none at all)
    bool noModelFile = false;
    std::optional<std::string> saveFile;   // the save file found at the start
    bool tutorialSeen = true;
    int width = 540, height = 960;
};

class ConnectSession : public HeadlessShell {
public:
    explicit ConnectSession(ConnectSessionOptions options = {}) : options_(std::move(options)) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if ((options_.modelFile || options_.noModelFile) && entry.path().filename() == "ConnectTheDots.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (options_.modelFile) std::ofstream(assets / "ConnectTheDots.xml") << *options_.modelFile;
        if (options_.saveFile) {
            fs::create_directories(savedFile().parent_path());
            std::ofstream(savedFile(), std::ios::binary) << *options_.saveFile;
        }
        PlatformOptions o = headlessOptions(options_.width, options_.height, 7, assets);
        o.platform = "android";
        o.arch = "arm64";
        const bool seen = options_.tutorialSeen;
        start(o, [seen](Platform& platform) -> std::unique_ptr<App> {
            if (seen) platform.stores().open("IsometricSound").set("ConnectTheDotsTutorial", false);
            return std::make_unique<MainDoc>(platform);
        });
    }

    ConnectTheDots* activity() { return dynamic_cast<ConnectTheDots*>(doc().host().running()); }
    ActivityFrame& frame() { return activity()->frame(); }
    const connect::ConnectRules& rules() { return *activity()->rules(); }
    std::filesystem::path savedFile() const { return storageDir() / "SavedData" / "ConnectTheDotsSaveState.xml"; }
    std::string savedText() const {
        std::ifstream in(savedFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Into the activity, until its chooser is shown and both of its files are read.
    void enter() {
        doc().host().loadAndCall("ConnectTheDots");
        for (int i = 0; i < 30 && !find("container"); ++i) backend().frame();
        pass(50);
    }
    // A tap on the model's chooser button (its handler when it is below the fold), then the
    // opening zoom to its end.
    void open(int level, bool waitForZoom = true) {
        const std::string name = "level" + std::to_string(level);
        DisplayObject* button = find(name);
        Rect b = button ? button->getBounds(nullptr) : Rect{};
        Point c = b.centre();
        if (button && c.y > 0.2 * options_.height && c.y < 0.85 * options_.height) tapAt(c);
        else frame().tapModel(name);
        backend().frame();
        if (waitForZoom) pass(connect::kOpeningMs + 100);
    }

    Clip* dot(int part, int index) { return activity()->view() ? activity()->view()->dot(part, index) : nullptr; }
    Point onScreen(int part, int index) { return dot(part, index)->localToGlobal({0, 0}); }
    void tapAt(Point p) {
        backend().press(0, p);
        backend().release(0, p);
        backend().frame();
    }
    // A tap where the dot is on screen (dot numbers from 1, as the child reads them).
    void tapDot(int part, int number) { tapAt(onScreen(part - 1, number - 1)); }
    void backKey() {
        backend().backKey();
        backend().frame();
    }
    bool tap(const std::string& name) {
        DisplayObject* o = find(name);
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        tapAt(b.centre());
        return true;
    }

    static bool shown(const DisplayObject* o) { return shownOnStage(o); }
    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shown(o);
    }
    std::vector<std::string> analyticsSince(std::size_t m) const { return linesSince(m, "analytics"); }

private:
    ConnectSessionOptions options_;
};

}  // namespace pintalo::testing
