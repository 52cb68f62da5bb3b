// The shell's screens: the menu dragged and at rest, the splash playing and the frame in
// which the menu replaces it.

#include <cmath>

#include "bench/screens/ScreenBench.h"
#include "platform/ui/ScrollController.h"
#include "shell/MainDoc.h"

namespace pintalo::bench {
namespace {

// Opens the menu scrolled half way, so that a drag of a few hundred pixels either way stays
// clear of the rubber band at the ends.
bool menuHalfWay(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app, "wait 4000\nreveal bg/StickArt\nwait 1500\nexpect view Shell 1")) return false;
    ScrollController* scroll = app.doc() ? app.doc()->mainScroll() : nullptr;
    if (!scroll) {
        state.SkipWithError("the menu has no scroll view");
        return false;
    }
    const Point end = scroll->scrollPosition();
    scroll->scrollTo({end.x, std::round(end.y / 2)});
    app.pass(500);
    return true;
}

// (a) The menu while a finger drags it: the finger goes up and down across the middle of
// the menu, 24 px a frame (1440 px/s), and the list follows it.
void BM_AppMenuScrolling(benchmark::State& state) {
    RunningApp app;
    if (!menuHalfWay(state, app)) return;
    constexpr double kStep = 24, kLow = 900, kHigh = 1400;
    double y = kHigh, dir = -1;
    app.press(1, {540, y});
    auto step = [&] {
        if (y + dir * kStep < kLow || y + dir * kStep > kHigh) dir = -dir;
        y += dir * kStep;
        app.move(1, {540, y});
    };
    for (int i = 0; i < 30; ++i) {  // past the drag threshold, into the steady drag
        step();
        app.frame();
    }
    measure(state, app, step);
    state.counters["scroll_px"] = app.doc()->mainScroll()->scrollPosition().y;
    app.release(1, {540, y});
}
BENCHMARK(BM_AppMenuScrolling)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(120);

// (b) The menu at rest: nothing changes, so nothing may be drawn.
void BM_AppMenuAtRest(benchmark::State& state) {
    RunningApp app;
    if (!menuHalfWay(state, app)) return;
    measure(state, app, [] {});
}
BENCHMARK(BM_AppMenuAtRest)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(120);

bool splashing(RunningApp& app) { return app.doc() && app.doc()->shellView() == MainDoc::SplashScreen; }

// Frames from the start to the one that turns the splash into the menu (the run is the same
// every time: a virtual clock and a fixed seed).
int splashFrames(RunningApp& app) {
    int frames = 0;
    while (splashing(app) && frames < 1000) {
        app.frame();
        ++frames;
    }
    return frames;
}

// (c) The splash playing, every frame from the first to the last before the menu; the app
// starts again (unmeasured) when the splash is over. The timeline steps at the package's
// frame rate, so some frames draw nothing: `x_fill_drawn` is the mean of those that draw.
void BM_AppSplashPlaying(benchmark::State& state) {
    RunningApp app;
    const int frames = splashFrames(app);
    app.restart();
    int frame = 0;
    FrameWork work;
    work.untimed = [&] {
        if (frame == frames - 1) {
            app.restart();
            frame = 0;
        }
        ++frame;
    };
    work.counted = [&] { return splashing(app); };
    measure(state, app, work);
    state.counters["splash_frames"] = frames;
}
BENCHMARK(BM_AppSplashPlaying)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

// The one frame in which the menu replaces the splash: the whole screen is drawn anew.
void BM_AppSplashToMenu(benchmark::State& state) {
    RunningApp app;
    const int frames = splashFrames(app);
    FrameWork work;
    work.untimed = [&] {
        app.restart();
        for (int i = 0; i < frames - 1; ++i) app.frame();
    };
    measure(state, app, work);
    if (splashing(app)) state.SkipWithError("the menu did not come");
}
BENCHMARK(BM_AppSplashToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

}  // namespace
}  // namespace pintalo::bench
