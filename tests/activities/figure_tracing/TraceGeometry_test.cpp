/*
 * Checks traceMove, which decides from a segment A to B and a finger position whether the line is
 * drawn to a point, cleared or left as it is. One table of cases runs through a single test:
 * sloped segments project the finger onto the line, while axis-parallel ones take over one
 * coordinate of it. A second test covers the optional tolerance argument.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "activities/figure_tracing/TraceGeometry.h"

namespace pintalo {
namespace {

using Kind = TraceMove::Kind;

struct GeometryCase {
    const char* what;
    Point a, b, f;
    Kind kind;
    Point to;  // checked for Draw
};

// A sloped segment at 45 degrees from (0,0) to (60,60): the unit normal is (1,-1)/sqrt 2.
const double n = 1 / std::sqrt(2.0);

// Reach is measured from B against the segment's length and goes before the sideways check. On the
// horizontal from (0,0) to (80,0), a finger at (50,15) is about 34 from B and clears, while
// (-10,0) is 90 away and changes nothing. The vertical case at (200,30) is far over the tolerance,
// yet stays Unchanged because it is out of reach.
const GeometryCase cases[] = {
    {"sloped, on the line", {0, 0}, {60, 60}, {30, 30}, Kind::Draw, {30, 30}},
    {"sloped, 14 units off draws at the foot", {0, 0}, {60, 60}, {30 + 14 * n, 30 - 14 * n}, Kind::Draw, {30, 30}},
    {"sloped, 15 units off leaves the line", {0, 0}, {60, 60}, {30 + 15 * n, 30 - 15 * n}, Kind::Unchanged, {}},
    {"sloped, past B within one length", {0, 0}, {60, 60}, {100, 100}, Kind::Draw, {100, 100}},
    {"sloped, past B beyond one length", {0, 0}, {60, 60}, {130, 130}, Kind::Unchanged, {}},
    {"sloped, behind A", {0, 0}, {60, 60}, {-5, -5}, Kind::Unchanged, {}},
    {"horizontal, follows x only", {0, 0}, {80, 0}, {40, 9}, Kind::Draw, {40, 0}},
    {"horizontal, 14 sideways draws", {0, 0}, {80, 0}, {50, -14}, Kind::Draw, {50, 0}},
    {"horizontal, 15 sideways clears", {0, 0}, {80, 0}, {50, 15}, Kind::Clear, {}},
    {"horizontal, past B within reach", {0, 0}, {80, 0}, {150, 0}, Kind::Draw, {150, 0}},
    {"horizontal, out of reach of B", {0, 0}, {80, 0}, {-10, 0}, Kind::Unchanged, {}},
    {"horizontal leftwards", {80, 0}, {0, 0}, {20, 3}, Kind::Draw, {20, 0}},
    {"vertical, follows y only", {0, 0}, {0, 80}, {-6, 30}, Kind::Draw, {0, 30}},
    {"vertical, 15 sideways clears", {0, 0}, {0, 80}, {-15, 30}, Kind::Clear, {}},
    {"vertical, far sideways but out of reach", {0, 0}, {0, 80}, {200, 30}, Kind::Unchanged, {}},
};

TEST(TraceGeometryTest, WhereTheLineGoes) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TraceMove m = traceMove(c.a, c.b, c.f);
        EXPECT_EQ(m.kind, c.kind);
        if (c.kind == Kind::Draw) {
            EXPECT_NEAR(m.to.x, c.to.x, 1e-9);
            EXPECT_NEAR(m.to.y, c.to.y, 1e-9);
        }
    }
}

TEST(TraceGeometryTest, ToleranceIsAParameter) {
    EXPECT_EQ(traceMove({0, 0}, {80, 0}, {40, 20}, 25).kind, Kind::Draw);
    EXPECT_EQ(traceMove({0, 0}, {80, 0}, {40, 20}).kind, Kind::Clear);
}

}  // namespace
}  // namespace pintalo
