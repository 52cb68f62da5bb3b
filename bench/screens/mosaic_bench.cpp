// Copy the Mosaic's board under a swiping finger.

#include <vector>

#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "bench/screens/ScreenBench.h"

namespace pintalo::bench {
namespace {

// (d) Copy the Mosaic: a finger swipes over the board, one cell a frame. Each pass over the
// picture's cells alternates between two colours, so cells keep turning right (with a
// sparkle) or grey, and the picture never completes.
void BM_AppMosaicPaintingOneCellPerFrame(benchmark::State& state) {
    RunningApp app;
    if (!prepare(state, app, "wait 4000\nreveal CopyTheMosaic\ntap CopyTheMosaic\nwait 1500\nreveal _1\ntap _1\nwait 600"))
        return;
    auto* mosaic = app.activity<CopyTheMosaic>();
    for (int i = 0; i < 120 && mosaic && !mosaic->painting(); ++i) app.frame();
    if (!mosaic || !mosaic->painting()) {
        state.SkipWithError("the mosaic's play view did not open");
        return;
    }
    const auto palette = mosaic->rules()->palette();
    std::vector<int> cells;
    for (int k = 0; k < mosaic::kCells; ++k)
        if (mosaic->rules()->isPending(k)) cells.push_back(k);
    if (cells.empty() || palette.size() < 2) {
        state.SkipWithError("the first mosaic has too few cells or colours");
        return;
    }
    size_t next = 0;
    int colour = 0;
    Point finger;
    auto choose = [&](int swatch) {
        if (auto at = mosaic->view()->swatchOnScreen(swatch)) {
            app.press(0, *at);
            app.release(0, *at);
            app.frame();
        }
    };
    auto startSwipe = [&] {
        finger = *mosaic->view()->cellOnScreen(cells[0]);
        app.press(0, finger);
        app.frame();
        next = 1;
    };
    choose(colour);
    app.pass(300);
    startSwipe();
    auto step = [&] {
        if (next == cells.size()) {  // the pass is over: lift, take the other colour, press again
            state.PauseTiming();
            app.release(0, finger);
            app.frame();
            colour = 1 - colour;
            choose(colour);
            startSwipe();
            state.ResumeTiming();
        }
        finger = *mosaic->view()->cellOnScreen(cells[next++]);
        app.move(0, finger);
    };
    for (size_t i = 0; i < 20; ++i) {
        step();
        app.frame();
    }
    measure(state, app, step);
    if (!mosaic->painting()) state.SkipWithError("the mosaic stopped painting");
}
BENCHMARK(BM_AppMosaicPaintingOneCellPerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

}  // namespace
}  // namespace pintalo::bench
