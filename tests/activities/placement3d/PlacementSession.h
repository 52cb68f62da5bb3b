#pragma once
// A headless run of the real shell with the real Block Builder and its shipped packages, on a
// storage directory of its own. A test may give its own model file (or none), leave out the
// chooser package, or add a block type whose name extends a shipped one's.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "activities/placement3d/Placement3d.h"
#include "activities/placement3d/Placement3dProbe.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/store/StoreDatabase.h"
#include "shell/MainDoc.h"
#include "support/HeadlessShell.h"
#include "support/StageLookup.h"

namespace pintalo::testing {

struct PlacementAssets {
    std::optional<std::string> modelFile;  // the shipped one when absent
    bool noModelFile = false;
    bool noMenu = false;
    // A copy of this block symbol under another name ("stone" -> "stonewall").
    std::optional<std::pair<std::string, std::string>> extraType;
    bool tutorialDone = true;  // the tutorial flag cleared before entering
};

class PlacementSession : public HeadlessShell {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    PlacementSession() : PlacementSession(PlacementAssets{}) {}
    explicit PlacementSession(const PlacementAssets& a) {
        namespace fs = std::filesystem;
        fs::path assets = root() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "placement.xml" && (a.modelFile || a.noModelFile)) continue;
            if (name == "Menu.svg" && a.noMenu) continue;
            if (name == "Placement3d.svg" && a.extraType) continue;
            fs::create_symlink(entry.path(), assets / name);
        }
        if (a.modelFile) std::ofstream(assets / "placement.xml") << *a.modelFile;
        if (a.extraType) {
            std::ifstream in(fs::path(PINTALO_ASSETS_DIR) / "Placement3d.svg");
            std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string open = "<symbol id=\"" + a.extraType->first + "\" ";
            const auto from = svg.find(open);
            const auto to = svg.find("</symbol>", from) + 9;
            std::string copy = svg.substr(from, to - from);
            copy.replace(0, open.size(), "<symbol id=\"" + a.extraType->second + "\" ");
            svg.insert(to, "\n" + copy);
            std::ofstream(assets / "Placement3d.svg") << svg;
        }
        start(headlessOptions(kWidth, kHeight, 5, assets),
              [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); });
        if (a.tutorialDone) platform().stores().open("IsometricSound").set("isoTutorial", false);
    }

    Placement3d* activity() { return dynamic_cast<Placement3d*>(doc().host().running()); }
    Clip* clip() { return platform().stage().childAs<Clip>("Placement3d"); }

    // Into the activity, through its loading screen and model file, until its chooser is up.
    void enter() {
        doc().host().loadAndCall("Placement3d");
        for (int i = 0; i < 240 && !(activity() && activity()->frame().chooserSheet()); ++i) backend().frame();
    }
    // Opens model k by its tile's tap handler, through the loading screen, until it is built.
    void open(int k) {
        activity()->frame().tapModel("_" + std::to_string(k));
        for (int i = 0; i < 180 && !(activity() && activity()->building()); ++i) backend().frame();
        pass(600);  // the loading screen goes 500 ms after the model is set up
    }

    void tapAt(Point p) {
        backend().press(0, p);
        backend().release(0, p);
        backend().frame();
    }
    // Taps the palette button of the i-th type.
    void pick(std::size_t i) {
        Rect b = activity()->palette().button(i)->getBounds(nullptr);
        tapAt(b.centre());
    }
    Point block(std::size_t i) { return *placement::pressPointOf(*activity(), i); }
    void tapBlock(std::size_t i) { tapAt(block(i)); }
    // Presses on block `first`, moves through the middles of the others, releases.
    void swipe(std::size_t first, const std::vector<std::size_t>& over) {
        backend().press(0, block(first));
        for (std::size_t i : over) backend().move(0, activity()->currentLayer()[i].clip->localToGlobal({0, 0}));
        backend().release(0, block(first));
        backend().frame();
    }
    int coloured() {
        int n = 0;
        for (const auto& b : activity()->currentLayer()) n += b.coloured ? 1 : 0;
        return n;
    }
    // Colours the current layer: each type picked, its blocks tapped.
    void colourLayer() {
        for (std::size_t k = 0; k < activity()->palette().size() && activity()->building(); ++k) {
            pick(k);
            for (std::size_t i = 0; i < activity()->currentLayer().size() && activity()->building(); ++i)
                if (!activity()->currentLayer()[i].coloured &&
                    activity()->currentLayer()[i].clip->name() == "block_" + activity()->palette().type(k))
                    tapBlock(i);
        }
    }
    // Waits until the next layer has dropped in.
    void waitForLayer() {
        for (int i = 0; i < 240 && !activity()->building(); ++i) backend().frame();
    }

    DisplayObject* find(const std::string& name) { return findNamed(platform().stage(), name); }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shownOnStage(o);
    }
};

// A model file: each model a name and its layers, each layer "type a,b,c; type a,b,c".
inline std::string layersXml(const std::vector<std::pair<std::string, std::vector<std::string>>>& models) {
    std::string text = "<placement>\n";
    for (const auto& [name, layers] : models) {
        text += "<model name='" + name + "' x='0' y='-1500'>\n";
        for (const auto& layer : layers) {
            text += "<layer>";
            std::size_t at = 0;
            while (at < layer.size()) {
                std::size_t end = layer.find(';', at);
                std::string item = layer.substr(at, end == std::string::npos ? std::string::npos : end - at);
                at = end == std::string::npos ? layer.size() : end + 1;
                const auto space = item.find_first_not_of(' ');
                if (space == std::string::npos) continue;
                item = item.substr(space);
                const auto gap = item.find(' ');
                text += "<block pos='" + item.substr(gap + 1) + "'>" + item.substr(0, gap) + "</block>";
            }
            text += "</layer>\n";
        }
        text += "</model>\n";
    }
    return text + "</placement>\n";
}

}  // namespace pintalo::testing
