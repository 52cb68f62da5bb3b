// Block Builder: its chooser loading, a layer dropping in, the victory flight.

#include "activities/placement3d/Placement3d.h"
#include "bench/screens/ScreenBench.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"

namespace pintalo::bench {
namespace {

// Block Builder, entered from the menu, its chooser up.
bool enterBlocks(benchmark::State& state, RunningApp& app) {
    if (!prepare(state, app, "wait 4000\nreveal Placement3d\ntap Placement3d\nwait 2500")) return false;
    auto* blocks = app.activity<Placement3d>();
    if (!blocks || !blocks->modelFileRead() || !blocks->frame().chooserSheet()) {
        state.SkipWithError("Block Builder's chooser did not come up");
        return false;
    }
    return true;
}

// (k) Loading the chooser package with its tiles, one per model: from the start of loadMenu
// to the new sheet drawn in its scroll view (frames drawn meanwhile included).
void BM_AppBlocksMenuLoad(benchmark::State& state) {
    RunningApp app;
    if (!enterBlocks(state, app)) return;
    auto* blocks = app.activity<Placement3d>();
    timeOperation(
        state, "load",
        [&] {
            // The sheet on screen goes by another name, so that only the new one is found.
            if (Container* before = blocks->frame().chooserSheet()) before->setName("previousSheet");
        },
        [&] {
            blocks->frame().callStep("loadMenu");
            for (int frames = 0; frames < 60; ++frames) {
                app.frame();
                const Container* now = blocks->frame().chooserSheet();
                if (now && now->parent() && now->parent()->name() == "container") return true;
            }
            return false;
        },
        "the chooser did not come back");
    state.counters["tiles"] = static_cast<double>(blocks->order().size());
}
BENCHMARK(BM_AppBlocksMenuLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// The richest model (two hundred blocks) open, its tutorial gone and its first layer built;
// returns once the second layer's first block is falling.
bool richestDropping(benchmark::State& state, RunningApp& app) {
    if (!enterBlocks(state, app)) return false;
    auto* blocks = app.activity<Placement3d>();
    blocks->frame().openModel("_108", OpenReason::IconTap);
    if (!prepare(state, app, "wait 1600\nsolve 1")) return false;
    const Clip* first = blocks->currentLayer().empty() ? nullptr : blocks->currentLayer()[0].clip.get();
    for (int i = 0; i < 120; ++i) {
        const auto& layer = blocks->currentLayer();
        if (blocks->layersDone() == 1 && !layer.empty() && layer[0].clip.get() != first && layer[0].clip &&
            layer[0].clip->visible())
            return true;
        app.frame();
    }
    state.SkipWithError("the second layer did not drop");
    return false;
}

// (l) A frame of the richest model's second layer dropping in, a block every 20 ms, each
// falling from far above the screen with a bounce.
void BM_AppBlocksDropFrame(benchmark::State& state) {
    RunningApp app;
    if (!richestDropping(state, app)) return;
    measure(state, app, [] {});
}
BENCHMARK(BM_AppBlocksDropFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// (m) A frame of the victory flight of the richest model: the finished blocks gliding to the
// middle of the screen for 1.5 s; beside drawing the whole screen afresh (x_fresh).
void BM_AppBlocksVictoryFlight(benchmark::State& state) {
    RunningApp app;
    if (!richestDropping(state, app)) return;
    auto* blocks = app.activity<Placement3d>();
    if (!prepare(state, app, "solve")) return;
    for (int i = 0; i < 240 && !(blocks->buildingArea() && blocks->buildingArea()->currentView() == 3); ++i) app.frame();
    if (!blocks->buildingArea() || blocks->buildingArea()->currentView() != 3) {
        state.SkipWithError("the victory did not start");
        return;
    }
    app.frame();
    reportFresh(state, app, measure(state, app, [] {}));
}
BENCHMARK(BM_AppBlocksVictoryFlight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(80);

}  // namespace
}  // namespace pintalo::bench
