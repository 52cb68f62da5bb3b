#include "platform/ui/PaletteStrip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/backend/ScriptCommands.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PointerEvents.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {
namespace {

Shape& rect(Container& parent, double x, double y, double w, double h, uint32_t rgb) {
    auto& s = parent.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(rgb));
    s.graphics().drawRect(x, y, w, h);
    s.graphics().endFill();
    return s;
}

// Input and frames straight into the dispatcher and the scheduler, as the driver's would.
class DirectHost : public ScriptHost {
public:
    DirectHost(InputDispatcher& input, Scheduler& scheduler) : input_(input), scheduler_(scheduler) {}
    Platform& platform() override { std::abort(); }
    bool appRunning() const override { return true; }
    void press(int id, Point p) override { input_.pointerDown(id, p); }
    void move(int id, Point p) override { input_.pointerMove(id, p); }
    void release(int id, Point p) override { input_.pointerUp(id, p); }
    void backKey() override {}
    void activate() override {}
    void deactivate() override {}
    void frame() override { scheduler_.advanceTo(scheduler_.now() + 1000.0 / 60); }
    void pass(double ms) override {
        for (double t = 0; t < ms; t += 1000.0 / 60) frame();
    }
    void restart() override {}
    bool shot(const std::string&, std::string&) override { return false; }

private:
    InputDispatcher& input_;
    Scheduler& scheduler_;
};

// A 400x800 stage. The palette holds `count` swatches 60 wide and 40 high, 80 apart from
// x = 20, and a ring 70 x 50 drawn at the palette's origin; it is scaled by 1.5, so a swatch
// is 90 pixels wide and the palette 1.5 * (20 + 80 * count) pixels long. The window is the
// bottom 100 pixels of the stage.
class PaletteStripTest : public ::testing::Test {
protected:
    void build(int count = 10, std::optional<double> scrollEnd = {}) {
        auto& p = stage.add<Container>();
        p.setName("pallete");
        for (int i = 0; i < count; ++i) {
            auto& sw = p.add<Container>();
            sw.setName("x" + std::to_string(i + 1));
            rect(sw, 0, 0, 60, 40, 0xFF0000 + i);
            sw.setPosition(20 + 80 * i, 10);
            sw.addEventListener(PointerEvents::Tap, [this, i](Event&) { taps.push_back(i + 1); });
            swatches.push_back(&sw);
        }
        auto& r = p.add<Container>();
        r.setName("border");
        rect(r, 0, 0, 70, 50, 0x000000);
        r.setVisible(false);
        ring = &r;
        p.setScale(1.5);
        palette = &p;
        ASSERT_TRUE(strip.open(stage, p, {.window = {0, 700, 400, 100}, .scrollEnd = scrollEnd}));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host.frame();
    }
    // A finger drag along the strip, held before lifting so that nothing flings.
    void drag(double fromX, double toX) {
        input.pointerDown(0, {fromX, 750});
        for (int i = 1; i <= 10; ++i) {
            frames(1);
            input.pointerMove(0, {fromX + (toX - fromX) * i / 10, 750});
        }
        frames(12);
        input.pointerUp(0, {toX, 750});
        for (int i = 0; i < 600 && strip.scroll()->isMoving(); ++i) frames(1);
    }
    Rect onScreen(const DisplayObject& o) const { return o.getBounds(nullptr); }

    Stage stage{400, 800};
    InputDispatcher input{stage};
    Scheduler scheduler;
    DirectHost host{input, scheduler};
    PaletteStrip strip{input, scheduler};
    Container* palette = nullptr;
    Container* ring = nullptr;
    std::vector<Container*> swatches;
    std::vector<int> taps;
};

TEST_F(PaletteStripTest, OpensAtItsLeftEndAlongTheBottomAndScrollsOnlyWithinItsLength) {
    struct Case {
        const char* what;
        int count;
        std::optional<double> scrollEnd;
        double fromX, toX;
        double restLeft;  // the palette's x at the window's left edge, at rest
    };
    // Ten swatches: the palette's drawing is 800 units long (1200 pixels), so it scrolls
    // 800 pixels, 533.3 units. With the length ending at 500 units (swatches 7 to 10 hidden,
    // say), it scrolls 750 - 400 = 350 pixels: 233.3 units.
    const Case cases[] = {
        {"left by 150 pixels", 10, {}, 300, 150, 100},
        {"right from the start springs back", 10, {}, 100, 350, 0},
        {"far past the end stops at the last swatch", 10, {}, 390, -2000, 800 - 400 / 1.5},
        {"a shorter length ends early", 10, 500.0, 390, -2000, 500 - 400 / 1.5},
        {"a palette that fits does not scroll", 3, {}, 300, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        strip.close();
        swatches.clear();
        taps.clear();
        build(c.count, c.scrollEnd);
        EXPECT_NEAR(strip.scrollX(), 0, 1e-9) << "opens at the left end";
        Rect p = onScreen(*palette);
        EXPECT_NEAR(p.x, 0, 1e-9);
        EXPECT_NEAR(p.y + p.height / 2, 750, 1e-9) << "centred across the window";
        EXPECT_EQ(strip.windowOnScreen(), (Rect{0, 700, 400, 100}));

        drag(c.fromX, c.toX);
        EXPECT_NEAR(strip.scrollX(), c.restLeft, 1e-6);
        EXPECT_FALSE(strip.scroll()->isMoving());
        EXPECT_TRUE(taps.empty()) << "a drag taps no swatch";
        // Only the window shows the palette.
        Rect shown = onScreen(*palette);
        EXPECT_GE(shown.x, -1e-9);
        EXPECT_LE(shown.right(), 400 + 1e-9);
    }
}

TEST_F(PaletteStripTest, RingSitsCentredOnThePickedSwatchWhereverTheStripIsScrolled) {
    build();
    EXPECT_FALSE(ring->visible());

    strip.moveRing(*ring, *swatches[1]);
    EXPECT_TRUE(ring->visible());
    EXPECT_NEAR(onScreen(*ring).centre().x, onScreen(*swatches[1]).centre().x, 1e-9);
    EXPECT_NEAR(onScreen(*ring).centre().y, onScreen(*swatches[1]).centre().y, 1e-9);

    // Scrolled: the ring scrolls with the palette, and a new pick moves it again.
    drag(300, 100);
    EXPECT_NEAR(onScreen(*ring).centre().x, onScreen(*swatches[1]).centre().x, 1e-9);
    strip.moveRing(*ring, *swatches[4]);
    EXPECT_NEAR(onScreen(*ring).centre().x, onScreen(*swatches[4]).centre().x, 1e-9);
    EXPECT_NEAR(onScreen(*ring).centre().y, onScreen(*swatches[4]).centre().y, 1e-9);

    // A ring that lives outside the palette, on the stage, goes to the swatch's place too.
    auto& loose = stage.add<Container>();
    rect(loose, -35, -25, 70, 50, 0x000000);
    strip.moveRing(loose, *swatches[3]);
    EXPECT_NEAR(onScreen(loose).centre().x, onScreen(*swatches[3]).centre().x, 1e-9);
    EXPECT_NEAR(onScreen(loose).centre().y, onScreen(*swatches[3]).centre().y, 1e-9);

    strip.hideRing(*ring);
    EXPECT_FALSE(ring->visible());
}

TEST_F(PaletteStripTest, TapsReachTheSwatchesOnlyWhileTheStripIsShown) {
    build();
    Point second{(onScreen(*swatches[1]).x + onScreen(*swatches[1]).right()) / 2, 750};
    input.pointerDown(0, second);
    input.pointerUp(0, second);
    EXPECT_EQ(taps, (std::vector<int>{2}));

    strip.setShown(false);
    input.pointerDown(0, second);
    input.pointerUp(0, second);
    EXPECT_EQ(taps, (std::vector<int>{2})) << "a hidden strip takes no taps";
    strip.setShown(true);

    // A drag that starts between two swatches scrolls too (the fill takes it).
    drag(onScreen(*swatches[1]).right() + 10, 0);
    EXPECT_GT(strip.scrollX(), 100);

    strip.close();
    EXPECT_FALSE(strip.isOpen());
    EXPECT_EQ(stage.numChildren(), 0) << "the window goes, with the palette in it";
}

TEST_F(PaletteStripTest, RevealSwipesUntilTheSwatchIsWhollyInTheWindow) {
    build();
    ASSERT_FALSE(strip.swatchInWindow(*swatches[9]));
    ScriptResult r = strip.reveal(*swatches[9], host);
    ASSERT_FALSE(r.failed()) << r.why();
    EXPECT_TRUE(strip.swatchInWindow(*swatches[9]));
    EXPECT_TRUE(taps.empty()) << "the swipes tap nothing";

    // Back to the first one.
    r = strip.reveal(*swatches[0], host);
    ASSERT_FALSE(r.failed()) << r.why();
    EXPECT_TRUE(strip.swatchInWindow(*swatches[0]));
    EXPECT_TRUE(taps.empty());
}

}  // namespace
}  // namespace pintalo
