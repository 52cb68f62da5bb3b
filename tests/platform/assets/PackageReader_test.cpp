/*
 * Checks what reading an SVG document into a Package yields, from the definitions it holds to the
 * live clips made from them, and what is logged on the way. The input is either a fixture on disk
 * or a small document written in place; the checks look at placements, keys, drawings and paints,
 * and several go on through createRoot or instantiate to the display objects. A log capture has to
 * exist before the read, because both the silence of a good document and the single line for a
 * fault are checked through it. The later tests feed input that is too deep, too wide or circular
 * and expect a bounded result in place of a failure.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/assets/PackageReader.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

// PINTALO_TEST_DATA comes from the build and has to expand to a string: the directory that holds
// packages/.
std::string fixture(const std::string& name) { return std::string(PINTALO_TEST_DATA) + "/packages/" + name; }

// Taking the capture by reference makes the caller create it first, so whatever the read logs
// lands in it. EXPECT is used because ASSERT cannot return from a function with a result; callers
// must therefore still stop on a null package themselves.
std::shared_ptr<Package> sample(log::CaptureForTest& capture) {
    auto p = readPackageFile(fixture("Sample.svg"));
    EXPECT_TRUE(p);
    return p;
}

// A document around some content, with the usual namespaces.
std::string svg(const std::string& body, const std::string& attrs = "") {
    // Attributes in single quotes let bodies sit in C++ literals without escapes. Nothing is
    // escaped here, so body and attrs must already be well-formed markup; attrs goes inside the
    // root tag.
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 100 100' " +
           attrs + ">" + body + "</svg>";
}

// The index must be 0 to 2. A move or line has its end point in p[0], while a cubic has its two
// controls first and its end in p[2], which is why checks on curve ends pass 2.
Point at(const PathCommand& c, int i = 0) { return c.p[i]; }

TEST(PackageReader, SampleHasItsRateViewsAndSymbols) {
    log::CaptureForTest capture;
    auto p = sample(capture);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Sample");
    EXPECT_DOUBLE_EQ(p->frameRate(), 12);
    EXPECT_EQ(p->viewBox(), (Rect{0, 0, 200, 400}));
    EXPECT_EQ(p->root()->numViews, 3);
    ASSERT_EQ(p->symbols().size(), 3u);
    auto star = p->symbol("star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->numViews, 12);
    EXPECT_TRUE(star->autoplay);
    EXPECT_TRUE(star->loop);
    EXPECT_DOUBLE_EQ(star->frameRate, 12);
    // The definition has to point at the very life object of the package that holds it, not merely
    // an equal one.
    EXPECT_EQ(star->package, p->life());
    auto music = p->symbol("btnMusic");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->autoplay);
    ASSERT_EQ(music->placements.size(), 2u);
    // Views count from 1 and lastView is inclusive, so equal first and last views mean the
    // placement is there on view 2 alone.
    EXPECT_EQ(music->placements[1].firstView, 2);
    EXPECT_EQ(music->placements[1].lastView, 2);
    EXPECT_EQ(music->placements[1].drawing->items().at(0).cap, LineCap::Round);
    // Editor data and metadata are passed over without a word.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

TEST(PackageReader, SamplePlacementsCarryViewsKeysFlagsAndNames) {
    log::CaptureForTest capture;
    auto p = sample(capture);
    ASSERT_TRUE(p);
    const auto& pl = p->root()->placements;
    // ASSERT, since the checks below index this list up to pl[5]. The order is document order, and
    // an element added to the sample shifts these indices.
    ASSERT_EQ(pl.size(), 6u);

    // Background rect and the sun's circle are one drawing (consecutive, plain group between).
    ASSERT_TRUE(pl[0].drawing);
    EXPECT_EQ(pl[0].drawing->items().size(), 2u);

    const Placement& music = pl[1];
    EXPECT_EQ(music.name, "btnMusic");
    // Compares pointers: the placement shares the library's definition and does not hold a copy.
    EXPECT_EQ(music.symbol, p->symbol("btnMusic"));
    EXPECT_EQ(music.firstView, 2);
    // INT_MAX stands for a span with no end.
    EXPECT_EQ(music.lastView, INT_MAX);
    EXPECT_FALSE(music.mouseEnabled);
    EXPECT_TRUE(music.visible);
    ASSERT_EQ(music.keys.size(), 2u);
    // translate(40 300) rotate(90) scale(2 3), with keys applied on top of it.
    EXPECT_EQ(music.keys[0].view, 2);
    // The matrix is taken apart again into position, rotation and scale. Going through sines and
    // cosines leaves rounding errors, hence NEAR and not an exact match.
    EXPECT_NEAR(music.keys[0].x, 40, 1e-9);
    EXPECT_NEAR(music.keys[0].y, 300, 1e-9);
    EXPECT_NEAR(music.keys[0].rotation, 90, 1e-9);
    EXPECT_NEAR(music.keys[0].scaleX, 2, 1e-9);
    EXPECT_NEAR(music.keys[0].scaleY, 3, 1e-9);
    EXPECT_EQ(music.keys[1].view, 3);
    EXPECT_NEAR(music.keys[1].x, 70, 1e-9);
    EXPECT_NEAR(music.keys[1].y, 300, 1e-9);
    // Both scales are half of the element's own 2 and 3, and the rotation stays at 90: a key is
    // combined with the transform and does not replace it.
    EXPECT_NEAR(music.keys[1].scaleX, 1, 1e-9);
    EXPECT_NEAR(music.keys[1].scaleY, 1.5, 1e-9);
    EXPECT_NEAR(music.keys[1].rotation, 90, 1e-9);
    EXPECT_NEAR(music.keys[1].alpha, 0.5, 1e-9);

    const Placement& badge = pl[2];
    // The placement itself has no name, yet the root clip's child is found as "badge" in
    // RootClipBuildsViewsFromThePlacements. The symbol's name is filled in when clips are made,
    // not at reading.
    EXPECT_EQ(badge.name, "");
    EXPECT_FALSE(badge.visible);
    EXPECT_NEAR(badge.keys[0].x, 150, 1e-9);
    EXPECT_NEAR(badge.keys[0].y, 300, 1e-9);

    const Placement& thumb = pl[3];
    EXPECT_EQ(thumb.name, "thumb");
    ASSERT_TRUE(thumb.symbol);
    // This symbol has no id and stays out of the library: the three entries of symbols() are star,
    // btnMusic and badge. It can be reached only through its placement.
    EXPECT_EQ(thumb.symbol->name, "");
    EXPECT_NEAR(thumb.keys[0].x, 20, 1e-9);
    EXPECT_NEAR(thumb.keys[0].alpha, 0.6, 1e-9);
    ASSERT_EQ(thumb.symbol->placements.size(), 2u);
    EXPECT_EQ(thumb.symbol->placements[1].name, "inner");
    EXPECT_EQ(thumb.symbol->placements[1].symbol, p->symbol("star"));

    const Placement& title = pl[4];
    ASSERT_TRUE(title.text);
    EXPECT_EQ(title.name, "title");
    EXPECT_EQ(title.text->text, "Hi");
    EXPECT_EQ(title.text->align, TextDef::Align::Right);
    EXPECT_DOUBLE_EQ(title.text->size, 24);
    EXPECT_EQ(title.text->color.rgb(), 0x123456u);
    // The field's origin is the top of the line: the baseline less the ascent.
    EXPECT_NEAR(title.keys[0].x, 100, 1e-9);
    // With a baseline at 380 and an ascent of 24, the same number as the font size, the field's
    // top lies at 356.
    EXPECT_NEAR(title.keys[0].y, 380 - 24, 1e-9);

    // An unnamed group with a span is a drawing of its own; the skewed rect is baked in.
    const Placement& strokes = pl[5];
    ASSERT_TRUE(strokes.drawing);
    EXPECT_EQ(strokes.firstView, 1);
    EXPECT_EQ(strokes.lastView, 1);
    const auto& items = strokes.drawing->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].fill.isVisible());
    EXPECT_EQ(items[0].stroke.color.rgb(), 0x000000u);
    EXPECT_DOUBLE_EQ(items[0].strokeWidth, 2);
    // skewX(45) adds y * tan(45), here 10, to x. A key has position, rotation and scale but no
    // skew, so the skew can only go into the points.
    EXPECT_EQ(at(items[1].commands[2]), (Point{20, 10}));  // (10, 10) under skewX(45)

    auto badgeText = p->symbol("badge")->placements.at(1);
    ASSERT_TRUE(badgeText.text);
    EXPECT_TRUE(badgeText.text->bold);
    EXPECT_EQ(badgeText.text->align, TextDef::Align::Center);
    EXPECT_EQ(p->symbol("badge")->placements.at(0).name, "shine");
}

TEST(PackageReader, GradientsResolveUnitsTransformsStopsAndLinks) {
    log::CaptureForTest capture;
    auto p = sample(capture);
    ASSERT_TRUE(p);
    const auto& items = p->root()->placements.at(0).drawing->items();
    // Bounding-box units: gradient space maps onto the rect's box.
    const Paint& sky = items[0].fill;
    ASSERT_EQ(sky.kind, Paint::Kind::Linear);
    EXPECT_EQ(sky.p1, (Point{0, 0}));
    EXPECT_EQ(sky.p2, (Point{0, 1}));
    // The gradient line stays in unit coordinates, and the transform stretches it over the 200 by
    // 400 rect: the end (0, 1) lands at (0, 400).
    EXPECT_EQ(sky.gradientTransform.apply({1, 1}), (Point{200, 400}));
    ASSERT_EQ(sky.stops.size(), 2u);
    EXPECT_EQ(sky.stops[0].color.rgb(), 0x4FC3F7u);
    EXPECT_DOUBLE_EQ(sky.stops[1].offset, 1);
    EXPECT_DOUBLE_EQ(sky.stops[1].color.a, 0.5);
    // User space, stops and centre taken through the link, own transform, then the group's
    // translation baked in; fill-opacity scales the stops, group opacity the item.
    const Paint& sun = items[1].fill;
    ASSERT_EQ(sun.kind, Paint::Kind::Radial);
    EXPECT_EQ(sun.p1, (Point{10, 20}));
    EXPECT_DOUBLE_EQ(sun.radius, 30);
    // The order matters. The gradient's own transform takes the centre (10, 20) to (15, 20), and
    // the group's translation by (100, 50) then gives (115, 70).
    EXPECT_EQ(sun.gradientTransform.apply(sun.p1), (Point{115, 70}));
    ASSERT_EQ(sun.stops.size(), 2u);
    EXPECT_DOUBLE_EQ(sun.stops[0].offset, 0.2);
    EXPECT_EQ(sun.stops[1].color.rgb(), 0xFF8000u);
    EXPECT_NEAR(sun.stops[1].color.a, 0.8, 1e-9);
    // The two opacities stay apart, 0.8 in the stops and 0.5 on the item, and are not multiplied
    // into one 0.4.
    EXPECT_DOUBLE_EQ(items[1].opacity, 0.5);
    EXPECT_EQ(at(items[1].commands[0]), (Point{130, 50}));  // circle r=30 moved by (100, 50)
}

TEST(PackageReader, RootClipBuildsViewsFromThePlacements) {
    log::CaptureForTest capture;
    auto p = sample(capture);
    ASSERT_TRUE(p);
    auto root = p->createRoot();
    EXPECT_EQ(root->name(), "Sample");
    EXPECT_EQ(root->symbolName(), "Sample");
    // The root starts on view 1, and this placement's span begins at view 2.
    EXPECT_EQ(root->getChildByName("btnMusic"), nullptr);
    auto* badge = root->getChildByName("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->visible());
    auto* thumb = root->childAs<Clip>("thumb");
    ASSERT_NE(thumb, nullptr);
    EXPECT_NE(thumb->getChildByName("inner"), nullptr);
    auto* title = root->childAs<TextField>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Hi");

    // The jump takes effect at once: the child can be looked up right after the call, with no
    // frame turned in between.
    root->gotoAndStop(2);
    auto* music = root->getChildByName("btnMusic");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->mouseEnabled());
    EXPECT_NEAR(music->x(), 40, 1e-9);
    EXPECT_NEAR(music->rotation(), 90, 1e-9);
    root->gotoAndStop(3);
    // The pointer from view 2 is used again. The span runs on through view 3, so the same object
    // is kept and only moved to its second key; making a new one at each view would leave this
    // pointer dangling.
    EXPECT_NEAR(music->x(), 70, 1e-9);
    EXPECT_NEAR(music->alpha(), 0.5, 1e-9);
}

TEST(PackageReader, SharedSkewFreeTransformBecomesThePlacement) {
    log::CaptureForTest capture;
    auto p = readPackageText(svg("<g transform='translate(5 6) scale(2)'><rect width='4' height='4' stroke='red'/>"
                                 "<circle cx='1' cy='1' r='1'/></g><rect data-name='solo' x='1' y='1' width='2' height='2' "
                                 "transform='rotate(30)'/>"),
                             "T");
    ASSERT_TRUE(p);
    const auto& pl = p->root()->placements;
    // The group's two shapes form one placement, and the named rect has to be a placement of its
    // own to carry its name.
    ASSERT_EQ(pl.size(), 2u);
    EXPECT_NEAR(pl[0].keys[0].x, 5, 1e-9);
    EXPECT_NEAR(pl[0].keys[0].y, 6, 1e-9);
    EXPECT_NEAR(pl[0].keys[0].scaleX, 2, 1e-9);
    const auto& items = pl[0].drawing->items();
    ASSERT_EQ(items.size(), 2u);
    // Baking the transform in would have given (13, 14), that is 4 * 2 + 5 and 4 * 2 + 6.
    EXPECT_EQ(at(items[0].commands[2]), (Point{4, 4}));  // coordinates stay the element's own
    EXPECT_DOUBLE_EQ(items[0].strokeWidth, 1);         // the placement scales the stroke
    EXPECT_EQ(pl[1].name, "solo");
    EXPECT_NEAR(pl[1].keys[0].rotation, 30, 1e-9);
    // The rotation is held by the key alone; applying it to the points as well would turn the rect
    // twice.
    EXPECT_EQ(at(pl[1].drawing->items()[0].commands[0]), (Point{1, 1}));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PackageReader, StylesInheritAndTheStyleAttributeWins) {
    log::CaptureForTest capture;
    auto p = readPackageText(
        svg("<g fill='blue' stroke='red' stroke-width='3' color='#00ff00' fill-rule='evenodd'>"
            "<rect width='1' height='1' fill='yellow' style='fill: #010203; stroke-linejoin: bevel'/>"
            "<rect width='1' height='1' fill='currentColor' stroke-opacity='50%'/>"
            "<rect width='1' height='1' style='fill:none;stroke:none'/>"
            "<rect width='1' height='1' stroke-width='0'/></g>"),
        "T");
    ASSERT_TRUE(p);
    const auto& items = p->root()->placements.at(0).drawing->items();
    // Four rects go in and the third is dropped, so items[2] below is the fourth rect.
    ASSERT_EQ(items.size(), 3u);  // the unpainted rect draws nothing
    // Three fills compete here: the group's blue, the rect's own yellow attribute and the style's
    // #010203, which wins.
    EXPECT_EQ(items[0].fill.color.rgb(), 0x010203u);
    EXPECT_EQ(items[0].stroke.color.rgb(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(items[0].strokeWidth, 3);
    EXPECT_EQ(items[0].join, LineJoin::Bevel);
    EXPECT_EQ(items[0].cap, LineCap::Butt);
    EXPECT_EQ(items[0].fillRule, FillRule::EvenOdd);
    // currentColor resolves to the color property inherited from the group, not to the group's
    // fill.
    EXPECT_EQ(items[1].fill.color.rgb(), 0x00FF00u);
    EXPECT_DOUBLE_EQ(items[1].stroke.color.a, 0.5);
    EXPECT_EQ(items[2].fill.color.rgb(), 0x0000FFu);
    // The red stroke is inherited, but a width of 0 makes the paint itself invisible, so drawing
    // code need not look at the width.
    EXPECT_FALSE(items[2].stroke.isVisible());
}

TEST(PackageReader, ShapesBecomePaths) {
    log::CaptureForTest capture;
    auto p = readPackageText(svg("<rect x='1' y='2' width='10' height='6' rx='2' ry='1'/>"
                                 "<circle cx='5' cy='5' r='2'/><ellipse cx='0' cy='0' rx='3' ry='1'/>"
                                 "<line x1='0' y1='0' x2='5' y2='5' stroke='black'/>"
                                 "<polyline points='0,0 1,1 2,0'/><polygon points='0 0 4 0 4 4'/>"
                                 "<path d='M0 0 H3 V3 Z'/><rect width='0' height='5'/><circle r='-1'/>"),
                             "T");
    ASSERT_TRUE(p);
    const auto& items = p->root()->placements.at(0).drawing->items();
    // Nine elements give seven items. The rect of zero width and the circle of negative radius are
    // left out, and the empty log at the end shows that this is not treated as a fault.
    ASSERT_EQ(items.size(), 7u);
    // x + rx = 1 + 2 = 3, on the top edge y = 2. The first corner then ends at (1 + 10, 2 + 1) =
    // (11, 3).
    EXPECT_EQ(at(items[0].commands[0]), (Point{3, 2}));  // the top edge starts after rx
    EXPECT_EQ(at(items[0].commands[2], 2), (Point{11, 3}));  // the corner curve ends ry down
    EXPECT_EQ(items[0].commands.back().op, PathCommand::Op::Close);
    // A circle starts at its rightmost point, (5 + 2, 5).
    EXPECT_EQ(at(items[1].commands[0]), (Point{7, 5}));
    // The first quarter runs from (3, 0) to (0, 1); with y pointing down, that is clockwise on
    // screen.
    EXPECT_EQ(at(items[2].commands[1], 2), (Point{0, 1}));
    EXPECT_FALSE(items[3].fill.isVisible());  // a line has no inside
    EXPECT_EQ(items[4].commands.size(), 3u);
    EXPECT_NE(items[4].commands.back().op, PathCommand::Op::Close);
    EXPECT_EQ(items[5].commands.back().op, PathCommand::Op::Close);
    // M, H, V and Z give one command each.
    EXPECT_EQ(items[6].commands.size(), 4u);
    EXPECT_TRUE(capture.lines().empty());
}

// The same path data met again (a picture and its thumbnail) draws the same, each placed
// with its own transform, and a fault in it is told for each element that has it.
TEST(PackageReader, RepeatedPathDataDrawsAlikeAndEachFaultIsTold) {
    log::CaptureForTest capture;
    auto p = readPackageText(svg("<path d='M0 0 A 2 2 0 0 1 4 0 L 5'/>"
                                 "<path d='M0 0 A 2 2 0 0 1 4 0 L 5' transform='translate(10 0) skewX(10)'/>"
                                 "<path d='M0 0 A 2 2 0 0 1 4 0 L 5' fill='red'/>"),
                             "T");
    ASSERT_TRUE(p);
    // The text is identical each time, so a reader that keeps parsed path data for reuse must keep
    // its error too and log it again for each element.
    EXPECT_EQ(capture.count("path data: missing number for 'L'"), 3);
    // Gathers the items across placements in document order, so the checks do not depend on how
    // the three paths are grouped into drawings.
    std::vector<std::vector<PathCommand>> drawn;
    for (const auto& pl : p->root()->placements)
        for (const auto& item : pl.drawing->items()) drawn.push_back(item.commands);
    ASSERT_EQ(drawn.size(), 3u);
    ASSERT_EQ(drawn[0].size(), 3u);  // the move and the half circle in two quarters
    EXPECT_EQ(at(drawn[0].back(), 2), (Point{4, 0}));
    // The skew adds nothing at y = 0, so only the translation shows: 4 + 10 = 14.
    EXPECT_EQ(at(drawn[1].back(), 2), (Point{14, 0}));  // baked: this one's own transform
    // Equal sizes are asserted first because the loop below indexes both lists with one counter.
    ASSERT_EQ(drawn[2].size(), drawn[0].size());
    for (std::size_t i = 0; i < drawn[0].size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(at(drawn[2][i], k), at(drawn[0][i], k));
}

// Each kind of fault gives one clear line, and reading goes on where it can.
TEST(PackageReader, FaultsGiveOneLogLineEach) {
    {
        // Each block has its own capture, so one document's lines are not counted for the next.
        log::CaptureForTest capture;
        EXPECT_EQ(readPackageFile(fixture("Broken.svg")), nullptr);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.contains("package Broken: not a readable SVG document")) << capture.lines()[0];
    }
    {
        log::CaptureForTest capture;
        auto p = readPackageFile(fixture("Problems.svg"));
        ASSERT_TRUE(p);
        EXPECT_EQ(capture.lines().size(), 2u);
        // The line numbers are those inside Problems.svg; adding or removing a line above these
        // elements there breaks the checks.
        EXPECT_EQ(capture.count("unknown element <filter> skipped (line 5)"), 1);
        EXPECT_EQ(capture.count("<use> of missing symbol 'nowhere' skipped (line 7)"), 1);
        const auto& pl = p->root()->placements;
        ASSERT_EQ(pl.size(), 2u);
        EXPECT_EQ(pl[0].name, "first");
        EXPECT_TRUE(pl[1].drawing);
        auto root = p->createRoot();
        EXPECT_EQ(root->numChildren(), 2);
    }
    struct Case {
        const char* text;
        // A fragment of the expected message, so the package name and line number around it need
        // not be spelled out.
        const char* logged;
    };
    // Each row must log one line in all. The row with two images therefore also shows that an
    // unknown element is told once per name, and the circular rows that a cycle is told once, not
    // at each symbol in it. The overflow rows use numbers that are finite alone but not together:
    // a double ends near 1.8e308, so 1e300 * 1e300 and 1e308 + 1e308 both pass it.
    const Case cases[] = {
        {"", "not a readable SVG document"},
        {"<html><body/></html>", "not an SVG document: the root element is <html>"},
        {"<svg><rect width='1' height='1'/><image href='a.png'/><image/></svg>", "unknown element <image> skipped"},
        {"<svg><circle r='1' id='c'/><use href='#c'/></svg>", "<use> of 'c', which is not a symbol, skipped"},
        {"<svg><path d='M 0 0 L 5'/></svg>", "path data: missing number for 'L'"},
        {"<svg><rect width='1' height='1' transform='rotate(1,2)'/></svg>", "unreadable transform 'rotate(1,2)'"},
        {"<svg><rect width='1' height='1' fill='blurple'/></svg>", "unreadable fill: 'blurple' ignored"},
        {"<svg><rect width='1' height='1' fill='url(#none)'/></svg>", "paint refers to missing gradient 'none'"},
        {"<svg><use href='#a' data-keys='2 x=1; 1 x=0'/><defs><symbol id='a'/></defs></svg>", "key views must increase"},
        {"<svg data-fps='fast'/>", "data-fps 'fast' is not a frame rate"},
        {"<svg><defs><symbol id='a'><use href='#b'/></symbol><symbol id='b'><use href='#a'/></symbol></defs>"
         "<use href='#a'/></svg>",
         "contains itself"},
        {"<svg><defs><symbol id='a'><rect width='1' height='1'/></symbol><symbol id='a'/></defs></svg>", "defined twice"},
        // Numbers that overflow once combined leave the element out.
        {"<svg><rect width='1e300' height='1' transform='scale(1e300)'/></svg>", "beyond any size"},
        {"<svg><defs><symbol id='a'/></defs><use href='#a' transform='scale(1e200) scale(1e200)'/></svg>", "beyond any size"},
        {"<svg><defs><symbol id='a'/></defs><use href='#a' x='1e308' data-keys='1 x=1e308'/></svg>", "beyond any size"},
        {"<svg><defs><symbol id='a'><use href='#a'/></symbol></defs><use href='#a'/></svg>", "contains itself"},
    };
    for (const auto& c : cases) {
        log::CaptureForTest capture;
        auto p = readPackageText(c.text, "Case");
        EXPECT_EQ(capture.count(c.logged), 1) << c.text;
        // The count above would miss extra lines with other wording, so any total but one lists
        // every captured line as a failure.
        if (capture.lines().size() != 1) {
            for (const auto& l : capture.lines()) ADD_FAILURE() << c.text << " logged: " << l;
        }
        // A document that cannot be read at all gives no package. The root is dropped at once, so
        // making and destroying the clips are both exercised.
        if (p) p->createRoot();  // makes its clips without trouble
    }
}

TEST(PackageReader, DeepOrExplodingInputIsCutShort) {
    {
        log::CaptureForTest capture;
        std::string deep = "<svg>";
        for (int i = 0; i < 20000; ++i) deep += "<g>";
        deep += "<rect width='1' height='1'/>";
        for (int i = 0; i < 20000; ++i) deep += "</g>";
        // A named sibling behind the deep part shows that the reader comes back to the right level
        // after skipping and goes on from there.
        deep += "<g data-name='after'/></svg>";
        auto p = readPackageText(deep, "Deep");
        ASSERT_TRUE(p);
        EXPECT_EQ(capture.count("nested more than 64 deep are skipped"), 1);
        EXPECT_EQ(capture.lines().size(), 1u);
        // The temporary root lives until the end of this statement, which is long enough for a
        // comparison with null; the child pointer must not be kept.
        EXPECT_NE(p->createRoot()->getChildByName("after"), nullptr);
    }
    {
        // Ten symbols, each placing the one before it ten times: 10^10 objects if unchecked.
        log::CaptureForTest capture;
        std::string defs = "<defs><symbol id='s0'><rect width='1' height='1'/></symbol>";
        // Each symbol refers only to one already written, so the growth comes from width alone and
        // no cycle is involved.
        for (int i = 1; i < 10; ++i) {
            defs += "<symbol id='s" + std::to_string(i) + "'>";
            for (int j = 0; j < 10; ++j) defs += "<use href='#s" + std::to_string(i - 1) + "'/>";
            defs += "</symbol>";
        }
        defs += "</defs>";
        auto p = readPackageText("<svg>" + defs + "<use href='#s9'/></svg>", "Wide");
        ASSERT_TRUE(p);
        // At least one and not exactly one: the test leaves open how many symbols report the
        // limit.
        EXPECT_GE(capture.count("would make more than"), 1);
        auto root = p->createRoot();
        // The use in the root itself survives; what is cut lies further down.
        EXPECT_EQ(root->numChildren(), 1);
    }
}

// Levels of clips below `o` (itself counting one), walked with a stack of our own.
int clipLevels(const DisplayObject& o) {
    int deepest = 0;
    // Holds objects still to visit, each with its level. Recursion could exhaust the call stack on
    // just the overlong chain this function is meant to detect.
    std::vector<std::pair<const DisplayObject*, int>> stack{{&o, 1}};
    while (!stack.empty()) {
        // The pair is copied, since a reference into the vector would dangle after pop_back.
        auto [at, level] = stack.back();
        stack.pop_back();
        // Anything but a clip neither counts nor is entered, so a shape inside the deepest clip
        // does not add a level. If `o` is no clip, the result is 0.
        if (!dynamic_cast<const Clip*>(at)) continue;
        deepest = std::max(deepest, level);
        const auto& c = static_cast<const Container&>(*at);
        for (int i = 0; i < c.numChildren(); ++i) stack.push_back({c.getChildAt(i), level + 1});
    }
    return deepest;
}

// A chain of symbols each placing the next, far deeper than the bound (once a crash in making,
// drawing and dropping the clip): every clip made from it stops at the bound, one line says so.
TEST(PackageReader, SymbolsNestedThroughUseStopAtTheBound) {
    // The lengths lie at the bound, one past it and far past it. With the root's own level even
    // the shortest makes 65 levels against 64, so `cut` below is true for all three.
    for (const int chain : {kMaxClipNesting, kMaxClipNesting + 1, 20000}) {
        SCOPED_TRACE(chain);
        log::CaptureForTest capture;
        std::string defs = "<defs>";
        for (int i = 0; i < chain; ++i) {
            defs += "<symbol id='s" + std::to_string(i) + "'>";
            // Each symbol refers to one defined after it, so uses must resolve whatever the order
            // of definitions. The last symbol holds the rect that ends the chain.
            defs += i + 1 < chain ? "<use href='#s" + std::to_string(i + 1) + "'/>" : "<rect width='1' height='1'/>";
            defs += "</symbol>";
        }
        auto p = readPackageText(svg(defs + "</defs><use href='#s0'/>"), "Chain");
        ASSERT_TRUE(p);
        // The root adds one level above s0.
        const bool cut = chain + 1 > kMaxClipNesting;
        EXPECT_EQ(capture.count("symbols nested more than 64 deep"), cut ? 1 : 0);
        EXPECT_EQ(capture.lines().size(), cut ? 1u : 0u);
        auto root = p->createRoot();
        EXPECT_LE(clipLevels(*root), kMaxClipNesting);
        // The innermost 64 levels are whole: the last symbols still end in their drawing.
        const std::string inner = "s" + std::to_string(chain - kMaxClipNesting);
        // For a chain of 65 this is s1, and s1 to s64 make exactly 64 levels, as no root is added
        // here. The chain must be at least kMaxClipNesting long, or the computed id would be
        // negative.
        auto clip = instantiate(p->symbol(inner));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clipLevels(*clip), kMaxClipNesting);
        // Starts clips from 200 points spread along the chain: every hundredth symbol for 20000,
        // and every symbol, some repeatedly, for the short chains. The index stays below chain
        // because step stays below 200.
        for (int step = 0; step < 200; ++step) {
            auto made = instantiate(p->symbol("s" + std::to_string(step * chain / 200)));
            EXPECT_LE(clipLevels(*made), kMaxClipNesting);
        }
    }
}

}  // namespace
}  // namespace pintalo
