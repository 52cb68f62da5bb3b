// Connect the Dots on the elephant: the opening zoom, and joining dot after dot.

#include "activities/connect_the_dots/ConnectTheDots.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Connect the Dots on the elephant (level1), past the tutorial that its first opening shows:
// the measured frames start with the two-second zoom from the whole picture.
bool openElephant(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app,
                 "wait 4000\nreveal ConnectTheDots\ntap ConnectTheDots\nwait 1500\nreveal level1\ntap level1\n"
                 "wait 2700\ntap tutorial"))
        return false;
    auto* dots = app.activity<ConnectTheDots>();
    if (!dots || dots->phase() != ConnectTheDots::Phase::Opening) {
        state.SkipWithError("the picture did not start its opening zoom");
        return false;
    }
    return true;
}

// (k) The opening zoom: the whole board of dots and numbers scales every frame for two
// seconds; beside drawing the whole screen afresh (x_fresh).
void BM_AppConnectTheDotsOpeningZoom(benchmark::State& state) {
    RunningApp app;
    if (!openElephant(state, app)) return;
    auto* dots = app.activity<ConnectTheDots>();
    const double mean = measure(state, app, [] {});
    if (dots->phase() != ConnectTheDots::Phase::Opening) state.SkipWithError("the zoom ended before the frames did");
    reportFresh(state, app, mean);
}
BENCHMARK(BM_AppConnectTheDotsOpeningZoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

// (l) Joining: a tap on the next dot of the picture, one a frame, on the zoomed-in board.
// Between the measured frames (not timed) the board is moved so that the next dot lies at
// the middle of the screen, as the child's pan would have brought it.
void BM_AppConnectTheDotsJoining(benchmark::State& state) {
    RunningApp app;
    if (!openElephant(state, app)) return;
    app.pass(2100);
    auto* dots = app.activity<ConnectTheDots>();
    int part = -1, next = -1;
    FrameWork work;
    work.untimed = [&] {
        const auto* rules = dots->rules();
        part = -1, next = -1;
        for (int r = 0; rules && r < rules->parts() && part < 0; ++r)
            if (auto c = rules->current(r)) part = r, next = *c + 1;
        if (part < 0) {
            state.SkipWithError("the picture ran out of dots");
            return;
        }
        Container* board = dots->board();
        const Point at = dots->view()->dot(part, next)->localToGlobal({0, 0});
        board->setPosition(board->x() + kW / 2.0 - at.x, board->y() + kH / 2.0 - at.y);
        app.frame();
        app.frame();
    };
    work.input = [&] {
        app.press(0, {kW / 2.0, kH / 2.0});
        app.release(0, {kW / 2.0, kH / 2.0});
    };
    work.counted = [&] {
        if (part >= 0 && dots->rules()->current(part) == next - 1)
            state.SkipWithError("a tap on the next dot did not join it");
        return true;
    };
    measure(state, app, work);
}
BENCHMARK(BM_AppConnectTheDotsJoining)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace pintalo::bench
