// The colouring rules of one picture on a small picture made in code: regions numbered 1, 2
// and 12, and swatches drawn as a ring around a flat disc.

#include "activities/polygon_art/PolygonBoard.h"

#include <gtest/gtest.h>

#include "activities/polygon_art/PolygonArtSettings.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pintalo::polygon {
namespace {

Clip& region(Clip& picture, const std::string& number) {
    auto& r = picture.add<Clip>();
    auto& fill = r.add<Shape>();
    fill.graphics().beginFill(Color::fromRgb(0xB4B4B4));
    fill.graphics().drawRect(0, 0, 50, 50);
    fill.graphics().endFill();
    r.add<TextField>().setText(number);
    return r;
}

uint32_t tintOf(const DisplayObject* o) { return o && o->tint() ? o->tint()->rgb() : 0xFFFFFFFFu; }

TEST(PolygonBoardTest, ASwatchLightsAndFillsOnlyRegionsOfExactlyItsNumber) {
    Clip picture;
    for (const char* n : {"1", "2", "12", "12"}) region(picture, n);
    picture.add<Shape>();  // a drawing of the view is no region
    PolygonBoard board;
    board.setUp(picture);
    ASSERT_EQ(board.regionCount(), 4);
    for (const auto& r : board.regions()) {
        EXPECT_EQ(tintOf(r.fill.get()), kGrey);
        EXPECT_EQ(tintOf(r.number.get()), kNumberInk);
    }

    // Nothing picked yet: a tap changes nothing.
    EXPECT_EQ(board.tap(2), PolygonBoard::Tap::NoMatch);
    EXPECT_FALSE(board.regions()[2].clip->tint().has_value());

    board.select(0xFF5D73, swatchNumber("x12"));
    EXPECT_EQ(board.colorNumber(), "12");
    EXPECT_EQ(tintOf(board.regions()[0].fill.get()), kGrey) << "1 is not 12";
    EXPECT_EQ(tintOf(board.regions()[1].fill.get()), kGrey) << "2 is not 12";
    EXPECT_EQ(tintOf(board.regions()[2].fill.get()), kLit);
    EXPECT_FALSE(board.regions()[2].number->mouseEnabled()) << "numbers stop taking taps";
    EXPECT_EQ(board.tap(0), PolygonBoard::Tap::NoMatch);
    EXPECT_EQ(board.tap(1), PolygonBoard::Tap::NoMatch);

    EXPECT_EQ(board.tap(2), PolygonBoard::Tap::Filled);
    EXPECT_EQ(tintOf(board.regions()[2].clip.get()), 0xFF5D73u) << "fill and number together";
    EXPECT_EQ(board.tap(2), PolygonBoard::Tap::Ignored) << "a filled region counts once";
    EXPECT_EQ(board.adder(), 1);

    // Another pick: the filled region keeps its colour over whatever its fill shows.
    board.select(0x4FC3F7, swatchNumber("x1"));
    EXPECT_EQ(tintOf(board.regions()[2].clip.get()), 0xFF5D73u);
    EXPECT_EQ(tintOf(board.regions()[0].fill.get()), kLit);
    EXPECT_EQ(board.tap(0), PolygonBoard::Tap::Filled);
    EXPECT_FALSE(board.complete());
    board.select(0x5ED16A, "2");
    board.tap(1);
    board.select(0xFF5D73, "12");
    board.tap(3);
    EXPECT_TRUE(board.complete());
    EXPECT_EQ(board.adder(), 4);
}

TEST(PolygonBoardTest, APictureWithoutRegionsNeverCompletes) {
    Clip picture;
    picture.add<Shape>();
    PolygonBoard board;
    board.setUp(picture);
    EXPECT_EQ(board.regionCount(), 0);
    board.select(0xFF0000, "1");
    EXPECT_EQ(board.tap(0), PolygonBoard::Tap::Ignored);
    EXPECT_FALSE(board.complete());
}

TEST(PolygonBoardTest, SwatchColourIsTheFlatColourUnderItsMiddle) {
    Clip swatch;
    auto& drawing = swatch.add<Shape>();
    Graphics& g = drawing.graphics();
    g.beginFill(Color::fromRgb(0xFFFFFF));  // the white ring behind
    g.drawCircle(0, 0, 66);
    g.endFill();
    g.beginFill(Color::fromRgb(0x9B6BF2));  // the disc
    g.drawCircle(0, 0, 60);
    g.endFill();
    g.lineStyle(8, Color::fromRgb(0xFFFFFF, 0.5));  // a shine stroke, no fill
    g.moveTo(-40, -20);
    g.lineTo(-20, -40);
    EXPECT_EQ(swatchColour(swatch), 0x9B6BF2u);
    Clip empty;
    EXPECT_FALSE(swatchColour(empty).has_value());
}

}  // namespace
}  // namespace pintalo::polygon
