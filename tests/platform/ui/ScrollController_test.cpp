#include "platform/ui/ScrollController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

Shape& fill(Container& parent, double w, double h) {
    auto& s = parent.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0xEEEEEE));
    s.graphics().drawRect(0, 0, w, h);
    s.graphics().endFill();
    return s;
}

// A menu-like scroll view on a 200x400 stage: the container sits at (0,50) with a 200x360
// fill; the view port is its top 300 pixels. The sheet holds `tiles` tiles, 200 sheet units
// long, stacked along the axis, and is scaled by 0.5 (as the menu's sheet is scaled to the
// screen width), so each tile is 100 container pixels long.
class ScrollTest : public ::testing::Test {
protected:
    void build(ScrollAxis axis, int tiles = 10) {
        axis_ = axis;
        box = &stage.add<Container>();
        box->setName("container");
        box->setPosition(0, 50);
        fill(*box, 200, 360);
        sheet = &box->add<Container>();
        sheet->setName("sheet");
        for (int i = 0; i < tiles; ++i) {
            auto& tile = sheet->add<Container>();
            tile.setName("tile" + std::to_string(i));
            // Across the axis the sheet fills the view port exactly.
            if (axis == ScrollAxis::Vertical) {
                fill(tile, 400, 200);
                tile.setY(200 * i);
            } else {
                fill(tile, 200, 600);
                tile.setX(200 * i);
            }
            tile.addEventListener(PointerEvents::Tap, [this, i](Event&) { taps.push_back(i); });
        }
        sheet->setScale(0.5);
        scroll = std::make_unique<ScrollController>(input, scheduler, axis);
        ASSERT_TRUE(scroll->attach(*sheet, *box, viewport));
    }

    // Advances the app clock by whole frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.advanceTo(scheduler.now() + 1000.0 / 60);
    }
    int framesUntilRest(int limit = 600) {
        int n = 0;
        while (scroll->isMoving() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    Point at(double along) const {
        return axis_ == ScrollAxis::Vertical ? Point{100, along} : Point{along, 150};
    }
    // A finger drag along the axis in `steps` moves, one per frame, then a hold (no fling)
    // or an immediate release (fling).
    enum class Release { Hold, Fling };
    void swipe(double from, double to, int steps, Release how, int id = 0) {
        input.pointerDown(id, at(from));
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            input.pointerMove(id, at(from + (to - from) * i / steps));
        }
        if (how == Release::Hold) frames(12);
        input.pointerUp(id, at(to));
    }
    void tapAt(double along) {
        input.pointerDown(0, at(along));
        input.pointerUp(0, at(along));
    }
    double pos() const {
        Point p = scroll->scrollPosition();
        return axis_ == ScrollAxis::Vertical ? p.y : p.x;
    }

    Stage stage{200, 400};
    InputDispatcher input{stage};
    Scheduler scheduler;
    Rect viewport{0, 0, 200, 300};
    ScrollAxis axis_ = ScrollAxis::Vertical;
    Container* box = nullptr;
    Container* sheet = nullptr;
    std::unique_ptr<ScrollController> scroll;
    std::vector<int> taps;
};

TEST_F(ScrollTest, DragMovesWithTheFingerAndEndsInsideTheRange) {
    struct Case {
        const char* what;
        ScrollAxis axis;
        double from, to;
        double restPos;  // scroll position at rest, in sheet units
    };
    // The range is 0 .. 1400 sheet units (700 container pixels at scale 0.5).
    const Case cases[] = {
        {"up by 100 pixels", ScrollAxis::Vertical, 300, 200, 200},
        {"down from the top springs back", ScrollAxis::Vertical, 100, 300, 0},
        {"far past the end springs back to it", ScrollAxis::Vertical, 340, -600, 1400},
        {"horizontal strip, left by 60", ScrollAxis::Horizontal, 150, 90, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage.removeChildren();
        taps.clear();
        build(c.axis);
        input.pointerDown(0, at(c.from));
        for (int i = 1; i <= 10; ++i) {
            frames(1);
            input.pointerMove(0, at(c.from + (c.to - c.from) * i / 10));
        }
        double finger = (c.from - c.to) * 2;  // what the finger asked for, in sheet units
        if (c.restPos == finger) {
            EXPECT_NEAR(pos(), finger, 1e-9) << "the content moves with the finger";
        } else {
            EXPECT_TRUE(pos() != c.restPos && std::abs(pos() - c.restPos) < std::abs(finger - c.restPos))
                << "past an end the content lags behind the finger: " << pos();
        }
        EXPECT_TRUE(scroll->isMoving());
        frames(12);
        input.pointerUp(0, at(c.to));
        framesUntilRest();
        EXPECT_FALSE(scroll->isMoving());
        EXPECT_NEAR(pos(), c.restPos, 1e-9);
        EXPECT_TRUE(taps.empty()) << "a drag is no tap";
        EXPECT_FALSE(scheduler.hasFrameTicks()) << "at rest nothing ticks";
        // The clip keeps the sheet's visible part exactly on the view port.
        EXPECT_EQ(sheet->getBounds(nullptr), (Rect{0, 50, 200, 300}));
    }
}

TEST_F(ScrollTest, FlingCoastsComesToRestAndStopsTicking) {
    build(ScrollAxis::Vertical);
    swipe(300, 200, 4, Release::Fling);  // 100 px in 4 frames: 1500 px/s
    double released = pos();
    EXPECT_NEAR(released, 200, 1e-9);
    EXPECT_TRUE(scroll->isMoving());
    EXPECT_TRUE(scheduler.hasFrameTicks());
    int n = framesUntilRest();
    EXPECT_GT(n, 10);
    EXPECT_LT(n, 300) << "friction brings it to rest within a few seconds";
    EXPECT_GT(pos(), released + 200) << "inertia carried it on";
    EXPECT_LE(pos(), 1400);
    EXPECT_FALSE(scheduler.hasFrameTicks());
    double rest = pos();
    frames(30);
    EXPECT_EQ(pos(), rest);

    // A hard fling at the end overshoots and comes back exactly to it.
    swipe(300, 100, 2, Release::Fling);
    bool overshot = false;
    for (int i = 0; i < 600 && scroll->isMoving(); ++i) {
        frames(1);
        overshot = overshot || pos() > 1400;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(pos(), 1400);
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

TEST_F(ScrollTest, TapReachesTheTileOnlyAtRest) {
    build(ScrollAxis::Vertical);
    tapAt(60 + 250);  // container y 260: the third tile
    EXPECT_EQ(taps, (std::vector<int>{2}));

    // A small wobble under the threshold is still a tap.
    taps.clear();
    input.pointerDown(0, at(120));
    input.pointerMove(0, at(126));
    input.pointerUp(0, at(124));
    EXPECT_EQ(taps, (std::vector<int>{0}));

    taps.clear();
    swipe(300, 150, 5, Release::Fling);
    ASSERT_TRUE(scroll->isMoving());
    frames(3);
    double caught = pos();
    tapAt(200);
    EXPECT_TRUE(taps.empty()) << "a press on the moving list stops it and taps nothing";
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_EQ(pos(), caught);
    frames(30);
    EXPECT_EQ(pos(), caught);
    EXPECT_FALSE(scheduler.hasFrameTicks());

    tapAt(200);  // container y 150 over the sheet moved by caught/2 pixels
    int expected = static_cast<int>(std::floor((150 + caught / 2) / 100));
    EXPECT_EQ(taps, (std::vector<int>{expected}));
}

TEST_F(ScrollTest, ContentIsShownOnWholePixelsAndSettlingContentTakesATap) {
    build(ScrollAxis::Vertical);
    box->setY(50.4);  // the view sits between two pixels
    auto shownY = [&] { return sheet->matrixToGlobal().ty; };
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
    swipe(300, 200, 4, Release::Fling);
    double last = pos();
    int frameCount = 0;
    while (scroll->isMoving() && frameCount < 600) {
        frames(1);
        ++frameCount;
        ASSERT_TRUE(whole(shownY())) << "frame " << frameCount << ": the sheet at y " << shownY();
        EXPECT_GE(pos(), last - 1e-9) << "the motion goes on from its exact place";
        last = pos();
    }
    EXPECT_GT(pos(), 400) << "inertia carried it on, past the pixel rounding";
    EXPECT_TRUE(whole(shownY()));

    // Pulled past the end and let go, it springs back; in its last pixels it looks still for
    // a few frames, and a press then taps the tile under the finger.
    scroll->scrollTo({0, 0});
    swipe(100, 300, 10, Release::Hold);
    bool tapped = false;
    double shownBefore = shownY();
    int still = 0;
    for (int i = 0; i < 600 && scroll->isMoving(); ++i) {
        frames(1);
        still = shownY() == shownBefore ? still + 1 : 0;
        if (still == 3 && scroll->isMoving()) {
            taps.clear();
            tapAt(120);
            EXPECT_EQ(taps, (std::vector<int>{0}));
            EXPECT_FALSE(scroll->isMoving());
            tapped = true;
            break;
        }
        shownBefore = shownY();
    }
    EXPECT_TRUE(tapped) << "the spring back has no still-looking moment";
    EXPECT_NEAR(pos(), 0, 1) << "at the top, within the pixel the view sits on";
    EXPECT_TRUE(whole(shownY()));
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

TEST_F(ScrollTest, GesturesThatDoNotBelongToTheScrollView) {
    build(ScrollAxis::Vertical);
    auto& cover = stage.add<Container>();  // something drawn over the top half of the list
    fill(cover, 200, 150);
    struct Case {
        const char* what;
        Point from, to;
        bool tap;
    };
    const Case cases[] = {
        {"starts below the view port, on the container's fill", {100, 380}, {100, 200}, false},
        {"starts on an object drawn over the list", {100, 100}, {100, 10}, false},
        {"goes across the axis", {100, 250}, {160, 244}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input.pointerDown(0, c.from);
        for (int i = 1; i <= 5; ++i) {
            frames(1);
            input.pointerMove(0, {c.from.x + (c.to.x - c.from.x) * i / 5, c.from.y + (c.to.y - c.from.y) * i / 5});
            EXPECT_FALSE(scroll->isMoving());
        }
        input.pointerUp(0, c.to);
        EXPECT_EQ(pos(), 0);
    }

    // Content that fits the view port never scrolls, and its taps still arrive.
    stage.removeChildren();
    build(ScrollAxis::Vertical, 2);
    swipe(200, 100, 5, Release::Fling);
    EXPECT_FALSE(scroll->isMoving());
    EXPECT_EQ(pos(), 0);
    taps.clear();
    tapAt(100);
    EXPECT_EQ(taps, (std::vector<int>{0}));
}

TEST_F(ScrollTest, PositionIsKeptAndRestoredAndDetachLeavesTheContentAlone) {
    build(ScrollAxis::Vertical);
    scroll->scrollTo({0, 600});
    EXPECT_EQ(scroll->scrollPosition(), (Point{0, 600}));
    EXPECT_EQ(sheet->y(), -300);
    scroll->scrollTo({0, 5000});
    EXPECT_EQ(pos(), 1400) << "clamped to the end";
    scroll->scrollTo({0, 900});
    Point kept = scroll->scrollPosition();

    scroll->detach();
    EXPECT_FALSE(sheet->clipRect().has_value());
    EXPECT_EQ(sheet->y(), -450) << "the content stays where it was";
    swipe(300, 100, 5, Release::Fling);
    EXPECT_EQ(sheet->y(), -450) << "no longer scrolls";
    EXPECT_FALSE(scheduler.hasFrameTicks());
    tapAt(60);  // container y 10 → sheet pixel 460 → tile 4
    EXPECT_EQ(taps, (std::vector<int>{4}));

    // As the menu does: a new controller on a freshly laid out sheet, scrolled back.
    sheet->setY(0);
    ScrollController again(input, scheduler, ScrollAxis::Vertical);
    ASSERT_TRUE(again.attach(*sheet, *box, viewport));
    again.scrollTo(kept);
    EXPECT_EQ(again.scrollPosition(), kept);
    EXPECT_EQ(sheet->getBounds(nullptr), (Rect{0, 50, 200, 300}));

    // Destroying a controller detaches it, even in mid-flight.
    {
        ScrollController brief(input, scheduler, ScrollAxis::Vertical);
        again.detach();
        ASSERT_TRUE(brief.attach(*sheet, *box, viewport));
        swipe(300, 100, 4, Release::Fling);
        EXPECT_TRUE(brief.isMoving());
    }
    EXPECT_FALSE(sheet->clipRect().has_value());
    EXPECT_FALSE(scheduler.hasFrameTicks());
    double y = sheet->y();
    swipe(300, 100, 5, Release::Fling);
    EXPECT_EQ(sheet->y(), y);
}

TEST_F(ScrollTest, RefusesContentOutsideTheContainer) {
    build(ScrollAxis::Vertical);
    auto& stray = stage.add<Container>();
    ScrollController other(input, scheduler, ScrollAxis::Vertical);
    log::CaptureForTest capture;
    EXPECT_FALSE(other.attach(stray, *box, viewport));
    EXPECT_TRUE(capture.contains("not a child"));
    EXPECT_FALSE(other.attached());
}

}  // namespace
}  // namespace pintalo

namespace pintalo {
namespace {

// The wheel over the view port moves the content as a drag by the same distance would, at
// once and never past the ends; over anything else it is left to other scroll views. A
// vertical wheel scrolls a horizontal strip too.
TEST_F(ScrollTest, TheWheelScrollsTheViewUnderItWithinItsRange) {
    struct Case {
        const char* what;
        ScrollAxis axis;
        Point at;
        Point delta;       // stage pixels, as InputDispatcher::wheel takes them
        bool taken;
        double restPos;    // sheet units
    };
    const Case cases[] = {
        {"down a notch", ScrollAxis::Vertical, {100, 150}, {0, -60}, true, 120},
        {"far past the end", ScrollAxis::Vertical, {100, 150}, {0, -5000}, true, 1400},
        {"up at the top", ScrollAxis::Vertical, {100, 150}, {0, 60}, true, 0},
        {"below the view port", ScrollAxis::Vertical, {100, 380}, {0, -60}, false, 0},
        {"a horizontal strip by a vertical wheel", ScrollAxis::Horizontal, {100, 150}, {0, -50}, true, 100},
        {"a horizontal strip sideways", ScrollAxis::Horizontal, {100, 150}, {-30, 0}, true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.removeChildren();
        build(c.axis);
        EXPECT_EQ(input.wheel(c.at, c.delta), c.taken);
        EXPECT_NEAR(pos(), c.restPos, 1e-6);
        EXPECT_FALSE(scroll->isMoving());
        EXPECT_TRUE(taps.empty());
    }
    // Detached, the controller no longer hears the wheel.
    scroll->detach();
    EXPECT_FALSE(input.wheel({100, 150}, {0, -60}));
}

}  // namespace
}  // namespace pintalo
