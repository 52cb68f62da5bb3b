// Polygon Art's first picture: regions filled by taps, a pinch at the largest zoom.

#include <optional>
#include <string>

#include "activities/polygon_art/PolygonArt.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Polygon Art's first picture opened, its tutorial card closed, swatch 1 picked.
PolygonArt* openOwl(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app,
                 "wait 4000\nreveal PolygonArt\ntap PolygonArt\nwait 1500\nreveal _0\ntap _0\nwait 600\n"
                 "tap next1\ntap next2\nwait 1000\ntap stopTut\nwait 300\ntap colorContainer/x1\nwait 300"))
        return nullptr;
    auto* polygon = app.activity<PolygonArt>();
    if (!polygon || !polygon->playing() || !polygon->board().chooseColor()) {
        state.SkipWithError("Polygon Art's picture is not being coloured");
        return nullptr;
    }
    return polygon;
}

// (k) Polygon Art: a tap fills one region a frame, swatch after swatch (a new swatch is picked,
// untimed, when one number's regions are all filled); the picture never completes.
void BM_AppPolygonRegionFill(benchmark::State& state) {
    RunningApp app;
    PolygonArt* polygon = openOwl(state, app);
    if (!polygon) return;
    int number = 1;
    auto nextRegion = [&]() -> std::optional<std::size_t> {
        const auto& regions = polygon->board().regions();
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (!regions[i].filled && regions[i].numberText == std::to_string(number)) return i;
        return std::nullopt;
    };
    auto step = [&] {
        auto i = nextRegion();
        while (!i) {
            state.PauseTiming();
            ++number;
            DisplayObject* swatch = polygon->colorPallete()->getChildByName("x" + std::to_string(number));
            if (swatch) {
                polygon->colorContainer().reveal(*swatch, app);
                app.press(0, swatch->getBounds(nullptr).centre());
                app.release(0, swatch->getBounds(nullptr).centre());
                app.frame();
            }
            i = nextRegion();
            state.ResumeTiming();
            if (!swatch) return;
        }
        const Point p = polygon->board().regions()[*i].number->getBounds(nullptr).centre();
        app.press(0, p);
        app.release(0, p);
    };
    measure(state, app, step);
    state.counters["filled"] = polygon->board().adder();
    if (!polygon->playing()) state.SkipWithError("the picture was completed; give it fewer iterations");
}
BENCHMARK(BM_AppPolygonRegionFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

// (l) Two fingers pinching Polygon Art's picture at the largest zoom (15), the picture's scale
// changing every frame; beside drawing the whole screen afresh (x_fresh).
void BM_AppPolygonPinchAtFifteen(benchmark::State& state) {
    RunningApp app;
    PolygonArt* polygon = openOwl(state, app);
    if (!polygon) return;
    if (!prepare(state, app, "pinch 540 900 5 20\npinch 540 900 5 20\nwait 300")) return;
    if (polygon->currentObj()->scaleX() < 14.9) {
        state.SkipWithError("the pinch did not reach the largest zoom");
        return;
    }
    pinchFrames(state, app, Pinch{}, [&] { state.counters["scale"] = polygon->currentObj()->scaleX(); });
}
BENCHMARK(BM_AppPolygonPinchAtFifteen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace pintalo::bench
