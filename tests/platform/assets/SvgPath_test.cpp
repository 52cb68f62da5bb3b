#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/SvgPath.h"

namespace pintalo {
namespace {

using Op = PathCommand::Op;

// A compact spelling of commands: "M0,0 L10,0 C1,2,3,4,5,6 Z".
std::string spell(const std::vector<PathCommand>& cs) {
    std::string out;
    auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", std::fabs(v) < 1e-9 ? 0.0 : v);
        return std::string(buf);
    };
    for (const auto& c : cs) {
        if (!out.empty()) out += ' ';
        switch (c.op) {
            case Op::Move: out += "M" + num(c.p[0].x) + "," + num(c.p[0].y); break;
            case Op::Line: out += "L" + num(c.p[0].x) + "," + num(c.p[0].y); break;
            case Op::Cubic:
                out += "C";
                for (int i = 0; i < 3; ++i) out += (i ? "," : "") + num(c.p[i].x) + "," + num(c.p[i].y);
                break;
            case Op::Close: out += "Z"; break;
        }
    }
    return out;
}

TEST(SvgPath, EveryCommandAbsoluteAndRelative) {
    struct Case {
        const char* d;
        const char* expected;
    };
    const Case cases[] = {
        {"M1 2 L3 4", "M1,2 L3,4"},
        {"m1 2 l3 4", "M1,2 L4,6"},
        {"M1,2 3,4 m1 1 2 2", "M1,2 L3,4 M4,5 L6,7"},  // extra pairs after M and m are lines
        {"M0 0 H5 V6 h-1 v-1", "M0,0 L5,0 L5,6 L4,6 L4,5"},
        {"M0 0 C1 1 2 2 3 3 c1 0 2 0 3 0", "M0,0 C1,1,2,2,3,3 C4,3,5,3,6,3"},
        // S reflects the previous curve's second control; without a curve before, it is the point.
        {"M0 0 C0 1 2 1 2 0 S4 -1 4 0", "M0,0 C0,1,2,1,2,0 C2,-1,4,-1,4,0"},
        {"M0 0 s1 1 2 0", "M0,0 C0,0,1,1,2,0"},
        // Quadratics become cubics two thirds of the way to the control point.
        {"M0 0 Q3 3 6 0", "M0,0 C2,2,4,2,6,0"},
        {"M0 0 q3 3 6 0 t6 0", "M0,0 C2,2,4,2,6,0 C8,-2,10,-2,12,0"},
        {"M0 0 T6 0", "M0,0 C0,0,2,0,6,0"},  // no curve before: the control is the point
        // After a close, drawing goes on from the subpath's start, and relative moves too.
        {"M1 1 L5 1 z l1 1", "M1,1 L5,1 Z M1,1 L2,2"},
        {"M1 1 L5 1 Z m1 1", "M1,1 L5,1 Z M2,2"},
        // Numbers run together the way editors write them.
        {"M.5.5L-1-1e1", "M0.5,0.5 L-1,-10"},
        {"M1e2,1E-1l+1,2.", "M100,0.1 L101,2.1"},
        // Arcs: zero radius is a line; equal end points add nothing.
        {"M0 0 A0 5 0 0 1 10 0", "M0,0 L10,0"},
        {"M3 3 A5 5 0 0 1 3 3", "M3,3"},
    };
    for (const auto& c : cases) {
        PathData data = parsePathData(c.d);
        EXPECT_TRUE(data.error.empty()) << c.d << ": " << data.error;
        EXPECT_EQ(spell(data.commands), c.expected) << c.d;
    }
}

// Points along each cubic of an arc all lie on the circle, and it ends where asked.
void expectOnCircle(const std::vector<PathCommand>& cs, Point centre, double r) {
    Point cur = cs.front().p[0];
    for (size_t i = 1; i < cs.size(); ++i) {
        ASSERT_EQ(cs[i].op, Op::Cubic);
        for (double t : {0.25, 0.5, 0.75}) {
            double u = 1 - t;
            Point q{u * u * u * cur.x + 3 * u * u * t * cs[i].p[0].x + 3 * u * t * t * cs[i].p[1].x + t * t * t * cs[i].p[2].x,
                    u * u * u * cur.y + 3 * u * u * t * cs[i].p[0].y + 3 * u * t * t * cs[i].p[1].y + t * t * t * cs[i].p[2].y};
            EXPECT_NEAR(std::hypot(q.x - centre.x, q.y - centre.y), r, r * 1e-3);
        }
        cur = cs[i].p[2];
    }
}

TEST(SvgPath, ArcsFollowFlagsAndScaleRadiiThatCannotReach) {
    struct Case {
        const char* d;
        Point centre;
        double r;
        size_t cubics;
        double midY;  // y of the arc's middle point: which side it bulges to
    };
    const Case cases[] = {
        // Half circles from (0,0) to (10,0): sweep 1 goes through y<0 (clockwise on screen).
        {"M0 0 A5 5 0 0 1 10 0", {5, 0}, 5, 2, -5},
        {"M0 0 A5 5 0 0 0 10 0", {5, 0}, 5, 2, 5},
        // Radii too small are scaled up to just reach.
        {"M0 0 A1 1 0 0 1 10 0", {5, 0}, 5, 2, -5},
        // Three quarters of a circle with the large-arc flag, flags written without spaces.
        {"M0 0 a10 10 0 1110 10", {10, 0}, 10, 3, 10},
        {"M0 0 a10 10 0 0 1 10 10", {0, 10}, 10, 1, 0},
    };
    for (const auto& c : cases) {
        PathData data = parsePathData(c.d);
        ASSERT_TRUE(data.error.empty()) << c.d << ": " << data.error;
        ASSERT_EQ(data.commands.size(), 1 + c.cubics) << c.d;
        expectOnCircle(data.commands, c.centre, c.r);
        Rect box = pathBounds(data.commands);
        if (c.midY < 0) {
            EXPECT_NEAR(box.y, c.midY, 1e-3) << c.d;
        }
        if (c.midY > 0) {
            EXPECT_NEAR(box.bottom(), c.midY, 1e-3) << c.d;
        }
    }
    // A rotated ellipse: from (0,0) to a point on it, the arc keeps the ellipse's shape.
    PathData rotated = parsePathData("M0 0 A10 5 90 0 1 0 20");
    ASSERT_TRUE(rotated.error.empty());
    Rect box = pathBounds(rotated.commands);
    EXPECT_NEAR(box.width, 5, 1e-3);  // the long axis runs down the page
    EXPECT_NEAR(box.height, 20, 1e-3);
}

TEST(SvgPath, FaultsKeepWhatCameBefore) {
    struct Case {
        const char* d;
        const char* kept;
    };
    const Case cases[] = {
        {"L1 1", ""},
        {"10 10", ""},
        {"M0 0 L5", "M0,0"},
        {"M0 0 L5 5 X 1", "M0,0 L5,5"},
        {"M0 0 A5 5 0 2 1 10 0", "M0,0"},  // flags are 0 or 1
        {"M0 0 z 4 4", "M0,0 Z"},
        {"M0 0 L1e999 2", "M0,0"},
    };
    for (const auto& c : cases) {
        PathData data = parsePathData(c.d);
        EXPECT_FALSE(data.error.empty()) << c.d;
        EXPECT_EQ(spell(data.commands), c.kept) << c.d;
    }
    EXPECT_TRUE(parsePathData("").commands.empty());
    EXPECT_TRUE(parsePathData("  ").error.empty());
}

TEST(SvgPath, BoundsHugTheCurvesNotTheirControls) {
    // A circle of radius 10 drawn with four arcs; its control points stick out beyond it.
    PathData circle = parsePathData("M10 0 A10 10 0 0 1 0 10 A10 10 0 0 1 -10 0 A10 10 0 0 1 0 -10 A10 10 0 0 1 10 0 Z");
    Rect box = pathBounds(circle.commands);
    EXPECT_NEAR(box.x, -10, 1e-6);
    EXPECT_NEAR(box.y, -10, 1e-6);
    EXPECT_NEAR(box.width, 20, 1e-6);
    EXPECT_NEAR(box.height, 20, 1e-6);
}

}  // namespace
}  // namespace pintalo
