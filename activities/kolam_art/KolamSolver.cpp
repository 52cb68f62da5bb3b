/*
 * Plays the kolam through the host's pointer calls alone, reading the tracer between calls to see
 * what each one changed. The outer loop makes one press and release per part, and the inner loop
 * drags from dot to dot while the walk stays in that part. Every failure after a press releases
 * the pointer first, so none is left down.
 */
#include "activities/kolam_art/KolamSolver.h"

#include <algorithm>
#include <cmath>

#include "activities/kolam_art/KolamArt.h"

namespace pintalo {

namespace {

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

ScriptResult solveKolam(KolamArt& art, ScriptHost& host, std::optional<int> strokes, int pointerId) {
    // Looked up afresh after host calls, because handling an event may finish or replace the
    // board; null means no board is ready.
    auto tracer = [&art] { return art.ready() ? art.tracer() : nullptr; };
    if (!tracer()) return ScriptResult::fail("no kolam is open");
    if (tracer()->walk().complete()) return ScriptResult::fail("the kolam is drawn already");
    // Each stroke takes a handful of moves; the cap keeps a broken board from looping.
    int budget = 64 * tracer()->walk().totalDots() + 64;
    int left = strokes.value_or(tracer()->walk().totalDots());
    while (tracer() && !tracer()->walk().complete() && left > 0) {
        KolamTracer* t = tracer();
        if (!t->offering()) return ScriptResult::fail("no stroke is marked");
        const int part = t->walk().partFinal();
        Point at = t->onStage(t->startDot());
        host.press(pointerId, at);
        host.frame();
        t = tracer();
        if (!t || !t->stroking()) {
            host.release(pointerId, at);
            return ScriptResult::fail("the start dot did not take the press");
        }
        while (t && t->stroking() && t->walk().partFinal() == part) {
            const int dots = t->walk().completedDots();
            const Point a = t->onStage(t->startDot()), b = t->onStage(t->targetDot());
            // One move per 40 stage pixels, kept between 2 and 16: a 200 pixel stroke takes 5
            // moves, a 1000 pixel one 16.
            const int steps = std::clamp(static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 40), 2, 16);
            for (int i = 1; i <= steps; ++i) {
                at = lerp(a, b, static_cast<double>(i) / steps);
                host.move(pointerId, at);
                t = tracer();
                // A changed dot count means the stroke was accepted, perhaps before the centre was
                // reached, so the rest of its moves are dropped.
                if (!t || t->walk().completedDots() != dots) break;
                --budget;
            }
            t = tracer();
            if (t && t->walk().completedDots() == dots) {
                host.release(pointerId, at);
                return ScriptResult::fail("a stroke was not accepted");
            }
            // Reaching the requested number in mid-part still passes through the release below,
            // and the outer loop then ends.
            if (--left == 0) break;
            if (budget < 0) {
                host.release(pointerId, at);
                return ScriptResult::fail("the kolam took too many moves");
            }
        }
        host.release(pointerId, at);
        host.frame();
    }
    return ScriptResult::ok();
}

}  // namespace pintalo
