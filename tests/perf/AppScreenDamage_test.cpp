// What the renderer repaints on the real app's screens at 1080x1920 (the shell over the
// shipped assets, headless): nothing while the menu rests, only the scroll view's port while
// a finger drags the menu, and about one cell when a mosaic cell is painted. These hold the
// area the benchmarks in bench/screens/ depend on; a screen that starts to
// repaint more than it changed fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "app/TestSupport.h"
#include "app/driver/Driver.h"
#include "app/driver/ShellApp.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"
#include "platform/ui/ScrollController.h"
#include "shell/MainDoc.h"

namespace pintalo {
namespace {

constexpr int kW = 1080;
constexpr int kH = 1920;

class AppScreenDamage : public ::testing::Test {
protected:
    AppScreenDamage() : out_(sink_) {
        backend_ = std::make_unique<HeadlessBackend>(testing::shippedShellOptions(dir_.path() / "storage", kW, kH), shellAppFactory(), out_);
        driver_ = std::make_unique<Driver>(*backend_, out_);
    }

    void script(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) driver_->runLine(line, ++n);
        ASSERT_EQ(driver_->failures(), 0) << sink_.str();
    }
    Stage& stage() { return backend_->platform().stage(); }
    MainDoc& doc() { return dynamic_cast<MainDoc&>(*backend_->session().app()); }
    // One frame of the loop, drawn; returns the repainted rectangles.
    std::vector<Rect> frame() {
        backend_->frame();
        return renderer_.render(stage());
    }
    // Brings the renderer up to date with the screen as it is now, its layers prepared.
    void settleRenderer() {
        renderer_.render(stage());
        renderer_.render(stage());
        for (int i = 0; i < 120 && renderer_.preparing(); ++i) frame();
        ASSERT_FALSE(renderer_.preparing()) << "the layers are still not ready after two seconds";
    }
    void menuHalfWay() {
        script("wait 4000\nreveal bg/StickArt\nwait 1000\nexpect view Shell 1");
        ScrollController* scroll = doc().mainScroll();
        ASSERT_NE(scroll, nullptr);
        const Point end = scroll->scrollPosition();
        ASSERT_GT(end.y, 400) << "the menu is too short to drag both ways";
        scroll->scrollTo({end.x, std::round(end.y / 2)});
        backend_->pass(300);
        settleRenderer();
    }

    testing::TempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
};

TEST_F(AppScreenDamage, MenuAtRestDrawsNothing) {
    menuHalfWay();
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(frame().empty()) << "frame " << i;
        EXPECT_EQ(renderer_.lastStats().leavesDrawn, 0);
    }
}

TEST_F(AppScreenDamage, MenuDragRepaintsOnlyTheScrollPort) {
    menuHalfWay();
    DisplayObject* box = stage().findDescendant("maincontainer");
    ASSERT_NE(box, nullptr);
    // The port runs from the box's top to nine tenths of the screen (one pixel of room for
    // antialiased edges).
    const double top = box->localToGlobal({0, 0}).y;
    const Rect port{0, top - 1, double(kW), 0.9 * kH - top + 2};
    double y = 1300;
    backend_->press(1, {540, y});
    for (int i = 0; i < 12; ++i) {
        y -= 24;
        backend_->move(1, {540, y});
        std::vector<Rect> rects = frame();
        if (i < 2) continue;  // past the drag threshold
        ASSERT_FALSE(rects.empty()) << "frame " << i;
        for (const Rect& r : rects)
            EXPECT_TRUE(port.contains({r.x, r.y}) && port.contains({r.right() - 1, r.bottom() - 1}))
                << "frame " << i << ": repainted " << r.x << "," << r.y << " " << r.width << "x" << r.height
                << " outside the port";
        // The sheet was cached whole, clip and all, while the menu was still, so every
        // scrolling frame composites the cached sheet instead of drawing every tile anew; the
        // pressed tile springing back is drawn again in the cached sheet, and once it rests
        // the frames draw next to nothing.
        EXPECT_GE(renderer_.lastStats().layersReused, 1) << "frame " << i;
        EXPECT_EQ(renderer_.lastStats().layersBuilt, 0) << "frame " << i;
        if (i >= 8) EXPECT_LE(renderer_.lastStats().leavesDrawn, 3) << "frame " << i;
    }
    backend_->release(1, {540, y});
}

TEST_F(AppScreenDamage, PaintingOneMosaicCellRepaintsAboutOneCell) {
    script("wait 4000\nreveal CopyTheMosaic\ntap CopyTheMosaic\nwait 1500\nreveal _1\ntap _1\nwait 600");
    auto* mosaic = dynamic_cast<CopyTheMosaic*>(doc().host().running());
    ASSERT_NE(mosaic, nullptr);
    for (int i = 0; i < 120 && !mosaic->painting(); ++i) backend_->frame();
    ASSERT_TRUE(mosaic->painting());
    const auto palette = mosaic->rules()->palette();
    ASSERT_GE(palette.size(), 2u);
    auto swatch = mosaic->view()->swatchOnScreen(0);
    ASSERT_TRUE(swatch);
    backend_->press(0, *swatch);
    backend_->release(0, *swatch);
    backend_->pass(500);
    settleRenderer();
    // Cells of another colour turn grey: a redrawn cell, without a sparkle.
    std::vector<int> others;
    for (int k = 0; k < mosaic::kCells; ++k)
        if (mosaic->rules()->isPending(k) && mosaic->rules()->modelValue(k) != palette[0].value) others.push_back(k);
    ASSERT_GE(others.size(), 3u);
    const Point a = *mosaic->view()->cellOnScreen(0), b = *mosaic->view()->cellOnScreen(1);
    const double pitch = std::hypot(b.x - a.x, b.y - a.y);
    ASSERT_GT(pitch, 20);
    for (size_t i = 0; i < 3; ++i) {
        const Point at = *mosaic->view()->cellOnScreen(others[i]);
        backend_->press(0, at);
        backend_->release(0, at);
        std::vector<Rect> rects = frame();
        ASSERT_FALSE(rects.empty());
        // The cell with its outline, which reaches past the cell's pitch, and a pixel of room.
        EXPECT_LE(renderer_.lastStats().damagedArea, 1.5 * pitch * pitch) << "cell " << others[i];
        for (const Rect& r : rects) EXPECT_TRUE(r.intersects({at.x - 1, at.y - 1, 2, 2}));
        for (int f = 0; f < 3; ++f) frame();
    }
}

}  // namespace
}  // namespace pintalo
