#pragma once
// The geometry of tracing one segment from A to B: where the drawn line goes for a finger
// at F, all in board units. Pure functions, so every tracing activity shares the same rules.
//
// Sloped segments project the finger onto the line through A and B; axis-parallel ones
// follow the segment's axis. The finger counts only within reach of B (no farther from B
// than the segment is long), so a line can run past B by less than one segment length and
// can never be drawn from A away from B.

#include "platform/display/Geometry.h"

namespace pintalo {

struct TraceMove {
    enum class Kind {
        Unchanged,  // out of reach or too far from a sloped line: the drawn line stays
        Draw,       // the line is to run from A to `to` (after the touch test)
        Clear,      // axis-parallel segment, finger strayed sideways: the line is cleared
    };
    Kind kind = Kind::Unchanged;
    Point to;

    // Whether this move is one where a line touching the end target accepts the segment.
    bool inReach() const { return kind != Kind::Unchanged; }
};

inline constexpr double TraceTolerance = 15;

// What a finger at `f` does to the line of the segment from `a` to `b`.
TraceMove traceMove(Point a, Point b, Point f, double tolerance = TraceTolerance);

// Slope and length of a segment (slope is infinite for a vertical segment).
double segmentSlope(Point a, Point b);
double distance(Point a, Point b);

}  // namespace pintalo
