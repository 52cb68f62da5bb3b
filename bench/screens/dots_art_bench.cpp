// Dots Art on its richest picture: the opening, a sweeping finger, a pinch at the largest zoom.

#include <vector>

#include "activities/dots_art/DotsArt.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Dots Art on its richest picture (the penguin, level3, 244 circles).
bool openPenguin(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app, "wait 4000\nreveal DotsArt\ntap DotsArt\nwait 1500")) return false;
    auto* dots = app.activity<DotsArt>();
    for (int i = 0; i < 60 && dots && !dots->modelFileRead(); ++i) app.frame();
    if (!dots || !dots->modelFileRead()) {
        state.SkipWithError("Dots Art's model file did not come in");
        return false;
    }
    return true;
}

// (h) Opening the richest picture: from the tap on its button to its board drawn on screen,
// the app's work and the render of that frame together. Each iteration but the first goes
// back to the chooser first (not timed).
void BM_AppDotsArtOpening(benchmark::State& state) {
    RunningApp app;
    if (!openPenguin(state, app)) return;
    auto* dots = app.activity<DotsArt>();
    bool opened = false;
    timeOperation(
        state, "open",
        [&] {
            if (opened) prepare(state, app, "tap btnBack\nwait 2000");
        },
        [&] {
            dots->frame().tapModel("level3");
            app.frame();
            opened = true;
            return dots->rules() && dots->picture()->circleCount() == 244;
        },
        "the picture did not open in one frame");
}
BENCHMARK(BM_AppDotsArtOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// (i) A finger sweeping along the rows of the richest picture, two circles a frame: each one
// either fills (its number is picked) or takes the wrong mark.
void BM_AppDotsArtSweep(benchmark::State& state) {
    RunningApp app;
    if (!openPenguin(state, app)) return;
    auto* dots = app.activity<DotsArt>();
    dots->frame().tapModel("level3");
    if (!prepare(state, app, "wait 600\ntap color3\nwait 300")) return;
    if (!dots->rules()) {
        state.SkipWithError("the picture did not open");
        return;
    }
    std::vector<Point> centres;
    for (int i = 0; i < dots->picture()->circleCount(); ++i)
        centres.push_back(dots->picture()->circle(i)->getBounds(nullptr).centre());
    std::size_t next = 0;
    app.press(0, centres[0]);
    app.frame();
    auto step = [&] {
        for (int k = 0; k < 2 && next < centres.size(); ++k) app.move(0, centres[next++]);
    };
    measure(state, app, step);
    app.release(0, centres[next - 1]);
    if (!dots->rules() && next < centres.size()) state.SkipWithError("the picture stopped early");
}
BENCHMARK(BM_AppDotsArtSweep)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// (j) Two fingers pinching the richest picture near the largest zoom (6), the board's scale
// changing every frame; beside drawing the whole screen afresh (x_fresh).
void BM_AppDotsArtPinchAtSix(benchmark::State& state) {
    RunningApp app;
    if (!openPenguin(state, app)) return;
    auto* dots = app.activity<DotsArt>();
    dots->frame().tapModel("level3");
    if (!prepare(state, app, "wait 600\npinch 540 900 5 20\nwait 300")) return;
    if (!dots->rules() || dots->board()->scaleX() < 5.9) {
        state.SkipWithError("the pinch did not reach the largest zoom");
        return;
    }
    pinchFrames(state, app);
}
BENCHMARK(BM_AppDotsArtPinchAtSix)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace pintalo::bench
