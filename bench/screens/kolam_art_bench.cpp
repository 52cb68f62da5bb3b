// Kolam Art on its 25 x 25 sikku: the rubber band, the victory ripple, a pinch.

#include <algorithm>
#include <cmath>

#include "activities/kolam_art/KolamArt.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Kolam Art on its first kolam, the 25 x 25 sikku (level1).
KolamArt* openKolam(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app, "wait 4000\nreveal KolamArt\ntap KolamArt\nwait 1500")) return nullptr;
    auto* kolam = app.activity<KolamArt>();
    if (!kolam) {
        state.SkipWithError("Kolam Art did not start");
        return nullptr;
    }
    kolam->frame().tapModel("level1");
    for (int i = 0; i < 60 && !kolam->ready(); ++i) app.frame();
    if (!kolam->ready()) {
        state.SkipWithError("the kolam did not open");
        return nullptr;
    }
    app.pass(300);
    return kolam;
}

// Kolam Art: the rubber band over the 25 x 25 lattice: the first stroke drawn, the finger runs on
// along the second, the kolam's longest (a diagonal across most of the lattice), back and
// forth over its first four fifths at 12 px a frame, the band following it; the start and
// target dots keep pulsing.
void BM_AppKolamArtRubberBand(benchmark::State& state) {
    RunningApp app;
    KolamArt* kolam = openKolam(state, app);
    if (!kolam) return;
    KolamTracer* tracer = kolam->tracer();
    const Point first = tracer->onStage(tracer->startDot());
    app.press(1, first);
    app.frame();
    app.move(1, tracer->onStage(tracer->targetDot()));
    app.frame();
    if (!tracer->stroking() || tracer->walk().completedDots() != 2) {
        state.SkipWithError("the first stroke was not drawn");
        return;
    }
    const Point a = tracer->onStage(tracer->startDot()), b = tracer->onStage(tracer->targetDot());
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double stepT = std::min(0.2, 12 / std::max(length, 1.0));
    double t = 0, dir = 1;
    auto step = [&] {
        if (t + dir * stepT > 0.8 || t + dir * stepT < 0.05) dir = -dir;
        t += dir * stepT;
        app.move(1, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    };
    for (int i = 0; i < 20; ++i) {
        step();
        app.frame();
    }
    measure(state, app, step);
    state.counters["stroke_px"] = length;
    if (!tracer->stroking()) state.SkipWithError("the stroke ended while drawing");
    app.release(1, a);
}
BENCHMARK(BM_AppKolamArtRubberBand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

// Kolam Art: the victory ripple over the finished 25 x 25 kolam: a ring swells and the one before
// it is reset every 150 ms, under the overlay and the twinkling stars; no input.
void BM_AppKolamArtRipple(benchmark::State& state) {
    RunningApp app;
    KolamArt* kolam = openKolam(state, app);
    if (!kolam) return;
    if (!prepare(state, app, "solve\nwait 1500")) return;
    if (!kolam->ripple() || !kolam->ripple()->running()) {
        state.SkipWithError("no ripple");
        return;
    }
    app.pass(1000);
    measure(state, app, [] {});
    if (!kolam->ripple()->running()) state.SkipWithError("the ripple stopped");
}
BENCHMARK(BM_AppKolamArtRipple)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

// Kolam Art: two fingers pinching the 25 x 25 lattice between twice and three times its opening
// size, the grid's scale changing every frame; beside drawing the whole screen afresh
// (x_fresh).
void BM_AppKolamArtPinch(benchmark::State& state) {
    RunningApp app;
    KolamArt* kolam = openKolam(state, app);
    if (!kolam) return;
    if (!prepare(state, app, "pinch 540 960 2.5 20\nwait 300")) return;
    const double base = kolam->zoomPan()->base();
    if (kolam->grid()->scaleX() < 2 * base) {
        state.SkipWithError("the pinch did not zoom in");
        return;
    }
    pinchFrames(state, app, Pinch{{540, 960}, 1.03},
                [&] { state.counters["zoom"] = kolam->grid()->scaleX() / base; });
}
BENCHMARK(BM_AppKolamArtPinch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace pintalo::bench
