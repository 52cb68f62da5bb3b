/*
 * Turns a finger position into a change of the drawn line, through a perpendicular foot for sloped
 * segments and a single coordinate for axis-parallel ones, keeping nothing between calls.
 */
#include "activities/figure_tracing/TraceGeometry.h"

#include <cmath>
#include <limits>

namespace pintalo {

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

double segmentSlope(Point a, Point b) {
    if (b.x == a.x) return std::numeric_limits<double>::infinity();
    return (b.y - a.y) / (b.x - a.x);
}

TraceMove traceMove(Point a, Point b, Point f, double tolerance) {
    const double reach = distance(a, b);
    TraceMove out;
    if (a.x != b.x && a.y != b.y) {
        // The foot of the perpendicular from F: y = m x + (B.y - m B.x) meets
        // y = -x / m + (F.y + F.x / m).
        const double m = (b.y - a.y) / (b.x - a.x);
        // With A (0,0), B (10,10) and F (6,8), m is 1, c1 0 and c2 14, so P is (7,7), about 1.4
        // from F, and the line is drawn to it.
        const double c1 = b.y - m * b.x;
        const double c2 = f.y + f.x / m;
        const double px = (c2 - c1) / (m + 1 / m);
        const Point p{px, m * px + c1};
        if (distance(p, b) <= reach && distance(f, p) < tolerance) {
            out.kind = TraceMove::Kind::Draw;
            out.to = p;
        }
        return out;
    }
    // Here the finger itself is measured against B, not its foot: for A (0,0) and B (100,0) with
    // tolerance 15, F (40,5) draws to (40,0) and F (40,20) clears.
    if (distance(f, b) > reach) return out;
    const bool vertical = a.x == b.x;
    const double sideways = vertical ? std::abs(f.x - a.x) : std::abs(f.y - a.y);
    if (sideways < tolerance) {
        out.kind = TraceMove::Kind::Draw;
        out.to = vertical ? Point{a.x, f.y} : Point{f.x, a.y};
    } else {
        out.kind = TraceMove::Kind::Clear;
    }
    return out;
}

}  // namespace pintalo
