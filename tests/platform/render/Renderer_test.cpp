#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <random>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/render/Image.h"
#include "platform/render/Painter.h"
#include "platform/render/CairoGuards.h"
#include "platform/render/BandWorkers.h"
#include "platform/render/RenderTestUtil.h"

namespace pintalo {
namespace {

using rendertest::addRect;
using rendertest::opaque;

// Channels of a stored pixel, for comparisons with a tolerance.
struct Rgba {
    int a, r, g, b;
};
Rgba channels(uint32_t p) {
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}
void expectNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    Rgba x = channels(actual), y = channels(expected);
    EXPECT_LE(std::abs(x.a - y.a), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(std::abs(x.r - y.r), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(std::abs(x.g - y.g), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(std::abs(x.b - y.b), tolerance) << std::hex << actual << " vs " << expected;
}

bool covers(const std::vector<Rect>& rects, const Rect& area) {
    for (const auto& r : rects)
        if (r.x <= area.x && r.y <= area.y && r.right() >= area.right() && r.bottom() >= area.bottom()) return true;
    return false;
}

double totalArea(const std::vector<Rect>& rects) {
    double a = 0;
    for (const auto& r : rects) a += r.width * r.height;
    return a;
}

// Checks that the incremental frame shows what a fresh full drawing shows.
void expectMatchesFreshDraw(const Renderer& r, const Stage& stage, int tolerance = 0) {
    Image fresh = Renderer::drawFresh(stage, r.scale());
    EXPECT_LE(Image::maxChannelDifference(r.frame(), fresh), tolerance)
        << Image::countDifferentPixels(r.frame(), fresh, tolerance) << " pixels differ";
}

TEST(RendererPixels, RectLandsWhereItIsPlaced) {
    Stage stage(100, 80);
    addRect(stage, 10, 20, 30, 10, 0xFF0000);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(10, 20), opaque(0xFF0000));
    EXPECT_EQ(r.pixel(39, 29), opaque(0xFF0000));
    EXPECT_EQ(r.pixel(40, 25), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(9, 25), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(20, 30), opaque(0xFFFFFF));
}

TEST(RendererPixels, TransformsOfContainersAndShapesCompose) {
    Stage stage(200, 200);
    auto& group = stage.add<Container>();
    group.setPosition(100, 100);
    group.setScale(2);
    auto& bar = addRect(group, 0, 0, 20, 5, 0x0000FF);
    bar.setRotation(90);  // now points down: x in [-5, 0], y in [0, 20], then doubled
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(95, 105), opaque(0x0000FF));
    EXPECT_EQ(r.pixel(91, 138), opaque(0x0000FF));
    EXPECT_EQ(r.pixel(102, 110), opaque(0xFFFFFF));  // right of the turned bar
    EXPECT_EQ(r.pixel(95, 142), opaque(0xFFFFFF));   // past its doubled end
}

TEST(RendererPixels, AlphaIsPerObjectAndPerGroup) {
    Stage stage(100, 100);
    auto& half = addRect(stage, 0, 0, 20, 20, 0xFF0000);
    half.setAlpha(0.5);
    // Two overlapping rectangles in a half-transparent container: the group fades as one,
    // so the red one must not show through the blue one.
    auto& group = stage.add<Container>();
    group.setAlpha(0.5);
    addRect(group, 40, 0, 30, 30, 0xFF0000);
    addRect(group, 50, 0, 30, 30, 0x0000FF);
    // A shape with a fill and a stroke behaves like a group too.
    auto& outlined = stage.add<Shape>();
    outlined.graphics().lineStyle(10, Color::fromRgb(0x0000FF));
    outlined.graphics().beginFill(Color::fromRgb(0xFF0000));
    outlined.graphics().drawRect(20, 60, 40, 30);
    outlined.setAlpha(0.5);
    Renderer r;
    r.render(stage);
    expectNear(r.pixel(10, 10), opaque(0xFF8080));
    expectNear(r.pixel(45, 10), opaque(0xFF8080));
    expectNear(r.pixel(60, 10), opaque(0x8080FF));  // blue over white, no red beneath
    expectNear(r.pixel(20, 75), opaque(0x8080FF));  // on the stroke over the fill
    expectNear(r.pixel(40, 75), opaque(0xFF8080));
}

TEST(RendererPixels, TintColoursEveryDrawnPixelKeepingCoverage) {
    Stage stage(100, 100);
    auto& group = stage.add<Container>();
    addRect(group, 0, 0, 20, 20, 0xFF0000);
    auto& faint = addRect(group, 40, 0, 20, 20, 0x0000FF);
    faint.setAlpha(0.5);
    group.setTint(Color::fromRgb(0x00FF00));
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(10, 10), opaque(0x00FF00));
    expectNear(r.pixel(50, 10), opaque(0x80FF80));
    EXPECT_EQ(r.pixel(30, 10), opaque(0xFFFFFF));
    group.clearTint();
    r.render(stage);
    EXPECT_EQ(r.pixel(10, 10), opaque(0xFF0000));
}

// A tinted clip of drawings (a dot of a lattice) is painted path by path in the tint colour:
// where translucent paths overlap, the tint takes their joint coverage, as through a mask.
TEST(RendererPixels, AnOpaqueTintOverOverlappingTranslucentPathsTakesTheirCoverage) {
    Stage stage(100, 40);
    auto& dot = stage.add<Container>();
    auto& shape = dot.add<Shape>();
    shape.graphics().beginFill(Color::fromRgb(0xFF0000, 0.3));
    shape.graphics().drawRect(0, 0, 40, 20);
    shape.graphics().endFill();
    shape.graphics().beginFill(Color::fromRgb(0x0000FF, 0.5));
    shape.graphics().drawRect(20, 0, 40, 20);
    shape.graphics().endFill();
    dot.setTint(Color::fromRgb(0x00FF00));
    Renderer r;
    r.render(stage);
    expectNear(r.pixel(10, 10), opaque(0xB3FFB3));  // 0.3 of green over white
    expectNear(r.pixel(30, 10), opaque(0x59FF59));  // 0.65: 0.3 and 0.5 together
    expectNear(r.pixel(50, 10), opaque(0x80FF80));
    EXPECT_EQ(r.pixel(80, 10), opaque(0xFFFFFF));
    // Half transparent, the clip is masked as a whole, as before.
    dot.setAlpha(0.5);
    r.render(stage);
    expectNear(r.pixel(30, 10), opaque(0xADFFAD));
}

TEST(RendererPixels, HiddenAndTransparentObjectsDrawNothing) {
    Stage stage(60, 60);
    addRect(stage, 0, 0, 20, 20, 0xFF0000).setVisible(false);
    addRect(stage, 30, 0, 20, 20, 0xFF0000).setAlpha(0);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(10, 10), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(40, 10), opaque(0xFFFFFF));
}

TEST(RendererPixels, GradientsRunAlongTheirAxisUnderTheirTransform) {
    Stage stage(120, 60);
    auto& s = stage.add<Shape>();
    PathItem item;
    item.commands = {{PathCommand::Op::Move, {{0, 0}}}, {PathCommand::Op::Line, {{100, 0}}},
                     {PathCommand::Op::Line, {{100, 20}}}, {PathCommand::Op::Line, {{0, 20}}},
                     {PathCommand::Op::Close, {}}};
    item.fill.kind = Paint::Kind::Linear;
    item.fill.p1 = {0, 0};
    item.fill.p2 = {100, 0};
    item.fill.stops = {{0, Color::fromRgb(0xFF0000)}, {1, Color::fromRgb(0x0000FF)}};
    s.graphics().addItem(item);
    // The same gradient turned to run top to bottom through its transform.
    auto& turned = stage.add<Shape>();
    turned.setY(30);
    item.fill.gradientTransform = Matrix::scaling(1, 0.2) * Matrix::rotationDegrees(90);
    turned.graphics().addItem(item);
    Renderer r;
    r.render(stage);
    Rgba left = channels(r.pixel(2, 10)), right = channels(r.pixel(97, 10)), mid = channels(r.pixel(50, 10));
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_NEAR(mid.b, 128, 6);
    Rgba top = channels(r.pixel(50, 31)), bottom = channels(r.pixel(50, 48));
    EXPECT_GT(top.r, 200);
    EXPECT_GT(bottom.b, 200);
}

TEST(RendererPixels, StrokesFollowCapsAndJoins) {
    Stage stage(100, 60);
    auto line = [&](LineCap cap, double y) {
        auto& s = stage.add<Shape>();
        PathItem item;
        item.commands = {{PathCommand::Op::Move, {{20, y}}}, {PathCommand::Op::Line, {{80, y}}}};
        item.stroke = Paint::solid(Color::fromRgb(0x000000));
        item.strokeWidth = 10;
        item.cap = cap;
        s.graphics().addItem(item);
    };
    line(LineCap::Butt, 10);
    line(LineCap::Square, 30);
    line(LineCap::Round, 50);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(17, 10), opaque(0xFFFFFF));  // butt ends at the end point
    EXPECT_EQ(r.pixel(17, 30), opaque(0x000000));  // square reaches half the width past it
    EXPECT_EQ(r.pixel(17, 50), opaque(0x000000));  // round reaches past it on the axis
    EXPECT_EQ(r.pixel(15, 45), opaque(0xFFFFFF));  // but not into the corner
    EXPECT_EQ(r.pixel(16, 26), opaque(0x000000));
}

TEST(RendererPixels, ClipRectCutsTheSubtree) {
    Stage stage(100, 100);
    auto& port = stage.add<Container>();
    port.setPosition(10, 10);
    addRect(port, 0, 0, 80, 80, 0xFF0000);
    port.setClipRect(Rect{0, 0, 30, 30});
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(35, 35), opaque(0xFF0000));
    EXPECT_EQ(r.pixel(45, 20), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(20, 45), opaque(0xFFFFFF));
}

// Counts pixels that are not the background inside a box.
int inkIn(const Image& img, const Rect& box) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < box.bottom(); ++y)
        for (int x = static_cast<int>(box.x); x < box.right(); ++x) n += img.pixel(x, y) != opaque(0xFFFFFF);
    return n;
}

TEST(RendererPixels, TextFieldsAndLetteringDraw) {
    Stage stage(300, 120);
    auto& label = stage.add<TextField>();
    label.setText("Hello 42");
    label.setFontSize(30);
    label.setColor(Color::fromRgb(0x000000));
    label.setPosition(10, 10);
    // Lettering inside a drawing, centred on its anchor.
    auto& art = stage.add<Shape>();
    TextItem t;
    t.text = "7";
    t.fontSize = 40;
    t.color = Color::fromRgb(0x0000FF);
    t.position = {150, 100};
    t.anchor = TextItem::Anchor::Middle;
    art.graphics().addText(t);
    Renderer r;
    r.render(stage);
    Rect labelBox{10, 10, label.textWidth(), label.textHeight()};
    EXPECT_GT(label.textWidth(), 60);
    EXPECT_GT(inkIn(r.frame(), labelBox), 100);
    EXPECT_EQ(inkIn(r.frame(), {10 + label.textWidth() + 2, 10, 40, 40}), 0);
    // The digit sits above its baseline, around x = 150.
    EXPECT_GT(inkIn(r.frame(), {135, 65, 30, 35}), 50);
    EXPECT_EQ(inkIn(r.frame(), {100, 101, 100, 19}), 0);
    int blue = 0;
    for (int y = 65; y < 100; ++y)
        for (int x = 135; x < 165; ++x) blue += r.pixel(x, y) == opaque(0x0000FF);
    EXPECT_GT(blue, 20);
}

TEST(RendererPixels, AlignedTextStaysInItsBox) {
    Stage stage(300, 60);
    auto& label = stage.add<TextField>();
    label.setText("88");
    label.setFontSize(30);
    label.setAlign(TextAlign::Right, 200);
    label.setColor(Color::fromRgb(0x000000));
    Renderer r;
    r.render(stage);
    EXPECT_EQ(inkIn(r.frame(), {0, 0, 200 - label.textWidth() - 1, 60}), 0);
    EXPECT_GT(inkIn(r.frame(), {200 - label.textWidth(), 0, label.textWidth(), 60}), 50);
}

TEST(RendererDamage, MovingOneSmallObjectDamagesOnlyItsOldAndNewAreas) {
    Stage stage(400, 400);
    for (int i = 0; i < 10; ++i) addRect(stage, 20 + 35 * i, 350, 20, 20, 0x00AA00);
    auto& dot = addRect(stage, 100, 100, 10, 10, 0xFF0000);
    Renderer r;
    r.render(stage);
    dot.setPosition(300, 250);
    auto damage = r.render(stage);
    EXPECT_TRUE(covers(damage, {100, 100, 10, 10}));
    EXPECT_TRUE(covers(damage, {300, 250, 10, 10}));
    EXPECT_LE(totalArea(damage), 2 * 14 * 14);
    EXPECT_EQ(r.lastStats().leavesDrawn, 1);  // every other shape was culled
    EXPECT_EQ(r.pixel(105, 105), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(305, 255), opaque(0xFF0000));
    expectMatchesFreshDraw(r, stage);
}

TEST(RendererDamage, RemovingAnObjectRepaintsItsOldArea) {
    Stage stage(200, 200);
    auto& big = addRect(stage, 0, 0, 200, 100, 0x0000FF);
    auto& gone = addRect(stage, 50, 150, 20, 20, 0xFF0000);
    (void)big;
    Renderer r;
    r.render(stage);
    stage.removeChild(gone);
    auto damage = r.render(stage);
    EXPECT_TRUE(covers(damage, {50, 150, 20, 20}));
    EXPECT_LE(totalArea(damage), 24 * 24);
    EXPECT_EQ(r.pixel(60, 160), opaque(0xFFFFFF));
    EXPECT_EQ(r.lastStats().leavesDrawn, 0);
    expectMatchesFreshDraw(r, stage);
}

TEST(RendererDamage, NothingChangedMeansNothingDrawn) {
    Stage stage(100, 100);
    addRect(stage, 10, 10, 50, 50, 0xFF0000);
    Renderer r;
    EXPECT_FALSE(r.render(stage).empty());
    // Mark a pixel behind the renderer's back: a frame with no change must leave it.
    Image& img = r.frame();
    reinterpret_cast<uint32_t*>(img.data())[0] = 0xFF123456;
    img.markDirty();
    EXPECT_TRUE(r.render(stage).empty());
    EXPECT_EQ(r.pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(r.lastStats().leavesDrawn, 0);
    EXPECT_FALSE(stage.needsRender());
    // Setting a property to the value it has is no change either.
    stage.getChildAt(0)->setPosition(10, 10);
    EXPECT_TRUE(r.render(stage).empty());
}

TEST(RendererDamage, OwnChangesOfContainersRepaintTheirSubtree) {
    Stage stage(200, 100);
    auto& a = stage.add<Container>();
    addRect(a, 10, 10, 40, 40, 0xFF0000);
    auto& b = stage.add<Container>();
    addRect(b, 30, 30, 40, 40, 0x0000FF);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(40, 40), opaque(0x0000FF));
    // Raising a container changes what is on top where the two overlap.
    stage.setChildIndex(a, 1);
    r.render(stage);
    EXPECT_EQ(r.pixel(40, 40), opaque(0xFF0000));
    a.setVisible(false);
    r.render(stage);
    EXPECT_EQ(r.pixel(20, 20), opaque(0xFFFFFF));
    a.setVisible(true);
    a.setAlpha(0.5);
    r.render(stage);
    expectMatchesFreshDraw(r, stage);
    stage.setBackground(Color::fromRgb(0x000000));
    auto damage = r.render(stage);
    EXPECT_TRUE(covers(damage, {0, 0, 200, 100}));
    EXPECT_EQ(r.pixel(150, 90), opaque(0x000000));
}

TEST(RendererDamage, ResizedStageGetsAWholeNewFrame) {
    Stage stage(100, 100);
    addRect(stage, 0, 0, 300, 300, 0x00FF00);
    Renderer r;
    r.render(stage);
    stage.setSize(150, 120);
    auto damage = r.render(stage);
    EXPECT_EQ(r.frame().width(), 150);
    EXPECT_EQ(r.frame().height(), 120);
    EXPECT_TRUE(covers(damage, {0, 0, 150, 120}));
    EXPECT_EQ(r.pixel(140, 110), opaque(0x00FF00));
}

TEST(RendererDamage, ObjectsOffScreenAreCulled) {
    Stage stage(100, 100);
    for (int i = 0; i < 20; ++i) addRect(stage, 200 + i * 30, 0, 20, 20, 0xFF0000);
    addRect(stage, 10, 10, 20, 20, 0x0000FF);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.lastStats().leavesDrawn, 1);
}

// A container of many small shapes that stays still while something else animates.
struct LayerScene {
    Stage stage{300, 300};
    Container& panel = stage.add<Container>();
    Shape& ticker = addRect(stage, 0, 290, 10, 10, 0x000000);

    LayerScene() {
        panel.setPosition(20, 20);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                auto& s = panel.add<Shape>();
                s.graphics().lineStyle(2, Color::fromRgb(0x333333));
                s.graphics().beginFill(Color::fromRgb(0x20A0F0 + i * 0x10 + j * 0x1000));
                s.graphics().drawCircle(15 + i * 30, 15 + j * 30, 12);
            }
    }
    // Frames in which only the ticker moves, so the panel stays unchanged.
    void tick(Renderer& r, int frames) {
        for (int i = 0; i < frames; ++i) {
            ticker.setX(ticker.x() == 0 ? 5 : 0);
            r.render(stage);
        }
    }
};

TEST(RendererDamage, WhatLiesWhollyUnderAnOpaqueCardIsNotDrawn) {
    // A board with a pulsing marker, a rounded opaque card over part of it (in another branch
    // of the tree, as a tutorial is), a half-transparent card beside it, and a badge on top.
    Stage stage{300, 300};
    auto& board = stage.add<Container>();
    addRect(board, 10, 10, 280, 280, 0xF0E8D8);
    auto& marker = board.add<Shape>();
    marker.graphics().beginFill(Color::fromRgb(0x30C080));
    marker.graphics().drawCircle(0, 0, 10);
    marker.setPosition(100, 100);
    auto& tutorial = stage.add<Container>();
    auto& card = tutorial.add<Shape>();
    card.graphics().beginFill(Color::fromRgb(0xFFFFFF));
    card.graphics().drawRoundRect(40, 40, 160, 160, 16);
    auto& glass = addRect(tutorial, 210, 40, 70, 160, 0x3060F0);
    glass.setAlpha(0.5);
    auto& badge = addRect(stage, 90, 90, 12, 12, 0xE04040);
    Renderer r(LayerCache::Off);  // every leaf is drawn by the painter, so the count tells
    r.render(stage);
    // The marker pulses at each place; a frame draws what its damage (the marker's area)
    // meets, less what lies wholly under the opaque card drawn after it.
    struct Case {
        const char* what;
        Point at;
        int leaves;  // drawn in a frame where only the marker changed
    };
    const Case cases[] = {
        {"under the card: the board and the card", {120, 130}, 2},
        {"under the card and the badge: the board, the card and the badge", {96, 96}, 3},
        {"peeking out of the card: the board, the marker and the card", {45, 120}, 3},
        {"under the half-transparent card: the board, the marker and the glass", {245, 120}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        marker.setScale(1);
        marker.setPosition(c.at.x, c.at.y);
        r.render(stage);
        for (double scale : {1.3, 1.1}) {
            marker.setScale(scale);
            r.render(stage);
            EXPECT_EQ(r.lastStats().leavesDrawn, c.leaves) << "scale " << scale;
            expectMatchesFreshDraw(r, stage, 2);
        }
    }
    // The card moves away: the marker under where it was shows again.
    marker.setPosition(120, 130);
    r.render(stage);
    tutorial.setX(150);
    r.render(stage);
    expectMatchesFreshDraw(r, stage, 2);
    EXPECT_EQ(r.pixel(120, 130), opaque(0x30C080));
    (void)badge;
}

// Everything that crosses the cuts between bands: strokes from top to bottom, a gradient, a
// translucent group, a tinted group, a clip, text, and a sheet to be cached as a layer.
struct BandScene {
    Stage stage{240, 400};
    Shape& lines = stage.add<Shape>();
    Shape& glow = stage.add<Shape>();
    Container& glass = stage.add<Container>();
    Container& tinted = stage.add<Container>();
    TextField& label = stage.add<TextField>();
    Container& sheet = stage.add<Container>();

    BandScene() {
        stage.setBackground(Color::fromRgb(0xFAF0E0));
        for (int i = 0; i < 12; ++i) {
            lines.graphics().lineStyle(1.5 + i % 4, Color::fromRgb(0x203040 + i * 0x0A0B03));
            lines.graphics().moveTo(i * 20.3, 0.5);
            lines.graphics().lineTo(240 - i * 17.7, 399.5);
        }
        PathItem ramp;
        ramp.commands = {{PathCommand::Op::Move, {{0, 0}}},    {PathCommand::Op::Line, {{180, 0}}},
                         {PathCommand::Op::Line, {{180, 300}}}, {PathCommand::Op::Line, {{0, 300}}},
                         {PathCommand::Op::Close, {}}};
        ramp.fill.kind = Paint::Kind::Linear;
        ramp.fill.p1 = {0, 0};
        ramp.fill.p2 = {0, 300};
        ramp.fill.stops = {{0, Color::fromRgb(0xFF8040, 0.8)}, {1, Color::fromRgb(0x4080FF, 0.5)}};
        glow.graphics().addItem(ramp);
        glow.setPosition(30.4, 50.7);
        glass.setAlpha(0.6);
        addRect(glass, 10, 90, 200, 150, 0x30C080);
        addRect(glass, 60, 140, 100, 220, 0xC03080);
        tinted.setTint(Color::fromRgb(0x8040C0, 0.7));
        tinted.setClipRect(Rect{0, 0, 120, 260});
        tinted.setPosition(100, 120);
        addRect(tinted, -20, -20, 200, 300, 0x000000);
        label.setText("Band 42");
        label.setFontSize(44);
        label.setPosition(12, 170);
        sheet.setPosition(20, 230);
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j) {
                auto& dot = sheet.add<Shape>();
                dot.graphics().lineStyle(2, Color::fromRgb(0x333333));
                dot.graphics().beginFill(Color::fromRgb(0x20A0F0 + i * 0x10 + j * 0x1000));
                dot.graphics().drawCircle(20 + i * 40, 20 + j * 40, 17);
            }
    }
};

TEST(RendererBands, BandsPaintedSideBySideEqualOnePainter) {
    // The same scene twice, under the same changes: one painted by a single painter, one in
    // bands by four.
    BandScene a, b;
    BandWorkers one(1), four(4);
    Renderer alone, side;
    alone.setBandWorkers(&one);
    side.setBandWorkers(&four);
    auto both = [&](const std::function<void(BandScene&)>& change) {
        change(a);
        change(b);
        alone.render(a.stage);
        side.render(b.stage);
        EXPECT_EQ(Image::maxChannelDifference(side.frame(), alone.frame()), 0)
            << Image::countDifferentPixels(side.frame(), alone.frame(), 0) << " pixels differ";
        EXPECT_EQ(side.lastStats().leavesDrawn, alone.lastStats().leavesDrawn);
        EXPECT_EQ(side.lastStats().damagedArea, alone.lastStats().damagedArea);
        EXPECT_EQ(side.lastStats().layersReused, alone.lastStats().layersReused);
    };
    both([](BandScene&) {});
    // A new background repaints every row: a row no band painted keeps the old colour.
    both([](BandScene& s) { s.stage.setBackground(Color::fromRgb(0x102030)); });
    // Still frames: the sheet becomes a layer, then a frame repaints everything around it.
    for (int i = 0; i < 8; ++i) both([i](BandScene& s) { s.label.setX(i % 2 ? 12 : 13); });
    alone.invalidateAll();
    side.invalidateAll();
    both([](BandScene&) {});
    EXPECT_GE(side.lastStats().layersReused + side.lastStats().layersBuilt, 1);
    // Changes inside the cached sheet: its bands are drawn again, side by side, before the
    // frame composites it.
    both([](BandScene& s) {
        for (int i : {0, 19}) {
            auto* dot = dynamic_cast<Shape*>(s.sheet.getChildAt(i));
            dot->graphics().clear();
            dot->graphics().beginFill(Color::fromRgb(0xF0A020));
            dot->graphics().drawCircle(i ? 180 : 20, i ? 140 : 20, 19);
        }
    });
    EXPECT_EQ(side.lastStats().layersReused, 1);
    // Two distant changes, each repainted by the bands they fall in.
    both([](BandScene& s) {
        s.glow.setY(60.2);
        s.sheet.setX(21);
    });
    expectMatchesFreshDraw(side, b.stage, 16);
}

// Band painters draw one cached layer at the same moment, each with its own transform and
// sampling. Each must read the layer's pixels through Cairo objects of its own: Cairo sets a
// source surface's transform and filter for every draw from it, so two painters sharing the
// layer's surface as their source would draw through each other's transform (ThreadSanitizer,
// `make tsan`, reports that race; without it, a torn draw shows as wrong pixels here).
TEST(RendererBands, PaintersDrawingOneLayerAtOnceShareNoCairoObject) {
    Image layer(64, 64);
    {
        CairoContext cr(layer.surface());
        for (int i = 0; i < 8; ++i) {
            cairo_set_source_rgba(cr.get(), i / 8.0, 1 - i / 8.0, 0.5, 1);
            cairo_rectangle(cr.get(), i * 8, 0, 8, 64);
            cairo_fill(cr.get());
        }
    }
    cairo_surface_flush(layer.surface());
    struct Way {
        Matrix toLayer;
        Painter::Sampling sampling;
    };
    const std::vector<Way> ways = {{Matrix::translation(-3, -5), Painter::Sampling::Exact},
                                   {Matrix::scaling(0.5, 0.5), Painter::Sampling::Smooth},
                                   {Matrix::translation(10, 0) * Matrix::scaling(2, 2), Painter::Sampling::Smooth},
                                   {Matrix::translation(-20, -7), Painter::Sampling::Exact}};
    auto drawOnce = [&](const Way& way, Image& into) {
        CairoContext cr(into.surface());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
        Painter painter(cr.get(), Painter::Mode::Fresh);
        painter.composite(layer.surface(), way.toLayer, way.sampling, 1.0, std::nullopt, Rect{0, 0, 96, 96});
    };
    std::vector<Image> expected;
    for (const Way& way : ways) {
        expected.emplace_back(96, 96);
        drawOnce(way, expected.back());
    }
    BandWorkers four(4);
    std::vector<Image> drawn;
    for (size_t i = 0; i < ways.size(); ++i) drawn.emplace_back(96, 96);
    std::vector<int> worst(ways.size(), 0);
    for (int round = 0; round < 50; ++round) {
        four.run(static_cast<int>(ways.size()), [&](int i) {
            drawOnce(ways[static_cast<size_t>(i)], drawn[static_cast<size_t>(i)]);
            worst[static_cast<size_t>(i)] = std::max(
                worst[static_cast<size_t>(i)],
                Image::maxChannelDifference(drawn[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]));
        });
    }
    for (size_t i = 0; i < ways.size(); ++i) EXPECT_EQ(worst[i], 0) << "way " << i;
}

// A sheet of ten rounded rows, taller than its 200x300 stage as a menu is, clipped to the screen.
Container& addTallSheet(Stage& stage) {
    auto& sheet = stage.add<Container>();
    for (int row = 0; row < 10; ++row) {
        auto& s = sheet.add<Shape>();
        s.graphics().beginFill(Color::fromRgb(0x30A0E0 + row * 0x0A0000));
        s.graphics().drawRoundRect(10, 10 + row * 55, 180, 45, 8);
    }
    sheet.setClipRect(Rect{0, 0, 200, 300});
    return sheet;
}

TEST(RendererLayers, StaticSubtreeIsCachedAndReusedForWholePixelMoves) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.stage.invalidate();  // a frame that repaints everything uses the layer
    r.invalidateAll();
    r.render(scene.stage);
    EXPECT_GE(r.lastStats().layersBuilt + r.lastStats().layersReused, 1);
    EXPECT_GT(r.layerBytes(), 0u);
    scene.panel.setPosition(33, 41);
    r.render(scene.stage);
    EXPECT_EQ(r.lastStats().layersReused, 1);
    EXPECT_EQ(r.lastStats().leavesDrawn, 0);
    expectMatchesFreshDraw(r, scene.stage, 2);
}

TEST(RendererLayers, StillSheetIsPreparedBandByBandInFramesWithTimeToSpare) {
    // A sheet taller than the screen, as a menu is, drawn once and then left still.
    Stage stage{200, 300};
    Container& sheet = addTallSheet(stage);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.layerBytes(), 0u) << "nothing is cached before the sheet has been still";
    int frames = 0, built = 0;
    while (r.preparing() && frames < 60) {
        EXPECT_TRUE(r.render(stage).empty()) << "preparing repaints nothing on screen";
        built += r.lastStats().layersBuilt;
        ++frames;
    }
    EXPECT_FALSE(r.preparing());
    EXPECT_EQ(built, 1);
    EXPECT_GT(frames, 3) << "the bands are spread over frames";
    EXPECT_GT(r.layerBytes(), 0u);
    EXPECT_TRUE(r.render(stage).empty()) << "once prepared, a still screen draws nothing";
    // Scrolled by whole pixels, the sheet comes from the prepared picture, every band of it.
    for (double y : {-120.0, -250.0, -40.0}) {
        sheet.setY(y);
        sheet.setClipRect(Rect{0, -y, 200, 300});
        r.render(stage);
        EXPECT_EQ(r.lastStats().layersReused, 1) << y;
        EXPECT_EQ(r.lastStats().leavesDrawn, 0) << y;
        expectMatchesFreshDraw(r, stage, 2);
    }
}

TEST(RendererLayers, SheetDraggedFromItsFirstFrameGetsItsPictureWhileItSlides) {
    // Every frame of a drag repaints most of the screen, so none has time to spare: the
    // sliding sheet is still cached, and the drag copies it instead of drawing its vectors.
    Stage stage{200, 300};
    Container& sheet = addTallSheet(stage);
    Renderer r;
    r.render(stage);
    int copied = 0;
    for (int k = 1; k <= 12; ++k) {
        const double y = -12.0 * k;
        sheet.setY(y);
        sheet.setClipRect(Rect{0, -y, 200, 300});
        r.render(stage);
        if (r.lastStats().layersReused == 1 && r.lastStats().leavesDrawn == 0) ++copied;
        expectMatchesFreshDraw(r, stage, 2);
    }
    EXPECT_GE(copied, 6) << "the drag's later frames are copies of the sheet's picture";
}

// A still background of many stroked paths, one drawing of `w` x `h` in a container of its
// own (as a package's lawn or paper is): costly to draw, cheap to copy.
Container& addLawn(Container& parent, double w, double h, int blades = 300) {
    auto& lawn = parent.add<Container>();
    auto& drawing = lawn.add<Shape>();
    Graphics& g = drawing.graphics();
    g.beginFill(Color::fromRgb(0x7FC060));
    g.drawRect(0, 0, w, h);
    g.endFill();
    for (int k = 0; k < blades; ++k) {
        g.lineStyle(1.5, Color::fromRgb(0x2F7F20 + (k % 7) * 0x050A02));
        const double x = std::fmod(k * 37.3, w), y = std::fmod(k * 53.9, h);
        g.moveTo(x, y);
        g.curveTo(x + 4, y - 9, x + 1, y - 17);
    }
    return lawn;
}

TEST(RendererLayers, LayersKeepToTheirAllowanceOfScreens) {
    // Ten still panels, each a screen large: only as many are cached as the allowance holds,
    // and the others are drawn as they are, correctly. Panels of two drawings, and panels of
    // one costly drawing (still backgrounds).
    for (const bool backgrounds : {false, true}) {
        SCOPED_TRACE(backgrounds ? "backgrounds" : "panels");
        Stage stage{100, 100};
        for (int k = 0; k < 10; ++k) {
            Container* panel = nullptr;
            if (backgrounds) {
                panel = &addLawn(stage, 100, 100);
                panel->setX(0.5 * k);
            } else {
                panel = &stage.add<Container>();
                addRect(*panel, 0, 0, 100, 100, 0x102030 * (k + 1));
                auto& dot = addRect(*panel, 10 + 7 * k, 10 + 5 * k, 20, 20, 0xF0F0F0);
                dot.setAlpha(0.5);
            }
            panel->setAlpha(0.9);
        }
        Renderer r;
        const size_t allowance = static_cast<size_t>(Renderer::kLayerAllowanceScreens * 100 * 100 * 4);
        for (int frame = 0; frame < 40; ++frame) {
            stage.invalidate();
            r.render(stage);
            ASSERT_LE(r.layerBytes(), allowance) << "frame " << frame;
        }
        const size_t onePanel = 102 * 102 * 4;  // a panel's layer: its bounds and a pixel of room
        EXPECT_GT(r.layerBytes() + onePanel, allowance) << "the allowance is used up to the last panel that fits";
        expectMatchesFreshDraw(r, stage, 2);
    }
}

// A still background under a screen that keeps changing over it (a fade over the whole
// screen, a figure moving): it is drawn into a picture in the quiet frames after it first
// shows, and every later frame copies it instead of drawing its paths. A new drawing scale
// (a resized window) makes the picture anew at that scale once settled, never stretched.
TEST(RendererLayers, StillCostlyBackgroundIsCopiedFromItsPictureAndRemadeAtANewScale) {
    Stage stage{200, 300};
    addLawn(stage, 220, 360).setPosition(-10, -30);  // beyond the screen, as the lawns are
    auto& figure = addRect(stage, 20, 20, 16, 16, 0xC03020);
    auto& fade = addRect(stage, 0, 0, 200, 300, 0xFFFFFF);
    fade.setAlpha(0.2);
    Renderer r;
    // The background's layer is held to the allowance at every frame.
    auto render = [&] {
        r.render(stage);
        ASSERT_LE(r.layerBytes(), static_cast<size_t>(Renderer::kLayerAllowanceScreens * r.frame().width() *
                                                      r.frame().height() * 4));
    };
    // The whole screen repaints (the fade changes); the background's vectors are drawn in
    // none of these frames once its picture is made.
    auto expectCopiedUnderAFade = [&](const char* when) {
        SCOPED_TRACE(when);
        for (double alpha : {0.3, 0.25}) {
            fade.setAlpha(alpha);
            render();
            EXPECT_EQ(r.lastStats().layersReused, 1);
            EXPECT_EQ(r.lastStats().leavesDrawn, 2) << "the figure and the fade, not the lawn";
            expectMatchesFreshDraw(r, stage, 2);
        }
    };
    // Quiet frames after the first: the figure moves a little, the picture is prepared.
    render();
    EXPECT_EQ(r.layerBytes(), 0u) << "nothing is cached in the frame the background first shows";
    for (int k = 1; k <= 40 && (k < 4 || r.preparing()); ++k) {
        figure.setX(20 + k);
        render();
    }
    EXPECT_FALSE(r.preparing());
    EXPECT_GT(r.layerBytes(), 0u);
    expectCopiedUnderAFade("at the stage's size");

    r.setScale(1.5);
    render();
    int frames = 0;
    while ((stage.needsRender() || r.preparing()) && frames < 60) {
        figure.setX(figure.x() + (frames < 4 ? 1 : 0));
        render();
        EXPECT_EQ(r.lastStats().layersStretched, 0) << "no stretched picture after the first frame";
        ++frames;
    }
    ASSERT_LT(frames, 60);
    expectCopiedUnderAFade("at the new scale");
}

// A single drawing gets a picture only where copying saves time: a costly one of half a
// screen or more. A cheap drawing, and a costly tile of a sheet, are drawn as they are.
TEST(RendererLayers, ASingleDrawingIsCachedOnlyWhenCostlyAndLarge) {
    struct Case {
        const char* what;
        double w, h;
        int blades;
        bool cached;
    };
    for (const Case& c : {Case{"costly background", 200, 300, 300, true},
                          Case{"cheap background", 200, 300, 20, false},
                          Case{"costly tile", 90, 120, 300, false}}) {
        SCOPED_TRACE(c.what);
        Stage stage{200, 300};
        addLawn(stage, c.w, c.h, c.blades);
        auto& figure = addRect(stage, 20, 20, 16, 16, 0xC03020);
        Renderer r;
        r.render(stage);
        for (int k = 1; k <= 40 && (k < 4 || r.preparing()); ++k) {
            figure.setX(20 + k);
            r.render(stage);
        }
        EXPECT_EQ(r.layerBytes() > 0, c.cached);
        expectMatchesFreshDraw(r, stage, 2);
    }
}

TEST(RendererLayers, ChangeInsideDropsTheLayer) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.panel.setX(21);  // repaint the panel so that its layer is made
    r.render(scene.stage);
    ASSERT_GT(r.layerBytes(), 0u);
    auto* first = static_cast<Shape*>(scene.panel.getChildAt(0));
    first->graphics().clear();
    first->graphics().beginFill(Color::fromRgb(0xFF0000));
    first->graphics().drawRect(0, 0, 30, 30);
    r.render(scene.stage);
    EXPECT_EQ(r.pixel(21 + 15, 20 + 15), opaque(0xFF0000));
    EXPECT_EQ(r.layerBytes(), 0u);
    expectMatchesFreshDraw(r, scene.stage, 2);
}

TEST(RendererLayers, ChangeThatStaysInsideRedrawsOnlyItsBandsOfTheLayer) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.panel.setX(21);
    r.render(scene.stage);
    while (r.preparing()) r.render(scene.stage);
    const size_t bytes = r.layerBytes();
    ASSERT_GT(bytes, 0u);
    // A circle of the last row changes colour, and the panel moves by a whole pixel in the
    // same frame: the layer stays, and only the circles of its band are drawn again.
    auto* last = static_cast<Shape*>(scene.panel.getChildAt(35));
    last->graphics().clear();
    last->graphics().lineStyle(2, Color::fromRgb(0x333333));
    last->graphics().beginFill(Color::fromRgb(0xFF0000));
    last->graphics().drawCircle(15 + 5 * 30, 15 + 5 * 30, 12);
    scene.panel.setY(21);
    r.render(scene.stage);
    EXPECT_EQ(r.layerBytes(), bytes);
    EXPECT_EQ(r.lastStats().layersReused, 1);
    EXPECT_LT(r.lastStats().leavesDrawn, 36);
    EXPECT_EQ(r.pixel(21 + 165, 21 + 165), opaque(0xFF0000));
    expectMatchesFreshDraw(r, scene.stage, 2);
}

TEST(RendererLayers, ChangesAcrossMostOfItsRowsDropTheLayerForTheDamageAlone) {
    // A board of dots five bands tall, prepared as a picture; then a dot of every row changes
    // at once (the side of a ring pulsing): drawing those rows again in the picture would draw
    // every dot, the damaged areas alone only the changed ones.
    Stage stage{200, 640};
    auto& board = stage.add<Container>();
    std::vector<Shape*> firstOfRow;
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 3; ++col) {
            auto& dot = board.add<Shape>();
            dot.graphics().beginFill(Color::fromRgb(0x333333));
            dot.graphics().drawCircle(30 + col * 70, 30 + row * 70, 12);
            if (col == 0) firstOfRow.push_back(&dot);
        }
    Renderer r;
    r.render(stage);
    for (int frames = 0; frames < 60 && (r.preparing() || r.layerBytes() == 0); ++frames) r.render(stage);
    ASSERT_GT(r.layerBytes(), 0u);
    for (Shape* dot : firstOfRow) dot->setTint(Color::fromRgb(0xFFFFFF));
    r.render(stage);
    EXPECT_EQ(r.layerBytes(), 0u);
    EXPECT_LE(r.lastStats().leavesDrawn, static_cast<int>(firstOfRow.size()));
    expectMatchesFreshDraw(r, stage, 2);
    // One dot changing again keeps to its own area.
    firstOfRow[4]->setTint(Color::fromRgb(0x000000));
    r.render(stage);
    EXPECT_EQ(r.lastStats().leavesDrawn, 1);
    expectMatchesFreshDraw(r, stage, 2);
}

TEST(RendererLayers, ScaledLayerIsStretchedWhileMovingThenDrawnSharp) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.panel.setX(21);
    r.render(scene.stage);
    ASSERT_GT(r.layerBytes(), 0u);
    scene.panel.setScale(1.1);
    r.render(scene.stage);
    EXPECT_EQ(r.lastStats().layersStretched, 1);
    EXPECT_EQ(r.lastStats().leavesDrawn, 0);
    // The renderer asks for the next frame itself, in which the panel is at rest.
    EXPECT_TRUE(scene.stage.needsRender());
    r.render(scene.stage);
    EXPECT_EQ(r.lastStats().layersStretched, 0);
    expectMatchesFreshDraw(r, scene.stage, 2);
    EXPECT_TRUE(r.render(scene.stage).empty());
}

// A window larger or smaller than the stage: the stage's vectors drawn at the window's scale.
// The sheet's picture made at the old scale is stretched at most in the first frame, then
// drawn sharp and made anew at the new scale, and scrolling uses that new picture.
TEST(RendererLayers, ANewDrawingScaleDrawsTheStageSharpAndRemakesItsLayers) {
    struct Case {
        double scale;
        double step;  // a scroll of whole device pixels at that scale
    };
    for (const Case& c : {Case{1.2, 5}, Case{2.0, 3}, Case{0.75, 4}}) {
        SCOPED_TRACE(c.scale);
        Stage stage{200, 300};
        Container& sheet = addTallSheet(stage);
        Renderer r;
        r.render(stage);
        while (r.preparing()) r.render(stage);
        ASSERT_GT(r.layerBytes(), 0u);

        r.setScale(c.scale);
        std::vector<Rect> damaged = r.render(stage);
        EXPECT_EQ(r.frame().width(), std::lround(200 * c.scale));
        EXPECT_EQ(r.frame().height(), std::lround(300 * c.scale));
        EXPECT_TRUE(covers(damaged, {0, 0, double(r.frame().width()), double(r.frame().height())}));
        int frames = 0;
        while ((stage.needsRender() || r.preparing()) && frames < 60) {
            r.render(stage);
            EXPECT_EQ(r.lastStats().layersStretched, 0) << "no stretched picture after the first frame";
            ++frames;
        }
        EXPECT_FALSE(stage.needsRender());
        expectMatchesFreshDraw(r, stage, 2);
        EXPECT_GT(r.layerBytes(), 0u) << "the sheet's picture is made again at the new scale";

        sheet.setY(-c.step);
        sheet.setClipRect(Rect{0, c.step, 200, 300});
        r.render(stage);
        EXPECT_EQ(r.lastStats().layersReused, 1);
        EXPECT_EQ(r.lastStats().leavesDrawn, 0);
        expectMatchesFreshDraw(r, stage, 2);
    }
}

TEST(RendererLayers, SubtreeTakenOffTheStageGivesBackItsLayer) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.panel.setX(21);
    r.render(scene.stage);
    ASSERT_GT(r.layerBytes(), 0u);
    auto kept = scene.stage.removeChild(scene.panel);
    r.render(scene.stage);
    EXPECT_EQ(r.layerBytes(), 0u);
    EXPECT_EQ(r.pixel(40, 40), opaque(0xFFFFFF));
}

TEST(RendererLayers, AlphaAndTintApplyToTheCachedPicture) {
    LayerScene scene;
    Renderer r;
    r.render(scene.stage);
    scene.tick(r, 3);
    scene.panel.setX(21);
    r.render(scene.stage);
    scene.panel.setAlpha(0.4);
    r.render(scene.stage);
    EXPECT_EQ(r.lastStats().layersReused, 1);
    expectMatchesFreshDraw(r, scene.stage, 2);
    scene.panel.setTint(Color::fromRgb(0x00FF00));
    r.render(scene.stage);
    EXPECT_EQ(r.lastStats().layersReused, 1);
    expectMatchesFreshDraw(r, scene.stage, 2);
}

// Random trees under random changes: after every frame the incremental picture must equal a
// fresh drawing of the whole tree. This is what catches missed or misplaced damage.
class RandomScene {
public:
    explicit RandomScene(unsigned seed) : rng_(seed) {
        stage.setBackground(Color::fromRgb(0xFAF0E0));
        for (int i = 0; i < 6; ++i) addRandom(stage, 0);
    }

    Stage stage{160, 200};

    void mutate() {
        std::vector<DisplayObject*> all;
        collect(stage, all);
        if (all.empty()) {
            addRandom(stage, 0);
            return;
        }
        DisplayObject& o = *all[pick(all.size())];
        switch (pick(14)) {
            case 0: o.setPosition(o.x() + range(-20, 20), o.y() + range(-20, 20)); break;
            case 1: o.setPosition(std::round(o.x()) + pick(7) - 3, std::round(o.y()) + pick(7) - 3); break;
            case 2: o.setScale(range(0.3, 1.6), range(0.3, 1.6)); break;
            case 3: o.setRotation(range(-180, 180)); break;
            case 4: o.setAlpha(pick(3) == 0 ? 1.0 : range(0, 1)); break;
            case 5: o.setVisible(!o.visible()); break;
            case 6:
                if (o.tint())
                    o.clearTint();
                else
                    o.setTint(randomColour());
                break;
            case 7:
                if (Container* c = containerAmong(all)) addRandom(*c, depthOf(*c));
                break;
            case 8:
                if (o.parent()) o.parent()->removeChild(o);
                break;
            case 9:
                if (o.parent()) o.parent()->setChildIndex(o, static_cast<int>(pick(o.parent()->numChildren())));
                break;
            case 10:
                if (auto* s = dynamic_cast<Shape*>(&o)) {
                    s->graphics().clear();
                    drawRandom(s->graphics());
                } else if (auto* t = dynamic_cast<TextField*>(&o)) {
                    t->setText(std::to_string(pick(1000)));
                }
                break;
            case 11:
                if (pick(2))
                    o.setClipRect(Rect{range(-10, 20), range(-10, 20), range(10, 80), range(10, 80)});
                else
                    o.setClipRect(std::nullopt);
                break;
            case 12:
                // Move an object under another container (never under itself).
                if (Container* c = containerAmong(all); c && o.parent() && c != &o) c->addChild(o);
                break;
            case 13:
                if (auto* clip = dynamic_cast<Clip*>(&o)) clip->gotoAndStop(1);
                break;
        }
    }

private:
    size_t pick(size_t n) { return n == 0 ? 0 : rng_() % n; }
    double range(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    Color randomColour() { return Color::fromRgb(static_cast<uint32_t>(rng_() & 0xFFFFFF), pick(4) ? 1.0 : 0.6); }

    static void collect(Container& c, std::vector<DisplayObject*>& out) {
        for (const auto& child : c.children()) {
            out.push_back(child.get());
            if (auto* sub = child->asContainer()) collect(*sub, out);
        }
    }
    static int depthOf(const DisplayObject& o) {
        int d = 0;
        for (const DisplayObject* p = o.parent(); p; p = p->parent()) ++d;
        return d;
    }
    Container* containerAmong(const std::vector<DisplayObject*>& all) {
        std::vector<Container*> cs{&stage};
        for (auto* o : all)
            if (auto* c = o->asContainer(); c && depthOf(*c) < 4) cs.push_back(c);
        return cs[pick(cs.size())];
    }

    void drawRandom(Graphics& g) {
        switch (pick(4)) {
            case 0:
                g.beginFill(randomColour());
                g.drawRect(range(-20, 0), range(-20, 0), range(5, 50), range(5, 50));
                break;
            case 1:
                g.lineStyle(range(1, 8), randomColour());
                g.beginFill(randomColour());
                g.drawCircle(0, 0, range(4, 30));
                break;
            case 2: {
                PathItem item;
                item.commands = {{PathCommand::Op::Move, {{0, 0}}},
                                 {PathCommand::Op::Line, {{range(-40, 40), range(-40, 40)}}},
                                 {PathCommand::Op::Cubic, {{range(-40, 40), 0}, {0, range(-40, 40)}, {range(-40, 40), range(-40, 40)}}}};
                item.stroke = Paint::solid(randomColour());
                item.strokeWidth = range(1, 10);
                item.join = LineJoin::Miter;
                item.cap = LineCap::Square;
                g.addItem(item);
                break;
            }
            default: {
                PathItem item;
                item.commands = {{PathCommand::Op::Move, {{-20, -20}}}, {PathCommand::Op::Line, {{20, -20}}},
                                 {PathCommand::Op::Line, {{20, 20}}}, {PathCommand::Op::Line, {{-20, 20}}},
                                 {PathCommand::Op::Close, {}}};
                item.fill.kind = pick(2) ? Paint::Kind::Linear : Paint::Kind::Radial;
                item.fill.p1 = {0, 0};
                item.fill.p2 = {range(-20, 20), range(-20, 20)};
                item.fill.radius = 20;
                item.fill.stops = {{0, randomColour()}, {1, randomColour()}};
                item.opacity = pick(2) ? 1.0 : 0.7;
                g.addItem(item);
                break;
            }
        }
    }

    void addRandom(Container& parent, int depth) {
        DisplayObject* made;
        size_t kind = pick(depth >= 3 ? 3 : 5);
        if (kind < 2) {
            auto& s = parent.add<Shape>();
            drawRandom(s.graphics());
            if (pick(3) == 0) drawRandom(s.graphics());
            made = &s;
        } else if (kind == 2) {
            auto& t = parent.add<TextField>();
            t.setText(std::to_string(pick(100)));
            t.setFontSize(range(10, 30));
            t.setColor(randomColour());
            made = &t;
        } else {
            Container& c = kind == 3 ? parent.add<Container>() : parent.add<Clip>();
            int n = static_cast<int>(pick(4)) + 1;
            for (int i = 0; i < n; ++i) addRandom(c, depth + 1);
            made = &c;
        }
        made->setPosition(range(0, 160), range(0, 200));
        if (depth > 0) made->setPosition(range(-30, 60), range(-30, 60));
    }

    std::mt19937 rng_;
};

// Cairo rasterises an antialiased edge pixel slightly differently under a clip than without
// one (by up to about 1/16 of coverage), and a cached layer composited onto the screen rounds
// once more. A stale or missing drawing shows as far larger differences over many pixels.
constexpr int kEdgeRounding = 16;
constexpr long kRoundedPixels = 40;

// The first few differing pixels, for failure messages.
std::string firstDifferences(const Image& a, const Image& b, int tolerance) {
    std::string out;
    int shown = 0;
    for (int y = 0; y < a.height() && shown < 6; ++y)
        for (int x = 0; x < a.width() && shown < 6; ++x) {
            uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            Rgba u = channels(p), v = channels(q);
            int d = std::max({std::abs(u.a - v.a), std::abs(u.r - v.r), std::abs(u.g - v.g), std::abs(u.b - v.b)});
            if (d <= tolerance) continue;
            char line[64];
            std::snprintf(line, sizeof line, " (%d,%d) %08x/%08x", x, y, p, q);
            out += line;
            ++shown;
        }
    return out;
}

void runRandomScene(LayerCache cache, unsigned seed) {
    RandomScene scene(seed);
    Renderer r(cache);
    std::mt19937 frames(seed * 7 + 1);
    for (int frame = 0; frame < 150; ++frame) {
        int changes = static_cast<int>(frames() % 4);  // some frames change nothing
        for (int i = 0; i < changes; ++i) scene.mutate();
        r.render(scene.stage);
        for (int settle = 0; settle < 3 && scene.stage.needsRender(); ++settle) r.render(scene.stage);
        Image fresh = Renderer::drawFresh(scene.stage);
        ASSERT_LE(Image::maxChannelDifference(r.frame(), fresh), kEdgeRounding)
            << "seed " << seed << ", frame " << frame << ":" << firstDifferences(r.frame(), fresh, kEdgeRounding);
        ASSERT_LE(Image::countDifferentPixels(r.frame(), fresh, 2), kRoundedPixels) << "seed " << seed << ", frame " << frame;
    }
}

TEST(RendererRandom, IncrementalFramesEqualFreshDrawingsWithoutLayers) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) runRandomScene(LayerCache::Off, seed);
}

TEST(RendererRandom, IncrementalFramesEqualFreshDrawingsWithLayers) {
    for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) runRandomScene(LayerCache::On, seed);
}

}  // namespace
}  // namespace pintalo
