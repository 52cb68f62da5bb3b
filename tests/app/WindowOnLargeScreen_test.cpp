// The real app in a window on a 2560x1440 desktop (ctest runs these under a virtual X server of
// that size, tests/cmake/window_under_xvfb.cmake; without a display they are skipped): the
// window it opens by itself, and the same menu after a resize, drawn crisp at the window's
// pixels, with a click landing on the tile drawn under it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/TestSupport.h"
#include "app/driver/ObjectPath.h"
#include "app/driver/ShellApp.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/RememberedPlace.h"
#include "platform/backend/WindowBackend.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"
#include "platform/store/StoreDatabase.h"
#include "shell/ActivityHost.h"
#include "shell/MainDoc.h"

namespace pintalo {
namespace {

using testing::TempDir;

constexpr int kScreenW = 2560, kScreenH = 1440;

class WindowOnLargeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (ctest runs these under Xvfb)";
        SDL_Rect usable{};
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 ||
            usable.w != kScreenW || usable.h != kScreenH) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "the display is not " << kScreenW << "x" << kScreenH;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

PlatformOptions shellInAWindow(const TempDir& dir) {
    PlatformOptions o = testing::shippedShellOptions(dir.path() / "storage", 540, 960);
    o.headless = false;
    o.sizeFromScreen = true;
    return o;
}

MainDoc& docOf(WindowBackend& w) { return *dynamic_cast<MainDoc*>(w.session()->app()); }

void runUntilMenu(WindowBackend& window) {
    const double deadline = window.now() + 15000;
    while (window.now() < deadline && docOf(window).shellView() != MainDoc::MenuScreen)
        window.runUntil(window.now() + 100);
    ASSERT_EQ(docOf(window).shellView(), MainDoc::MenuScreen);
    window.runUntil(window.now() + 1000);  // the menu at rest, its layers made
}

// The window's own surface as an image of the stage's pixel format.
Image surfaceImage(SDL_Window* w) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (!s) return {};
    Image image(s->w, s->h);
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), image.width(), image.height(), 32,
                                                           image.stride(), SDL_PIXELFORMAT_ARGB8888);
    SDL_BlitSurface(s, nullptr, copy, nullptr);
    SDL_FreeSurface(copy);
    image.markDirty();
    return image;
}

int channelGap(uint32_t p, uint32_t q) {
    int gap = 0;
    for (int shift : {0, 8, 16}) gap = std::max(gap, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
    return gap;
}

// The share of pixels of `a` that differ by more than `tolerance` from every pixel of `b` a
// pixel or less away (two layouts of one screen may round a position to either pixel).
double shareDifferent(const Image& a, const Image& b, int tolerance) {
    long differ = 0;
    for (int y = 1; y + 1 < a.height(); ++y)
        for (int x = 1; x + 1 < a.width(); ++x) {
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) best = std::min(best, channelGap(a.pixel(x, y), b.pixel(x + dx, y + dy)));
            if (best > tolerance) ++differ;
        }
    return double(differ) / (double(a.width()) * a.height());
}

// How many sharp edges the picture has: neighbouring pixels across a step of more than 96.
long sharpSteps(const Image& a) {
    long steps = 0;
    for (int y = 0; y + 1 < a.height(); ++y)
        for (int x = 0; x + 1 < a.width(); ++x)
            steps += (channelGap(a.pixel(x, y), a.pixel(x + 1, y)) > 96) + (channelGap(a.pixel(x, y), a.pixel(x, y + 1)) > 96);
    return steps;
}

TEST_F(WindowOnLargeScreenTest, TheWindowOpensAtMostOfTheScreensHeightInTheStagesShape) {
    TempDir dir;
    testing::AppRecord record;
    PlatformOptions o = testing::headlessOptions(dir);
    o.headless = false;
    o.sizeFromScreen = true;
    Platform* platform = nullptr;
    WindowBackend window(o, testing::testAppFactory(record, [&](Platform& p, testing::TestApp&) { platform = &p; }),
                         nullptr);
    ASSERT_TRUE(window.open());
    window.runUntil(window.now() + 100);
    SDL_Rect usable{};
    SDL_GetDisplayUsableBounds(0, &usable);
    if (usable.w != kScreenW || usable.h != kScreenH) GTEST_SKIP() << "another X server answered";
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    SDL_GetWindowSizeInPixels(window.window(), &pw, &ph);
    EXPECT_GE(h, 0.85 * kScreenH);
    EXPECT_LE(h, kScreenH);
    EXPECT_NEAR(double(w) / h, 540.0 / 960.0, 0.002);
    // The stage's metrics are the window's device pixels: drawn one to one.
    EXPECT_EQ(platform->stage().stageWidth(), pw);
    EXPECT_EQ(platform->stage().stageHeight(), ph);
    EXPECT_TRUE(window.presentsThroughSurface());
    EXPECT_DOUBLE_EQ(window.drawingScale(), 1.0);
}

// The window's size, place and full-screen state come back at the next start, within the screen.
TEST_F(WindowOnLargeScreenTest, TheNextStartOpensTheWindowWhereItWas) {
    TempDir dir;
    testing::AppRecord record;
    PlatformOptions o = testing::headlessOptions(dir);
    o.headless = false;
    o.sizeFromScreen = true;
    struct Run {
        WindowPlace set;
        WindowPlace expected;
    };
    // The second size is larger than the screen: it comes back shrunk onto it.
    for (const Run& run : {Run{{300, 80, 800, 1100, false}, {300, 80, 800, 1100, false}},
                           Run{{100, 0, 1000, 2000, false}, {100, 0, 720, 1440, false}},
                           Run{{200, 40, 700, 1200, true}, {200, 40, 700, 1200, true}}}) {
        {
            WindowBackend window(o, testing::testAppFactory(record), nullptr);
            ASSERT_TRUE(window.open());
            SDL_SetWindowSize(window.window(), run.set.width, run.set.height);
            SDL_SetWindowPosition(window.window(), run.set.x, run.set.y);
            window.runUntil(window.now() + 200);
            if (run.set.fullscreen) SDL_SetWindowFullscreen(window.window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
            window.runUntil(window.now() + 200);
            window.exitApp();
        }
        {
            // Kept out of full screen: the size to come back to when full screen is left.
            StoreDatabase stores(o.storageDir);
            const auto kept = rememberedplace::read(stores.open(rememberedplace::kStoreName));
            ASSERT_TRUE(kept);
            EXPECT_EQ(*kept, run.set);
        }
        WindowBackend again(o, testing::testAppFactory(record), nullptr);
        ASSERT_TRUE(again.open());
        again.runUntil(again.now() + 200);
        const bool fullscreen = (SDL_GetWindowFlags(again.window()) & SDL_WINDOW_FULLSCREEN) != 0;
        EXPECT_EQ(fullscreen, run.expected.fullscreen);
        if (fullscreen) continue;  // without a window manager, leaving it keeps the screen's size
        WindowPlace now;
        SDL_GetWindowPosition(again.window(), &now.x, &now.y);
        SDL_GetWindowSize(again.window(), &now.width, &now.height);
        now.fullscreen = run.expected.fullscreen;
        EXPECT_EQ(now, run.expected) << now.x << "," << now.y << " " << now.width << "x" << now.height;
        again.exitApp();
    }
}

// Resized, the window draws the menu's vectors at its own 900x1600 pixels: the same picture as
// a headless run of a 900x1600 screen, not the smaller stage's picture stretched.
TEST_F(WindowOnLargeScreenTest, AResizedWindowDrawsTheMenuCrispAndAClickLandsOnItsTile) {
    TempDir dir;
    WindowBackend window(shellInAWindow(dir), shellAppFactory(), nullptr);
    ASSERT_TRUE(window.open());
    runUntilMenu(window);
    Stage& stage = window.platform().stage();
    ASSERT_LT(stage.stageWidth(), 900) << "the stage is smaller than the window it is resized to";

    SDL_SetWindowSize(window.window(), 900, 1600);
    window.runUntil(window.now() + 1500);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.window(), &w, &h);
    ASSERT_EQ(w, 900) << "the X server refused the size";
    ASSERT_EQ(h, 1600);
    EXPECT_TRUE(window.presentsThroughSurface());
    EXPECT_NEAR(window.drawingScale(), 900.0 / stage.stageWidth(), 1e-9);
    const Image shown = surfaceImage(window.window());
    ASSERT_EQ(shown.width(), 900);
    ASSERT_EQ(shown.height(), 1600);

    // The same screen drawn headless at 900x1600.
    TempDir other;
    std::ostringstream sink;
    OutputLines lines(sink);
    HeadlessBackend headless(testing::shippedShellOptions(other.path() / "storage", 900, 1600), shellAppFactory(), lines);
    auto& doc = *dynamic_cast<MainDoc*>(headless.session().app());
    for (int i = 0; i < 900 && doc.shellView() != MainDoc::MenuScreen; ++i) headless.frame();
    headless.pass(1000);
    const Image expected = Renderer::drawFresh(headless.platform().stage());
    // The window's stage drawn at its own size and stretched, as a bitmap scaler would.
    const Image small = Renderer::drawFresh(stage);
    Image stretched(900, 1600);
    {
        cairo_t* cr = cairo_create(stretched.surface());
        cairo_scale(cr, 900.0 / small.width(), 1600.0 / small.height());
        cairo_set_source_surface(cr, small.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_destroy(cr);
        stretched.markDirty();
    }
    if (const char* keep = std::getenv("PINTALO_WINDOW_SHOTS")) {
        shown.writePng(std::string(keep) + "/window.png");
        expected.writePng(std::string(keep) + "/headless.png");
        stretched.writePng(std::string(keep) + "/stretched.png");
    }
    const double crisp = shareDifferent(shown, expected, 32), blurred = shareDifferent(stretched, expected, 32);
    const long steps = sharpSteps(shown), expectedSteps = sharpSteps(expected), stretchedSteps = sharpSteps(stretched);
    std::printf("pixels off by more than 32: the window %.4f%%, a stretched bitmap %.4f%%; sharp steps: the window %ld, "
                "headless %ld, stretched %ld\n",
                100 * crisp, 100 * blurred, steps, expectedSteps, stretchedSteps);
    EXPECT_LT(crisp, 0.01);
    EXPECT_LT(crisp, blurred / 2) << "the window shows the vectors, not a stretched picture";
    EXPECT_NEAR(double(steps) / expectedSteps, 1.0, 0.05);

    // A click on a tile, where the window shows it, opens that tile's activity.
    DisplayObject* tile = objectpath::findVisible(stage, "StringArt");
    ASSERT_NE(tile, nullptr);
    const Point centre = tile->getBounds(nullptr).centre();
    const Point at = Letterbox::fit(stage.stageWidth(), stage.stageHeight(), w, h).toWindow(centre);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = int(std::lround(at.x));
        e.button.y = int(std::lround(at.y));
        SDL_PushEvent(&e);
    }
    window.runUntil(window.now() + 500);
    EXPECT_EQ(docOf(window).shellView(), MainDoc::ActivityScreen);
    EXPECT_EQ(docOf(window).host().gameName(), "StringArt");
    EXPECT_TRUE(window.presentsThroughSurface());
    window.exitApp();
}

}  // namespace
}  // namespace pintalo
