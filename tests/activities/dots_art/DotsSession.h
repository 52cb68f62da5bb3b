/*
 * Builds an assets directory of links to the shipped files, starts the shell on it, and lets a
 * test work Dots Art through taps at real positions. A test enters the activity, opens a level,
 * then picks a colour and touches circles. Tap helpers run a frame afterwards so that the result
 * can be read at once. Accessors such as rules() and circle() follow the activity's pointers
 * without a check, so a level has to be open first.
 */
#pragma once
// A headless run of the real shell with the real Dots Art and its shipped package, on a
// storage directory of its own. A test may give its own model file (or none at all);
// everything else is the shipped assets.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "activities/dots_art/DotsArt.h"
#include "platform/display/Stage.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

class DotsSession : public HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;
    enum class ModelFile { Shipped, Given, Missing };

    explicit DotsSession(ModelFile which = ModelFile::Shipped, const std::string& text = {}) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            // The shipped model file must not be linked when a test replaces it: writing the given
            // text would follow the link and overwrite the shipped file. With Missing, nothing
            // takes its place.
            if (which != ModelFile::Shipped && entry.path().filename() == "DotsArt.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the shell starts.
        if (which == ModelFile::Given) std::ofstream(assets / "DotsArt.xml") << text;
        start(headlessOptions(kWidth, kHeight, 5, assets),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }

    DotsArt* activity() { return dynamic_cast<DotsArt*>(doc().host().running()); }
    const dots::DotsBoard& rules() { return *activity()->rules(); }

    void enter() {
        doc().host().loadAndCall("DotsArt");
        // Both waits stop after 30 frames whether or not the thing appeared, so a failed start
        // shows up in the test's own checks instead of hanging.
        for (int i = 0; i < 30 && !find("container"); ++i) backend().frame();
        for (int i = 0; i < 30 && activity() && !activity()->modelFileRead(); ++i) backend().frame();
    }
    // Opens a model by its chooser button's tap handler (the chooser is shuffled).
    void open(const std::string& level) {
        activity()->frame().tapModel(level);
        backend().frame();
    }

    Point circle(int i) {
        Rect b = activity()->picture()->circle(i)->getBounds(nullptr);
        return b.centre();
    }
    DisplayObject* circlePart(int i, const char* part) {
        return activity()->picture()->circle(i)->asContainer()->getChildByName(part);
    }
    void tapAt(Point p) {
        backend().press(0, p);
        backend().release(0, p);
        backend().frame();
    }
    void tapCircle(int i) { tapAt(circle(i)); }
    void pick(int number) {
        DisplayObject* b = activity()->paletteButton(number);
        Rect r = b->getBounds(nullptr);
        tapAt(r.centre());
    }
    void sweep(Point from, Point to, int steps = 30) {
        backend().press(0, from);
        // Moves are evenly spaced and the last one lands on the end point: from x 0 to 300 in 30
        // steps each move adds 10. Too few steps could jump over a small circle.
        for (int i = 1; i <= steps; ++i)
            backend().move(0, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        backend().release(0, to);
        backend().frame();
    }
    bool tapCentre(const std::string& name) {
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
};

}  // namespace pintalo::testing
