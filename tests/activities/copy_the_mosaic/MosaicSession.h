#pragma once
// A headless run of the real shell with the real Copy the Mosaic and its shipped package, on
// a storage directory of its own. A test may give its own model file; everything else is the
// shipped assets.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/OutputLines.h"
#include "shell/MainDoc.h"

namespace pintalo::testing {

class MosaicTempDir {
public:
    MosaicTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-mosaic-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~MosaicTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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

class MosaicSession {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    // `modelFileText` empty: the shipped model file.
    explicit MosaicSession(const std::string& modelFileText = {}) : out_(sink_) {
        namespace fs = std::filesystem;
        fs::path assets = dir_.path() / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(PINTALO_ASSETS_DIR)) {
            if (!modelFileText.empty() && entry.path().filename() == "CopyTheMosaic.xml") continue;
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
        if (!modelFileText.empty()) std::ofstream(assets / "CopyTheMosaic.xml") << modelFileText;

        PlatformOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.storageDir = dir_.path() / "storage";
        o.assetsDir = assets;
        o.seed = 5;
        o.headless = true;
        o.platform = "desktop";
        AppFactory factory = [](Platform& platform) -> std::unique_ptr<App> { return std::make_unique<MainDoc>(platform); };
        backend_ = std::make_unique<HeadlessBackend>(o, factory, out_);
        waitForMenu();
    }

    HeadlessBackend& backend() { return *backend_; }
    Platform& platform() { return backend_->platform(); }
    MainDoc& doc() { return *dynamic_cast<MainDoc*>(backend_->session().app()); }
    CopyTheMosaic* activity() { return dynamic_cast<CopyTheMosaic*>(doc().host().running()); }
    const mosaic::MosaicBoard& rules() { return *activity()->rules(); }
    std::filesystem::path storage() const { return dir_.path() / "storage"; }
    std::filesystem::path savedFile() const { return storage() / "SavedData" / "CopyTheMosaic_SaveState.xml"; }
    std::string savedText() const {
        std::ifstream in(savedFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void waitForMenu() {
        for (int i = 0; i < 600 && doc().shellView() != MainDoc::MenuScreen; ++i) backend_->frame();
    }
    void restart() {
        backend_->restart();
        waitForMenu();
    }
    // Into the activity, until its chooser is shown.
    void enter() {
        doc().host().loadAndCall("CopyTheMosaic");
        for (int i = 0; i < 30 && !find("container"); ++i) backend_->frame();
    }
    // A tile, then until its play view is built.
    // A tap on the tile when it is on screen, else its tap handler (the chooser order is
    // shuffled, so a tile may lie below the fold).
    void open(int model) {
        const std::string name = "_" + std::to_string(model);
        DisplayObject* tile = find(name);
        Rect b = tile ? tile->getBounds(nullptr) : Rect{};
        Point c{b.x + b.width / 2, b.y + b.height / 2};
        if (tile && c.y > 0.2 * kHeight && c.y < 0.85 * kHeight) tapAt(c);
        else activity()->frame().tapModel(name);
        waitForBoard();
    }
    void waitForBoard() {
        for (int i = 0; i < 30 && !(activity() && activity()->painting()); ++i) backend_->frame();
    }
    void pass(double ms) { backend_->pass(ms); }

    Point cell(int k) { return *activity()->view()->cellOnScreen(k); }
    void tapAt(Point p) {
        backend_->press(0, p);
        backend_->release(0, p);
    }
    void tapCell(int k) { tapAt(cell(k)); }
    void pickSwatch(int i) { tapAt(*activity()->view()->swatchOnScreen(i)); }
    bool tapCentre(DisplayObject* o) {
        if (!o) return false;
        Rect b = o->getBounds(nullptr);
        tapAt({b.x + b.width / 2, b.y + b.height / 2});
        return true;
    }
    bool tap(const std::string& name) { return tapCentre(find(name)); }

    static bool shown(const DisplayObject* o) {
        for (; o; o = o->parent())
            if (!o->visible() || o->alpha() <= 0) return false;
        return true;
    }
    // The topmost object of that name on the stage, a visible one when there is.
    DisplayObject* find(const std::string& name) {
        std::vector<DisplayObject*> all;
        collect(platform().stage(), name, all);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (shown(*it)) return *it;
        return all.empty() ? nullptr : all.back();
    }
    int count(const std::string& name) {
        std::vector<DisplayObject*> all;
        collect(platform().stage(), name, all);
        return static_cast<int>(all.size());
    }
    bool visible(const std::string& name) {
        DisplayObject* o = find(name);
        return o && shown(o);
    }

    std::size_t mark() const { return out_.lines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::string& kind) const {
        std::vector<std::string> out;
        const auto& all = out_.lines();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].rfind(kind + "\t", 0) == 0) out.push_back(all[i]);
        return out;
    }

private:
    static void collect(const DisplayObject& o, const std::string& name, std::vector<DisplayObject*>& out) {
        if (o.name() == name) out.push_back(const_cast<DisplayObject*>(&o));
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) collect(*child, name, out);
    }

    MosaicTempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
