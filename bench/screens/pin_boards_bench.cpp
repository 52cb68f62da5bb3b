// The pin boards: Stick Art's rubber band and pinch, String Art's winding and pinch.

#include <algorithm>
#include <cmath>

#include "activities/stick_art/StickArt.h"
#include "activities/string_art/StringArt.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Stick Art's first picture (the dragonfly) open on the 3x board, its tutorial passed.
StickArt* openDragonfly(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app,
                 "wait 4000\nreveal StickArt\ntap StickArt\nwait 1000\ntap level1\nwait 500\n"
                 "tap next1\nwait 200\ntap next2\nwait 800\ntap stopTut\nwait 600"))
        return nullptr;
    auto* sticks = app.activity<StickArt>();
    if (!sticks || !sticks->playing()) {
        state.SkipWithError("the dragonfly's first stick is not offered");
        return nullptr;
    }
    return sticks;
}

// (pins 1) Stick Art: the rubber band on the 3x board. A finger holds the first stick's start end
// and sways 12 px a frame along the first 40% of the stick, clear of its other end; the band follows
// it and both ends keep pulsing.
void BM_AppStickArtRubberBand(benchmark::State& state) {
    RunningApp app;
    StickArt* sticks = openDragonfly(state, app);
    if (!sticks) return;
    const Point a = *sticks->endOnScreen(0, 0), b = *sticks->endOnScreen(0, 1);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double stepT = std::min(0.2, 12 / std::max(length, 1.0));
    double t = 0, dir = 1;
    app.press(0, a);
    app.frame();
    auto step = [&] {
        if (t + dir * stepT > 0.4 || t + dir * stepT < 0) dir = -dir;
        t += dir * stepT;
        app.move(0, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    };
    for (int i = 0; i < 20; ++i) {
        step();
        app.frame();
    }
    measure(state, app, step);
    state.counters["band_px"] = length * 0.4;
    if (!sticks->stroking()) state.SkipWithError("the stroke ended");
}
BENCHMARK(BM_AppStickArtRubberBand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

// (pins 2) Stick Art: a pinch near the largest zoom (an absolute scale of 15), with the picture
// half laid under it.
void BM_AppStickArtPinchNearFifteen(benchmark::State& state) {
    RunningApp app;
    StickArt* sticks = openDragonfly(state, app);
    if (!sticks) return;
    if (!prepare(state, app, "solve\nwait 1500\ntap replayBtn\nwait 1500")) return;
    sticks = app.activity<StickArt>();
    for (int i = 0; sticks && i < 12 && sticks->playing(); ++i) {
        const Point a = *sticks->endOnScreen(sticks->partFinal(), 0), b = *sticks->endOnScreen(sticks->partFinal(), 1);
        app.press(0, a);
        for (int k = 1; k <= 8; ++k) app.move(0, {a.x + (b.x - a.x) * k / 8, a.y + (b.y - a.y) * k / 8});
        app.release(0, b);
        app.frame();
    }
    if (!prepare(state, app, "pinch 540 900 8 30\nwait 300")) return;
    if (!sticks || !sticks->pinBoard().board() || sticks->pinBoard().board()->scaleX() < 14.5) {
        state.SkipWithError("the pinch did not reach the largest zoom");
        return;
    }
    pinchFrames(state, app);
}
BENCHMARK(BM_AppStickArtPinchNearFifteen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// String Art's model with the most segments (the rainbow, level26, opened past its lock)
// with every string but the last wound, its tutorial passed.
StringArt* openRainbow(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app, "wait 4000\nreveal StringArt\ntap StringArt\nwait 1000")) return nullptr;
    auto* strings = app.activity<StringArt>();
    if (!strings) {
        state.SkipWithError("String Art did not open");
        return nullptr;
    }
    strings->frame().openModel("level26", OpenReason::IconTap);
    if (!prepare(state, app, "wait 500\ntap tutorial\nwait 100\ntap tutorial\nwait 100\ntap tutorial\nwait 300"))
        return nullptr;
    const int last = static_cast<int>(strings->strings().size()) - 1;
    while (strings->playing() && strings->partFinal() < last) {
        const int string = strings->partFinal();
        Point at = *strings->pinOnScreen(string, strings->currentPin());
        app.press(0, at);
        app.move(0, {at.x + 1, at.y});
        for (int guard = 0; guard < 200 && strings->stroking() && strings->partFinal() == string; ++guard) {
            const Point to = *strings->pinOnScreen(string, strings->targetPin());
            app.move(0, to);
            at = to;
        }
        app.release(0, at);
        app.frame();
    }
    if (!strings->playing() || strings->partFinal() != last) {
        state.SkipWithError("the rainbow could not be wound to its last string");
        return nullptr;
    }
    return strings;
}

// (pins 3) String Art: winding the last string of the richest picture. The finger moves from pin
// to pin of the string, 12 px a frame: the band follows it, each pin reached lays a segment
// and marks the next pin; before the last pin it sways to and fro, so the picture stays
// unfinished.
void BM_AppStringArtWinding(benchmark::State& state) {
    RunningApp app;
    StringArt* strings = openRainbow(state, app);
    if (!strings) return;
    const int string = strings->partFinal();
    Point at = *strings->pinOnScreen(string, 0);
    app.press(0, at);
    app.move(0, {at.x + 1, at.y});
    app.frame();
    int segments = 0;
    const int lastPin = static_cast<int>(strings->strings()[string].pins.size()) - 1;
    double t = 0, dir = 1;
    auto step = [&] {
        if (!strings->stroking()) return;
        if (strings->targetPin() == lastPin) {
            // The picture is not finished: the finger sways short of the last pin.
            const Point from = *strings->pinOnScreen(string, lastPin - 1);
            const Point last = *strings->pinOnScreen(string, lastPin);
            if (t + dir * 0.1 > 0.5 || t + dir * 0.1 < 0) dir = -dir;
            t += dir * 0.1;
            app.move(0, {from.x + (last.x - from.x) * t, from.y + (last.y - from.y) * t});
            return;
        }
        const Point to = *strings->pinOnScreen(string, strings->targetPin());
        const double left = std::hypot(to.x - at.x, to.y - at.y);
        const double k = left <= 12 ? 1 : 12 / left;
        at = {at.x + (to.x - at.x) * k, at.y + (to.y - at.y) * k};
        const int before = strings->completedDots();
        app.move(0, at);
        segments += strings->completedDots() - before;
    };
    measure(state, app, step);
    state.counters["pins_reached"] = segments;
    if (strings->finished()) state.SkipWithError("the picture was finished while winding");
    app.release(0, at);
}
BENCHMARK(BM_AppStringArtWinding)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// (pins 4) String Art: a pinch on the richest picture near the largest zoom (3), all but its last
// string wound.
void BM_AppStringArtPinchNearThree(benchmark::State& state) {
    RunningApp app;
    StringArt* strings = openRainbow(state, app);
    if (!strings) return;
    if (!prepare(state, app, "pinch 540 900 1.9 30\nwait 300")) return;
    if (strings->pinBoard().board()->scaleX() < 2.8) {
        state.SkipWithError("the pinch did not reach near the largest zoom");
        return;
    }
    pinchFrames(state, app);
}
BENCHMARK(BM_AppStringArtPinchNearThree)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace pintalo::bench
