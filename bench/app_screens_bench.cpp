// The real app's screens at 1080x1920: the shell and its activities run headless over the
// shipped assets, and one Renderer draws the stage after every frame, incrementally, as the
// window backend does. Each benchmark times the render of one steady interactive frame and
// reports it beside one full-screen solid fill measured in the same run: `x_fill` is the
// render time divided by the fill time. `app_ms` is the app's own work in the frame (input,
// timers, tweens, timelines) and its handling of the frame's input, which the render does
// not include (a median, since a rare frame does much more). The renderer's statistics
// of the measured frames are averaged: damaged pixels, leaves drawn, layers built, reused
// and stretched.

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "activities/circuit_board_art/CircuitBoardArt.h"
#include "activities/connect_the_dots/ConnectTheDots.h"
#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "activities/doodle_art/DoodleArt.h"
#include "activities/dots_art/DotsArt.h"
#include "activities/kolam_art/KolamArt.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "activities/stick_art/StickArt.h"
#include "activities/string_art/StringArt.h"
#include "activities/placement3d/Placement3d.h"
#include "activities/polygon_art/PolygonArt.h"
#include "app/driver/Driver.h"
#include "app/driver/ObjectPath.h"
#include "app/driver/ShellApp.h"
#include "bench/FillFloor.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Container.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"
#include "platform/ui/ScrollController.h"
#include "shell/MainDoc.h"

namespace pintalo {
namespace {

constexpr int kW = 1080;
constexpr int kH = 1920;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }


// The real app on the headless backend, with a renderer that draws every frame. It is also
// the driver's host, so the driver's gestures and waits are drawn frame by frame too, and
// the renderer reaches the measured frames with the history a window would have given it.
class RunningApp : public ScriptHost {
public:
    RunningApp() : out_(sink_) {
        static int runs = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("pintalo-bench-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
        std::filesystem::create_directories(dir_);
        PlatformOptions options;
        options.width = kW;
        options.height = kH;
        options.storageDir = dir_ / "storage";
        options.assetsDir = PINTALO_ASSETS_DIR;
        options.seed = 7;
        options.platform = "desktop";
        options.arch = "x86_64";
        options.headless = true;
        backend_ = std::make_unique<HeadlessBackend>(options, shellAppFactory(), out_);
        driver_ = std::make_unique<Driver>(*this, out_);
        renderer_.render(stage());
    }
    ~RunningApp() override {
        driver_.reset();
        backend_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs driver lines; false (with the failure lines in `why`) when one failed.
    bool script(const std::string& text, std::string& why) {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        const int before = driver_->failures();
        while (std::getline(in, line)) driver_->runLine(line, ++n);
        if (driver_->failures() == before) return true;
        for (const auto& l : out_.lines())
            if (l.rfind("FAIL", 0) == 0) why += l + "; ";
        return false;
    }

    Stage& stage() { return backend_->platform().stage(); }
    Renderer& renderer() { return renderer_; }
    MainDoc* doc() { return dynamic_cast<MainDoc*>(backend_->session().app()); }
    template <class T>
    T* activity() {
        MainDoc* d = doc();
        return d ? dynamic_cast<T*>(d->host().running()) : nullptr;
    }

    // One measured frame: the loop's turn, then the render, each timed.
    struct Timing {
        double app = 0;
        double render = 0;
    };
    Timing measuredFrame() {
        Timing t;
        auto t0 = Clock::now();
        backend_->frame();
        t.app = secondsSince(t0);
        t0 = Clock::now();
        renderer_.render(stage());
        t.render = secondsSince(t0);
        return t;
    }

    // ScriptHost: input goes straight to the app; every frame is drawn.
    Platform& platform() override { return backend_->platform(); }
    bool appRunning() const override { return backend_->appRunning(); }
    void press(int id, Point p) override { backend_->press(id, p); }
    void move(int id, Point p) override { backend_->move(id, p); }
    void release(int id, Point p) override { backend_->release(id, p); }
    void backKey() override { backend_->backKey(); }
    void activate() override { backend_->activate(); }
    void deactivate() override { backend_->deactivate(); }
    void frame() override {
        backend_->frame();
        renderer_.render(stage());
    }
    void pass(double ms) override {
        const double target = backend_->now() + ms;
        while (AppLoop::nextFrameAfter(backend_->now()) <= target + 1e-6) frame();
        if (target > backend_->now()) backend_->pass(target - backend_->now());
    }
    void restart() override {
        backend_->restart();
        renderer_.invalidateAll();
        renderer_.render(stage());
    }
    bool shot(const std::string& file, std::string& why) override {
        renderer_.render(stage());
        if (renderer_.writePng(file)) return true;
        why = "cannot write " + file;
        return false;
    }

private:
    std::ostringstream sink_;
    OutputLines out_;
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
};

// Keeps the measured frames and writes the counters: the mean and the worst render in
// fills, the share of frames that drew anything and their mean, the app's median work, and
// the renderer's statistics averaged over the frames.
class FrameTally {
public:
    void add(const RunningApp::Timing& t, const RenderStats& s) {
        render_.push_back(t.render);
        app_.push_back(t.app);
        if (s.damagedArea > 0) {
            ++drawn_;
            drawnRender_ += t.render;
        }
        damaged_ += s.damagedArea;
        leaves_ += s.leavesDrawn;
        built_ += s.layersBuilt;
        reused_ += s.layersReused;
        stretched_ += s.layersStretched;
    }
    void report(benchmark::State& state) const {
        if (render_.empty()) return;
        const double n = static_cast<double>(render_.size());
        const double fill = fillSeconds();
        double total = 0;
        for (double r : render_) total += r;
        std::vector<double> app = app_;
        std::sort(app.begin(), app.end());
        std::vector<double> sorted = render_;
        std::sort(sorted.begin(), sorted.end());
        state.counters["x_fill"] = total / n / fill;
        state.counters["median_x_fill"] = sorted[sorted.size() / 2] / fill;
        state.counters["worst_x_fill"] = sorted.back() / fill;
        state.counters["drawn_share"] = drawn_ / n;
        state.counters["x_fill_drawn"] = drawn_ ? drawnRender_ / drawn_ / fill : 0;
        state.counters["app_ms"] = app[app.size() / 2] * 1000;
        state.counters["damaged_px"] = damaged_ / n;
        state.counters["leaves"] = leaves_ / n;
        state.counters["built"] = built_ / n;
        state.counters["reused"] = reused_ / n;
        state.counters["stretched"] = stretched_ / n;
        state.counters["fill_ms"] = fill * 1000;
    }

private:
    std::vector<double> render_, app_;
    double drawn_ = 0, drawnRender_ = 0, damaged_ = 0;
    double leaves_ = 0, built_ = 0, reused_ = 0, stretched_ = 0;
};

// Runs `step` (the frame's input) and then one measured frame per iteration; the
// benchmark's time is the render's alone.
template <class Step>
void measure(benchmark::State& state, RunningApp& app, Step step) {
    FrameTally tally;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        const double input = secondsSince(t0);
        RunningApp::Timing t = app.measuredFrame();
        t.app += input;
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
    }
    tally.report(state);
}

bool prepare(benchmark::State& state, RunningApp& app, const std::string& lines) {
    std::string why;
    if (app.script(lines, why)) return true;
    state.SkipWithError(("setting up: " + why).c_str());
    return false;
}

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
    FrameTally tally;
    for (auto _ : state) {
        if (frame == frames - 1) {
            state.PauseTiming();
            app.restart();
            frame = 0;
            state.ResumeTiming();
        }
        RunningApp::Timing t = app.measuredFrame();
        ++frame;
        state.SetIterationTime(t.render);
        if (splashing(app)) tally.add(t, app.renderer().lastStats());
    }
    tally.report(state);
    state.counters["splash_frames"] = frames;
}
BENCHMARK(BM_AppSplashPlaying)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(150);

// The one frame in which the menu replaces the splash: the whole screen is drawn anew.
void BM_AppSplashToMenu(benchmark::State& state) {
    RunningApp app;
    const int frames = splashFrames(app);
    FrameTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        app.restart();
        for (int i = 0; i < frames - 1; ++i) app.frame();
        state.ResumeTiming();
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
    }
    tally.report(state);
    if (splashing(app)) state.SkipWithError("the menu did not come");
}
BENCHMARK(BM_AppSplashToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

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
// the app's work and the render of that frame together. Each iteration goes back to the
// chooser first (not timed).
void BM_AppDotsArtOpening(benchmark::State& state) {
    RunningApp app;
    if (!openPenguin(state, app)) return;
    auto* dots = app.activity<DotsArt>();
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        dots->frame().tapModel("level3");
        app.frame();
        const double took = secondsSince(t0);
        state.SetIterationTime(took);
        times.push_back(took);
        if (!dots->rules() || dots->picture()->circleCount() != 244) {
            state.SkipWithError("the picture did not open in one frame");
            return;
        }
        state.PauseTiming();
        if (!prepare(state, app, "tap btnBack\nwait 2000")) return;
        state.ResumeTiming();
    }
    std::sort(times.begin(), times.end());
    state.counters["open_ms"] = times[times.size() / 2] * 1000;
    state.counters["worst_open_ms"] = times.back() * 1000;
    state.counters["x_fill"] = times[times.size() / 2] / fillSeconds();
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
    for (int i = 0; i < dots->picture()->circleCount(); ++i) {
        const Rect b = dots->picture()->circle(i)->getBounds(nullptr);
        centres.push_back(b.centre());
    }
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
    const Point c{540, 900};
    double d = 300;
    app.press(1, {c.x - d / 2, c.y});
    app.press(2, {c.x + d / 2, c.y});
    app.frame();
    int n = 0;
    auto step = [&] {
        d *= (n++ % 2) ? 1.02 : 1 / 1.02;  // just under the limit and back
        app.move(1, {c.x - d / 2, c.y});
        app.move(2, {c.x + d / 2, c.y});
    };
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        step();
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    tally.report(state);
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    std::sort(fresh.begin(), fresh.end());
    state.counters["x_fresh"] = frames ? total / frames / fresh[fresh.size() / 2] : 0;
    app.release(1, {c.x - d / 2, c.y});
    app.release(2, {c.x + d / 2, c.y});
}
BENCHMARK(BM_AppDotsArtPinchAtSix)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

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
    const Point c{540, 960};
    double d = 300;
    app.press(1, {c.x - d / 2, c.y});
    app.press(2, {c.x + d / 2, c.y});
    app.frame();
    int n = 0;
    auto step = [&] {
        d *= (n++ % 2) ? 1.03 : 1 / 1.03;
        app.move(1, {c.x - d / 2, c.y});
        app.move(2, {c.x + d / 2, c.y});
    };
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        step();
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    tally.report(state);
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    std::sort(fresh.begin(), fresh.end());
    state.counters["x_fresh"] = frames ? total / frames / fresh[fresh.size() / 2] : 0;
    state.counters["zoom"] = kolam->grid()->scaleX() / base;
    app.release(1, {c.x - d / 2, c.y});
    app.release(2, {c.x + d / 2, c.y});
}
BENCHMARK(BM_AppKolamArtPinch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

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

Point centreOf(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return b.centre();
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
                app.press(0, centreOf(*swatch));
                app.release(0, centreOf(*swatch));
                app.frame();
            }
            i = nextRegion();
            state.ResumeTiming();
            if (!swatch) return;
        }
        const Point p = centreOf(*polygon->board().regions()[*i].number);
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
    const Point c{540, 900};
    double d = 300;
    app.press(1, {c.x - d / 2, c.y});
    app.press(2, {c.x + d / 2, c.y});
    app.frame();
    int n = 0;
    auto step = [&] {
        d *= (n++ % 2) ? 1.02 : 1 / 1.02;  // just under the limit and back
        app.move(1, {c.x - d / 2, c.y});
        app.move(2, {c.x + d / 2, c.y});
    };
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        step();
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    tally.report(state);
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    std::sort(fresh.begin(), fresh.end());
    state.counters["x_fresh"] = frames ? total / frames / fresh[fresh.size() / 2] : 0;
    state.counters["scale"] = polygon->currentObj()->scaleX();
    app.release(1, {c.x - d / 2, c.y});
    app.release(2, {c.x + d / 2, c.y});
}
BENCHMARK(BM_AppPolygonPinchAtFifteen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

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

// Median time of drawing the whole stage afresh, every vector, no layer kept.
double freshSeconds(RunningApp& app) {
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    std::sort(fresh.begin(), fresh.end());
    return fresh[fresh.size() / 2];
}

// (k) The opening zoom: the whole board of dots and numbers scales every frame for two
// seconds; beside drawing the whole screen afresh (x_fresh).
void BM_AppConnectTheDotsOpeningZoom(benchmark::State& state) {
    RunningApp app;
    if (!openElephant(state, app)) return;
    auto* dots = app.activity<ConnectTheDots>();
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    if (dots->phase() != ConnectTheDots::Phase::Opening) state.SkipWithError("the zoom ended before the frames did");
    tally.report(state);
    state.counters["x_fresh"] = frames ? total / frames / freshSeconds(app) : 0;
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
    FrameTally tally;
    for (auto _ : state) {
        state.PauseTiming();
        const auto* rules = dots->rules();
        int part = -1, next = -1;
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
        state.ResumeTiming();
        const auto t0 = Clock::now();
        app.press(0, {kW / 2.0, kH / 2.0});
        app.release(0, {kW / 2.0, kH / 2.0});
        const double input = secondsSince(t0);
        RunningApp::Timing t = app.measuredFrame();
        t.app += input;
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        if (dots->rules()->current(part) == next - 1) {
            state.SkipWithError("a tap on the next dot did not join it");
            return;
        }
    }
    tally.report(state);
}
BENCHMARK(BM_AppConnectTheDotsJoining)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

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
    std::vector<double> times;
    for (auto _ : state) {
        // The sheet on screen goes by another name, so that only the new one is found.
        if (Container* before = blocks->frame().chooserSheet()) before->setName("previousSheet");
        const auto t0 = Clock::now();
        blocks->frame().callStep("loadMenu");
        int frames = 0;
        for (; frames < 60; ++frames) {
            app.frame();
            const Container* now = blocks->frame().chooserSheet();
            if (now && now->parent() && now->parent()->name() == "container") break;
        }
        const double took = secondsSince(t0);
        if (frames == 60) {
            state.SkipWithError("the chooser did not come back");
            return;
        }
        state.SetIterationTime(took);
        times.push_back(took);
    }
    std::sort(times.begin(), times.end());
    state.counters["load_ms"] = times[times.size() / 2] * 1000;
    state.counters["worst_load_ms"] = times.back() * 1000;
    state.counters["tiles"] = static_cast<double>(blocks->order().size());
    state.counters["x_fill"] = times[times.size() / 2] / fillSeconds();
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
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    tally.report(state);
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    std::sort(fresh.begin(), fresh.end());
    state.counters["x_fresh"] = frames ? total / frames / fresh[fresh.size() / 2] : 0;
}
BENCHMARK(BM_AppBlocksVictoryFlight)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(80);

// ---------------------------------------------------------------- the pin boards

// Two fingers pinching about the screen's centre, a step closing and a step opening by 2%,
// the board's scale changing every frame; x_fresh is beside drawing the whole screen afresh.
void pinchFrames(benchmark::State& state, RunningApp& app) {
    const Point c{540, 900};
    double d = 300;
    app.press(1, {c.x - d / 2, c.y});
    app.press(2, {c.x + d / 2, c.y});
    app.frame();
    int n = 0;
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        d *= (n++ % 2) ? 1.02 : 1 / 1.02;
        app.move(1, {c.x - d / 2, c.y});
        app.move(2, {c.x + d / 2, c.y});
        RunningApp::Timing t = app.measuredFrame();
        state.SetIterationTime(t.render);
        tally.add(t, app.renderer().lastStats());
        total += t.render;
        ++frames;
    }
    tally.report(state);
    state.counters["x_fresh"] = frames ? total / frames / freshSeconds(app) : 0;
    app.release(1, {c.x - d / 2, c.y});
    app.release(2, {c.x + d / 2, c.y});
}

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

}  // namespace pintalo
