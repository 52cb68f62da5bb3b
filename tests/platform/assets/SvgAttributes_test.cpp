// Transforms, colours and paints, and the timeline attributes of package children.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/assets/PlacementAttributes.h"
#include "platform/assets/SvgStyle.h"
#include "platform/assets/SvgTransform.h"

namespace pintalo {
namespace {

// The tolerance is absolute, which suits coordinates this small. The case text goes along as the
// message because the loops below fail on these same two lines for every case.
void expectNear(Point a, Point b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

TEST(SvgTransform, ListsApplyLeftToRight) {
    struct Case {
        const char* text;
        Point in, out;
    };
    // The matrices multiply in reading order, so the rightmost transform meets the point first: in
    // "translate(10 0) scale(2)" the point (1,1) becomes (2,2) and then (12,2), while the opposite
    // order gives (11,1) and then (22,2). The six matrix numbers go column by column, so (1,1)
    // gives x = 1+3+5 = 9 and y = 2+4+6 = 12.
    const Case cases[] = {
        {"translate(10)", {1, 1}, {11, 1}},
        {"translate(10,-5)", {1, 1}, {11, -4}},
        {"scale(2)", {1, 3}, {2, 6}},
        {"scale(2 -1)", {1, 3}, {2, -3}},
        {"rotate(90)", {1, 0}, {0, 1}},  // clockwise on a y-down screen
        {"rotate(90 10 10)", {10, 0}, {20, 10}},
        {"skewX(45)", {0, 2}, {2, 2}},
        {"skewY(45)", {2, 0}, {2, 2}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        {"translate(10 0) scale(2)", {1, 1}, {12, 2}},
        {"scale(2)translate(10 0)", {1, 1}, {22, 2}},
        {" translate( 1 , 2 ) , rotate(180) ", {1, 0}, {0, 2}},
        {"", {3, 4}, {3, 4}},
    };
    for (const auto& c : cases) {
        auto m = parseTransform(c.text);
        ASSERT_TRUE(m) << c.text;
        expectNear(m->apply(c.in), c.out, c.text);
    }
    // One fault refuses the whole list, even after a valid start as in "translate(1) x". The
    // others are wrong argument counts, an unknown name and a missing bracket.
    for (const char* bad : {"translate(1 2 3)", "rotate(1 2)", "scale()", "spin(4)", "translate(1", "matrix(1 2 3 4 5)",
                            "translate(1) x"})
        EXPECT_FALSE(parseTransform(bad)) << bad;
}

TEST(SvgTransform, DecompositionRebuildsTheMatrixAndRefusesSkew) {
    // The results are compared as mapped points because the parts are not unique: scale(-1 1)
    // equals rotate(180) scale(1 -1). The last text has an x column of zero length, which gives no
    // angle, yet it must still decompose.
    for (const char* text : {"translate(40 300) rotate(90) scale(2 3)", "rotate(-30) scale(-1 1)", "rotate(200) scale(1 -2)",
                             "matrix(0 0 0 2 5 5)"}) {
        Matrix m = *parseTransform(text);
        auto d = decompose(m);
        ASSERT_TRUE(d) << text;
        // Scaling acts first, then rotation, then translation. With unequal scales another order
        // would rebuild a different matrix.
        Matrix back = Matrix::translation(d->x, d->y) * Matrix::rotationDegrees(d->rotation) *
                      Matrix::scaling(d->scaleX, d->scaleY);
        for (Point p : {Point{1, 0}, Point{0, 1}, Point{3, -2}}) expectNear(back.apply(p), m.apply(p), text);
    }
    EXPECT_FALSE(decompose(*parseTransform("skewX(10)")));
    // An unequal scale between two rotations leaves the axes no longer at right angles, which is a
    // skew although no skew is named. The next line has the parts of an accepted text above, only
    // in the other order.
    EXPECT_FALSE(decompose(*parseTransform("rotate(20) scale(1 2) rotate(10)")));
    EXPECT_FALSE(decompose(*parseTransform("scale(1 -2) rotate(200)")));
    // This variant gives a plain value instead of an optional. skewX leaves the x column at (1,0),
    // so scale 1 and rotation 0 survive, as does the translation.
    auto kept = decomposeDroppingSkew(*parseTransform("translate(3 4) skewX(30)"));
    EXPECT_DOUBLE_EQ(kept.x, 3);
    EXPECT_DOUBLE_EQ(kept.scaleX, 1);
    EXPECT_NEAR(kept.rotation, 0, 1e-12);
}

TEST(SvgStyle, ColoursAndPaints) {
    struct Case {
        const char* text;
        uint32_t rgb;
        double alpha;
    };
    // Short hex doubles each digit, so #f80 is FF8800, and a fourth pair is alpha: 0x80 is 128 of
    // 255. 50% of 255 is 127.5 and rounds up to 0x80. Channels out of range are clamped, so 300
    // and -5 become 255 and 0.
    const Case good[] = {
        {"#f80", 0xFF8800, 1},          {"#FF8800", 0xFF8800, 1},          {" #12ab3C ", 0x12AB3C, 1},
        {"#ff880080", 0xFF8800, 128 / 255.0}, {"rgb(255, 136, 0)", 0xFF8800, 1}, {"rgb(100%,0%,50%)", 0xFF0080, 1},
        {"rgba(0,0,255,0.25)", 0x0000FF, 0.25}, {"RGB(1 2 3)", 0x010203, 1},    {"red", 0xFF0000, 1},
        {"Gold", 0xFFD700, 1},          {"grey", 0x808080, 1},            {"rgb(300,-5,0)", 0xFF0000, 1},
    };
    for (const auto& c : good) {
        auto color = parseColor(c.text);
        ASSERT_TRUE(color) << c.text;
        EXPECT_EQ(color->rgb(), c.rgb) << c.text;
        EXPECT_NEAR(color->a, c.alpha, 1e-9) << c.text;
    }
    for (const char* bad : {"", "#", "#12", "#12345", "#ggg", "rgb(1,2)", "rgb(1,2,3", "blurple", "rgb(1,2,3) x"})
        EXPECT_FALSE(parseColor(bad)) << bad;

    EXPECT_EQ(parsePaint("none")->kind, PaintSource::Kind::None);
    EXPECT_EQ(parsePaint("currentColor")->kind, PaintSource::Kind::CurrentColor);
    // The quotes, the spaces and the # are stripped from the reference, and the colour after the
    // bracket becomes the fallback. A url without # is refused below.
    auto url = parsePaint("url( '#sky' ) #00f");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->kind, PaintSource::Kind::Url);
    EXPECT_EQ(url->url, "sky");
    EXPECT_TRUE(url->hasFallback);
    EXPECT_EQ(url->fallback.rgb(), 0x0000FFu);
    EXPECT_FALSE(parsePaint("url(sky)"));
    EXPECT_FALSE(parsePaint("url(#sky"));
}

TEST(SvgStyle, DeclarationsPreferStyleAndKeepInheritedValuesOnFaults) {
    Declarations d;
    d.add("fill", "red");
    d.add("stroke-width", "2");
    // Style text is added last and replaces both attributes, with !important cut off. The empty
    // declaration and the "opacity" without a colon are dropped silently, which is why only one
    // problem is expected below.
    d.addStyleText(" fill : #00ff00 !important ; stroke-width: wide;; font-weight:700; opacity ");
    EXPECT_EQ(*d.get("fill"), "#00ff00");
    InheritedStyle style;
    style.strokeWidth = 5;
    std::vector<std::string> problems;
    applyDeclarations(style, d, problems);
    EXPECT_EQ(style.fill.color.rgb(), 0x00FF00u);
    // The bad 'wide' had already replaced the attribute's 2, so the width stays at the inherited 5
    // and does not fall back to 2.
    EXPECT_DOUBLE_EQ(style.strokeWidth, 5);
    EXPECT_TRUE(style.bold);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "stroke-width: 'wide'");
}

TEST(PlacementAttributes, ViewSpans) {
    struct Case {
        const char* text;
        int first, last;
    };
    // A missing start means view 1 and a missing end means INT_MAX, so an open span needs no
    // knowledge of the clip's length.
    const Case good[] = {{"2", 2, 2}, {"1-3", 1, 3}, {" 2 - ", 2, INT_MAX}, {"-3", 1, 3}, {"4-4", 4, 4}};
    for (const auto& c : good) {
        auto span = parseViewSpan(c.text);
        ASSERT_TRUE(span) << c.text;
        EXPECT_EQ(span->first, c.first) << c.text;
        EXPECT_EQ(span->last, c.last) << c.text;
    }
    // Views count from 1, so 0 is refused, as are a reversed span and a number too large for an
    // int.
    for (const char* bad : {"", "-", "0", "3-1", "a", "1.5", "2-x", "99999999999"}) EXPECT_FALSE(parseViewSpan(bad)) << bad;
    EXPECT_EQ(parseViewCount("12"), 12);
    EXPECT_FALSE(parseViewCount("0"));
    EXPECT_FALSE(parseViewCount("-2"));
}

TEST(PlacementAttributes, KeysCarryPropertiesForwardOnTopOfTheBase) {
    KeyList list = parseKeys("1 s=0 a=0; 8 s=1.2 a=1 r=-45; 12 s=1 x=5 sy=2;");
    ASSERT_TRUE(list.error.empty()) << list.error;
    ASSERT_EQ(list.keys.size(), 3u);
    // In field order the base is view 1, position (100,50), scale 2 by 2, rotation 10 and alpha
    // 0.5. Position and rotation of a key add to it, while scale and alpha multiply.
    PlacementKey base{1, 100, 50, 2, 2, 10, 0.5};
    auto keys = resolveKeys(list.keys, base);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].view, 1);
    EXPECT_DOUBLE_EQ(keys[0].x, 100);
    EXPECT_DOUBLE_EQ(keys[0].scaleX, 0);
    EXPECT_DOUBLE_EQ(keys[0].alpha, 0);
    EXPECT_DOUBLE_EQ(keys[0].rotation, 10);
    // s sets both scales: 2 * 1.2 = 2.4. The rotation is 10 - 45 = -35 and the alpha 0.5 * 1.
    EXPECT_DOUBLE_EQ(keys[1].scaleY, 2.4);
    EXPECT_DOUBLE_EQ(keys[1].rotation, -35);
    EXPECT_DOUBLE_EQ(keys[1].alpha, 0.5);
    EXPECT_DOUBLE_EQ(keys[2].x, 105);
    EXPECT_DOUBLE_EQ(keys[2].y, 50);
    EXPECT_DOUBLE_EQ(keys[2].scaleX, 2);
    // sy comes after s in the same key and overrides it for this axis alone: 2 * 2 = 4.
    EXPECT_DOUBLE_EQ(keys[2].scaleY, 4);
    EXPECT_DOUBLE_EQ(keys[2].rotation, -35);  // kept from the key before

    // A view named twice is one key, the later values winning.
    KeyList twice = parseKeys("1 s=0 a=0; 1 s=1; 4 r=10 a=1; 4 r=0");
    ASSERT_TRUE(twice.error.empty()) << twice.error;
    ASSERT_EQ(twice.keys.size(), 2u);
    EXPECT_EQ(twice.keys[0].scaleX, 1);
    // The second mention of view 1 names only s, so a=0 from the first one stays. These are the
    // values as written, before any base is applied.
    EXPECT_EQ(twice.keys[0].alpha, 0);
    EXPECT_EQ(twice.keys[1].rotation, 0);
    EXPECT_EQ(twice.keys[1].alpha, 1);

    for (const char* bad : {"x=1", "1 x", "1 q=2", "1 x=abc", "3 x=1; 1 x=0", "0 x=1"}) {
        KeyList l = parseKeys(bad);
        EXPECT_FALSE(l.error.empty()) << bad;
        // A fault empties the list, even when an earlier key was good, as in "3 x=1; 1 x=0", where
        // the views run backwards.
        EXPECT_TRUE(l.keys.empty()) << bad;
    }
}

}  // namespace
}  // namespace pintalo
