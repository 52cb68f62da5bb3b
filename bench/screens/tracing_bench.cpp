// The two tracing activities: Doodle Art's and Circuit Board Art's first segment traced.

#include <algorithm>
#include <cmath>

#include "activities/circuit_board_art/CircuitBoardArt.h"
#include "activities/doodle_art/DoodleArt.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// A finger on the offered segment's start marker, moving back and forth along the first
// four fifths of the segment at 12 px a frame; the traced line follows it, and the markers
// keep pulsing.
void traceSegment(benchmark::State& state, RunningApp& app, FigureTracer* tracer) {
    for (int i = 0; i < 120 && tracer && !tracer->offering(); ++i) app.frame();
    if (!tracer || !tracer->offering()) {
        state.SkipWithError("no segment is offered");
        return;
    }
    Container& board = tracer->board();
    const Point a = board.localToGlobal(tracer->segmentStart());
    const Point b = board.localToGlobal(tracer->segmentEnd());
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double stepT = std::min(0.2, 12 / std::max(length, 1.0));
    double t = 0, dir = 1;
    app.press(0, a);
    app.frame();
    if (!tracer->stroking()) {
        state.SkipWithError("the start marker did not take the press");
        return;
    }
    auto step = [&] {
        if (t + dir * stepT > 0.8 || t + dir * stepT < 0) dir = -dir;
        t += dir * stepT;
        app.move(0, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    };
    for (int i = 0; i < 20; ++i) {
        step();
        app.frame();
    }
    measure(state, app, step);
    state.counters["segment_px"] = length;
    if (!tracer->stroking()) state.SkipWithError("the stroke ended while tracing");
}

// (e) Doodle Art: tracing the first picture's first segment (after its tutorial).
void BM_AppDoodleArtTracing(benchmark::State& state) {
    RunningApp app;
    if (!prepare(state, app,
                 "wait 4000\nreveal DoodleArt\ntap DoodleArt\nwait 1000\ntap level1\nwait 500\n"
                 "tap next1\nwait 200\ntap next1\nwait 1200\ntap okStart\nwait 600"))
        return;
    auto* doodle = app.activity<DoodleArt>();
    traceSegment(state, app, doodle ? doodle->tracer() : nullptr);
}
BENCHMARK(BM_AppDoodleArtTracing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

// (f) Circuit Board Art: tracing a model's first segment (after its tutorial).
void BM_AppCircuitBoardArtTracing(benchmark::State& state) {
    RunningApp app;
    if (!prepare(state, app,
                 "wait 4000\nreveal CircuitBoardArt\ntap CircuitBoardArt\nwait 500\ntap level3\nwait 300\n"
                 "tap next1\ntap next1\nwait 2500\ntap okStart\nwait 600"))
        return;
    auto* circuit = app.activity<CircuitBoardArt>();
    traceSegment(state, app, circuit ? circuit->tracer() : nullptr);
}
BENCHMARK(BM_AppCircuitBoardArtTracing)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

}  // namespace
}  // namespace pintalo::bench
