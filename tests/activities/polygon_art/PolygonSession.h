#pragma once
// A headless run of the real shell with the real Polygon Art and its shipped package, on a
// storage directory of its own. A test may give its own model file text (or none at all).

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "activities/polygon_art/PolygonArt.h"
#include "frame/StageItems.h"
#include "platform/display/TextField.h"
#include "platform/display/Stage.h"
#include "platform/store/KeyValueStore.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

class PolygonSession : public HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;
    enum class ModelFile { Shipped, Given, Missing };

    explicit PolygonSession(ModelFile file = ModelFile::Shipped, const std::string& text = {}, int width = kWidth,
                            int height = kHeight) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (file != ModelFile::Shipped && entry.path().filename() == "PolygonArt.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (file == ModelFile::Given) std::ofstream(assets / "PolygonArt.xml") << text;
        start(headlessOptions(width, height, 7, assets),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }

    PolygonArt* activity() { return dynamic_cast<PolygonArt*>(doc().host().running()); }
    KeyValueStore& store() { return platform().stores().open("IsometricSound"); }

    void enter() {
        doc().host().loadAndCall("PolygonArt");
        for (int i = 0; i < 30 && !find("container"); ++i) backend().frame();
    }
    // Opens model k through its tile's tap handler, then until its regions are set up.
    void open(int k) {
        activity()->frame().tapModel("_" + std::to_string(k));
        for (int i = 0; i < 30 && !activity()->playing(); ++i) backend().frame();
    }
    void closeTutorialIfShown() {
        if (!activity()->tutorial().isOpen()) return;
        tap("next1");
        tap("next2");
        pass(1000);
        tap("stopTut");
    }

    void tapAt(Point p) {
        backend().press(0, p);
        backend().release(0, p);
    }
    bool tap(const std::string& name) {
        DisplayObject* o = find(name);
        if (!o) return false;
        tapAt(stageCentreOf(*o));
        return true;
    }
    // Swatch x<n>, brought into the strip first.
    void pickSwatch(int n) {
        DisplayObject* swatch = activity()->colorPallete()->getChildByName("x" + std::to_string(n));
        activity()->colorContainer().reveal(*swatch, backend());
        tapAt(stageCentreOf(*swatch));
    }
    // The region's number field's middle, where a child taps it.
    void tapRegion(std::size_t i) {
        const auto& r = activity()->board().regions()[i];
        const DisplayObject* target = r.number.get();
        if (!target) target = r.clip.get();
        tapAt(stageCentreOf(*target));
    }
    // The first region with this number that is not filled.
    std::optional<std::size_t> regionOf(const std::string& number) {
        const auto& regions = activity()->board().regions();
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (!regions[i].filled && regions[i].numberText == number) return i;
        return std::nullopt;
    }

    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shownOnStage(o);
    }
};

}  // namespace pintalo::testing
