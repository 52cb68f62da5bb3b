/*
 * Drives a FigureTracer and its tutorial with simulated pointer input, reading their state between
 * steps to decide what to do next. solveFigure makes one stroke per part: the outer loop presses
 * at the offered segment, the inner one follows segments until the part index changes or the
 * stroke ends. passTutorial presses page buttons until the tutorial is gone. Both report a reason
 * when the expected change does not come, and both are bounded, by a move budget or a round count.
 */
#include "activities/figure_tracing/FigureSolver.h"

#include "activities/figure_tracing/TracingTutorial.h"
#include "platform/display/Clip.h"

#include <algorithm>
#include <cmath>

#include "activities/figure_tracing/FigureTracer.h"
#include "platform/display/Container.h"

namespace pintalo {

namespace {

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

ScriptResult solveFigure(FigureTracer& tracer, ScriptHost& host, int pointerId) {
    if (tracer.totalDots() == 0) return ScriptResult::fail("no figure to trace");
    if (tracer.finished()) return ScriptResult::fail("the figure is traced already");
    Container& board = tracer.board();
    // Each segment needs a handful of moves; a generous cap keeps a broken board from looping.
    int budget = 64 * tracer.totalDots() + 64;
    // For 5 segments the budget is 64 * 5 + 64 = 384; a segment takes at most 40 steps plus 4
    // closing moves, so a figure that accepts its segments stays within it.
    while (!tracer.finished()) {
        if (!tracer.offering()) return ScriptResult::fail("no segment is offered");
        const int part = tracer.partFinal();
        Point at = board.localToGlobal(tracer.segmentStart());
        host.press(pointerId, at);
        host.frame();
        if (!tracer.stroking()) {
            host.release(pointerId, at);
            return ScriptResult::fail("the start marker did not take the press");
        }
        while (tracer.stroking() && tracer.partFinal() == part) {
            // The index and both ends are copied before moving, because acceptance during a move
            // makes the tracer report the next segment.
            const int dot = tracer.dotFinal();
            const Point a = tracer.segmentStart(), b = tracer.segmentEnd();
            const Point sa = board.localToGlobal(a), sb = board.localToGlobal(b);
            const double screenLength = std::hypot(sb.x - sa.x, sb.y - sa.y);
            // About one move per 12 screen units: 300 gives 25 steps, 20 gives 1 and is raised to
            // 3, 600 gives 50 and is cut to 40.
            const int steps = std::clamp(static_cast<int>(screenLength / 12), 3, 40);
            for (int i = 1; i <= steps && tracer.dotFinal() == dot && tracer.partFinal() == part; ++i) {
                at = board.localToGlobal(lerp(a, b, static_cast<double>(i) / steps));
                host.move(pointerId, at);
                if (--budget < 0) break;
            }
            // Past the end dot by a fraction of the segment: still within reach of B, and the
            // touch test now sees the line that reaches B.
            for (double beyond : {0.0, 0.1, 0.2, 0.3}) {
                if (tracer.dotFinal() != dot || tracer.partFinal() != part || !tracer.stroking()) break;
                at = board.localToGlobal(lerp(a, b, 1 + beyond));
                host.move(pointerId, at);
                --budget;
            }
            host.frame();
            // Neither index has moved although the finger went past the end, so the pointer is
            // lifted before failing and no stroke is left open.
            if (tracer.stroking() && tracer.partFinal() == part && tracer.dotFinal() == dot) {
                host.release(pointerId, at);
                return ScriptResult::fail("a segment was not accepted");
            }
            if (budget < 0) {
                host.release(pointerId, at);
                return ScriptResult::fail("the figure took too many moves");
            }
        }
        host.release(pointerId, at);
        host.frame();
    }
    return ScriptResult::ok();
}

ScriptResult passTutorial(const std::function<TracingTutorial*()>& current, ScriptHost& host) {
    // Sixteen rounds leave spare presses for a button that does not respond at first, and still
    // end the loop.
    for (int guard = 0; guard < 16; ++guard) {
        TracingTutorial* tutorial = current();
        if (!tutorial || !tutorial->showing()) return ScriptResult::ok();
        bool lastPage = tutorial->page() == 3;
        if (lastPage) {
            host.pass(500);  // let okStart pop in
            tutorial = current();
            if (!tutorial || !tutorial->showing()) return ScriptResult::ok();
        }
        const char* button = lastPage ? "okStart" : "next1";
        Clip* pages = tutorial->onBoarding();
        DisplayObject* target = pages ? pages->findDescendant(button) : nullptr;
        if (!target) return ScriptResult::fail(std::string("the tutorial has no ") + button);
        Rect b = target->getBounds(nullptr);
        Point at = b.centre();
        host.press(0, at);
        host.release(0, at);
        host.frame();
    }
    TracingTutorial* tutorial = current();
    if (tutorial && tutorial->showing()) return ScriptResult::fail("the tutorial did not close");
    return ScriptResult::ok();
}

}  // namespace pintalo
