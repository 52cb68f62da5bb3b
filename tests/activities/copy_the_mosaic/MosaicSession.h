#pragma once
// A headless run of the real shell with the real Copy the Mosaic and its shipped package, on
// a storage directory of its own. A test may give its own model file; everything else is the
// shipped assets.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "platform/display/Stage.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

// A model-file line: every cell white except the given ones.
inline std::string modelLine(const std::string& name, const std::string& bg,
                             std::vector<std::pair<int, std::string>> cells, const std::string& white = "16777215") {
    std::vector<std::string> colours(121, white);
    for (const auto& [k, text] : cells) colours[k] = text;
    std::string line = "<model name=\"" + name + "\" bgColor=\"" + bg + "\">";
    for (int k = 0; k < 121; ++k) line += (k ? "," : "") + colours[k];
    return line + "</model>";
}

// Ten models: the given ones first, then plain ones named M<k> with one red cell.
inline std::string modelFile(const std::vector<std::string>& first) {
    std::string text = "<mosaics>\n";
    for (int k = 0; k < 10; ++k)
        text += (k < static_cast<int>(first.size()) ? first[k] : modelLine("M" + std::to_string(k), "16777215", {{0, "16711680"}})) + "\n";
    return text + "</mosaics>\n";
}

class MosaicSession : public HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    // `modelFileText` empty: the shipped model file.
    explicit MosaicSession(const std::string& modelFileText = {}) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (!modelFileText.empty() && entry.path().filename() == "CopyTheMosaic.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (!modelFileText.empty()) std::ofstream(assets / "CopyTheMosaic.xml") << modelFileText;

        start(headlessOptions(kWidth, kHeight, 5, assets),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
    }

    CopyTheMosaic* activity() { return dynamic_cast<CopyTheMosaic*>(doc().host().running()); }
    const mosaic::MosaicBoard& rules() { return *activity()->rules(); }
    std::filesystem::path storage() const { return storageDir(); }
    std::filesystem::path savedFile() const { return storage() / "SavedData" / "CopyTheMosaic_SaveState.xml"; }
    std::string savedText() const {
        std::ifstream in(savedFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Into the activity, until its chooser is shown.
    void enter() {
        doc().host().loadAndCall("CopyTheMosaic");
        for (int i = 0; i < 30 && !find("container"); ++i) backend().frame();
    }
    // A tile, then until its play view is built.
    // A tap on the tile when it is on screen, else its tap handler (the chooser order is
    // shuffled, so a tile may lie below the fold).
    void open(int model) {
        const std::string name = "_" + std::to_string(model);
        DisplayObject* tile = find(name);
        Rect b = tile ? tile->getBounds(nullptr) : Rect{};
        Point c = b.centre();
        if (tile && c.y > 0.2 * kHeight && c.y < 0.85 * kHeight) tapAt(c);
        else activity()->frame().tapModel(name);
        waitForBoard();
    }
    void waitForBoard() {
        for (int i = 0; i < 30 && !(activity() && activity()->painting()); ++i) backend().frame();
    }

    Point cell(int k) { return *activity()->view()->cellOnScreen(k); }
    void tapAt(Point p) {
        backend().press(0, p);
        backend().release(0, p);
    }
    void tapCell(int k) { tapAt(cell(k)); }
    void pickSwatch(int i) { tapAt(*activity()->view()->swatchOnScreen(i)); }
    bool tapCentre(DisplayObject* o) {
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        tapAt(b.centre());
        return true;
    }
    bool tap(const std::string& name) { return tapCentre(find(name)); }

    static bool shown(const DisplayObject* o) { return shownOnStage(o); }
    // The topmost object of that name on the stage, a visible one when there is.
    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    int count(const std::string& name) {
        std::vector<DisplayObject*> all;
        collectNamed(platform().stage(), name, all);
        return static_cast<int>(all.size());
    }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shown(o);
    }
};

}  // namespace pintalo::testing
