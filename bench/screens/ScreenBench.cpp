/*
 * Runs the whole app headless inside a benchmark and prices its frames against the time of one
 * full-screen fill. A `RunningApp` hosts its own `Driver`: script lines go through the driver,
 * come back as calls on the host and reach the backend, and the renderer then draws the stage.
 * `prepare` brings the app to the wanted screen, `measure` takes one frame per benchmark
 * iteration, and `FrameTally` turns the frames into counters. `pinchFrames` and `timeOperation`
 * build on the same manual timing, for a held gesture and for a single operation.
 */
#include "bench/screens/ScreenBench.h"

#include <unistd.h>

#include <algorithm>

#include "app/driver/Driver.h"
#include "app/driver/ShellApp.h"
#include "bench/FillFloor.h"
#include "platform/backend/HeadlessBackend.h"
#include "shell/MainDoc.h"

namespace pintalo::bench {

// ---------------------------------------------------------------- the running app

RunningApp::RunningApp() : out_(sink_) {
    // The process id keeps parallel processes apart and the counter keeps apart the apps of one
    // process, so each starts with storage of its own.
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
    // The first full drawing is paid here, outside the measurements.
    renderer_.render(stage());
}

RunningApp::~RunningApp() {
    // The driver holds a reference to this host, whose overrides use the backend, so it goes
    // first. The folder goes last, once nothing runs on it, and the error code keeps a failed
    // removal from throwing out of the destructor.
    driver_.reset();
    backend_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool RunningApp::script(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // Only failures added by this call count, so an earlier failed script does not fail a later
    // one. The lines after a failing one still run.
    const int before = driver_->failures();
    while (std::getline(in, line)) driver_->runLine(line, ++n);
    if (driver_->failures() == before) return true;
    for (const auto& l : out_.lines())
        if (l.rfind("FAIL", 0) == 0) why += l + "; ";
    return false;
}

Stage& RunningApp::stage() { return backend_->platform().stage(); }

// Null when the session's app is not a `MainDoc`; `runningActivity` passes that null on.
MainDoc* RunningApp::doc() { return dynamic_cast<MainDoc*>(backend_->session().app()); }

Activity* RunningApp::runningActivity() {
    MainDoc* d = doc();
    return d ? d->host().running() : nullptr;
}

RunningApp::Timing RunningApp::measuredFrame() {
    Timing t;
    auto t0 = Clock::now();
    backend_->frame();
    t.app = secondsSince(t0);
    t0 = Clock::now();
    renderer_.render(stage());
    t.render = secondsSince(t0);
    return t;
}

Platform& RunningApp::platform() { return backend_->platform(); }
bool RunningApp::appRunning() const { return backend_->appRunning(); }
void RunningApp::press(int id, Point p) { backend_->press(id, p); }
void RunningApp::move(int id, Point p) { backend_->move(id, p); }
void RunningApp::release(int id, Point p) { backend_->release(id, p); }
void RunningApp::backKey() { backend_->backKey(); }
void RunningApp::activate() { backend_->activate(); }
void RunningApp::deactivate() { backend_->deactivate(); }

void RunningApp::frame() {
    backend_->frame();
    renderer_.render(stage());
}

void RunningApp::pass(double ms) {
    // If frames fall due at 117 and 134, passing 40 ms from 100 draws both and then lets the last
    // 6 ms go by without a frame. The small tolerance keeps a frame due exactly at the target from
    // being lost to rounding.
    const double target = backend_->now() + ms;
    while (AppLoop::nextFrameAfter(backend_->now()) <= target + 1e-6) frame();
    if (target > backend_->now()) backend_->pass(target - backend_->now());
}

void RunningApp::restart() {
    backend_->restart();
    // What the renderer kept belongs to the stage before the restart, so everything is drawn anew.
    renderer_.invalidateAll();
    renderer_.render(stage());
}

bool RunningApp::shot(const std::string& file, std::string& why) {
    // Input may have changed the stage since the last frame; drawing first puts that in the
    // picture.
    renderer_.render(stage());
    if (renderer_.writePng(file)) return true;
    why = "cannot write " + file;
    return false;
}

// ---------------------------------------------------------------- the measuring loop

namespace {

// Needs at least one value. An even count gives the upper of the middle two: of four values, the
// third smallest. The copy leaves the caller's order alone.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
        // `counted` may have turned down every frame; the means and the median below need at least
        // one.
        if (render_.empty()) return;
        const double n = static_cast<double>(render_.size());
        const double fill = fillSeconds();
        double total = 0;
        for (double r : render_) total += r;
        std::vector<double> sorted = render_;
        std::sort(sorted.begin(), sorted.end());
        state.counters["x_fill"] = total / n / fill;
        state.counters["median_x_fill"] = sorted[sorted.size() / 2] / fill;
        state.counters["worst_x_fill"] = sorted.back() / fill;
        state.counters["drawn_share"] = drawn_ / n;
        // With a 2 ms fill, ten frames of which four drew for 8 ms in all give a share of 0.4 and
        // 1.0 fills per drawn frame.
        state.counters["x_fill_drawn"] = drawn_ ? drawnRender_ / drawn_ / fill : 0;
        state.counters["app_ms"] = median(app_) * 1000;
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

}  // namespace

// The iteration time is the render alone, so the benchmark must be registered with manual time.
// Frames that `counted` turns down stay out of the counters but still enter the iteration time and
// the returned mean.
double measure(benchmark::State& state, RunningApp& app, const FrameWork& work) {
    FrameTally tally;
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        if (work.untimed) {
            state.PauseTiming();
            work.untimed();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        if (work.input) work.input();
        const double input = secondsSince(t0);
        RunningApp::Timing t = app.measuredFrame();
        // Handling the input is the app's work, so it goes into `app_ms` and not into the render
        // figures.
        t.app += input;
        state.SetIterationTime(t.render);
        total += t.render;
        ++frames;
        if (!work.counted || work.counted()) tally.add(t, app.renderer().lastStats());
    }
    tally.report(state);
    return frames ? total / frames : 0;
}

double freshSeconds(RunningApp& app) {
    std::vector<double> fresh;
    for (int i = 0; i < 9; ++i) {
        const auto t0 = Clock::now();
        Renderer::drawFresh(app.stage());
        fresh.push_back(secondsSince(t0));
    }
    return median(fresh);
}

void reportFresh(benchmark::State& state, RunningApp& app, double meanRender) {
    // Below 1, repainting costs less than drawing the stage from nothing: 2 ms against 8 ms gives
    // 0.25. A zero mean skips the fresh drawings.
    state.counters["x_fresh"] = meanRender > 0 ? meanRender / freshSeconds(app) : 0;
}

bool prepare(benchmark::State& state, RunningApp& app, const std::string& lines) {
    std::string why;
    if (app.script(lines, why)) return true;
    // The benchmark is already marked as failed here, so on false the caller only has to return.
    state.SkipWithError(("setting up: " + why).c_str());
    return false;
}

// ---------------------------------------------------------------- shared moves

void pinchFrames(benchmark::State& state, RunningApp& app, Pinch pinch, const std::function<void()>& held) {
    const Point c = pinch.centre;
    double d = 300;
    app.press(1, {c.x - d / 2, c.y});
    app.press(2, {c.x + d / 2, c.y});
    // The two presses are handled and drawn before measuring starts, so the first timed frame is
    // already a pinch move.
    app.frame();
    int n = 0;
    const double mean = measure(state, app, [&] {
        // The moves alternate, so the distance never drifts: with a step of 1.25 it goes 300, 240,
        // 300.
        d *= (n++ % 2) ? pinch.step : 1 / pinch.step;  // just under the limit and back
        app.move(1, {c.x - d / 2, c.y});
        app.move(2, {c.x + d / 2, c.y});
    });
    // The fresh drawing and `held` come before the release, while the stage is still as the pinch
    // left it.
    reportFresh(state, app, mean);
    if (held) held();
    app.release(1, {c.x - d / 2, c.y});
    app.release(2, {c.x + d / 2, c.y});
}

void timeOperation(benchmark::State& state, const std::string& name, const std::function<void()>& before,
                   const std::function<bool()>& run, const std::string& failure) {
    std::vector<double> times;
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        const bool done = run();
        const double took = secondsSince(t0);
        if (!done) {
            // One failed run drops the whole measurement: it returns before any counter is
            // written.
            state.SkipWithError(failure.c_str());
            return;
        }
        state.SetIterationTime(took);
        times.push_back(took);
    }
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    // The name makes the counters: "open" gives `open_ms`, the median, and `worst_open_ms`.
    state.counters[name + "_ms"] = times[times.size() / 2] * 1000;
    state.counters["worst_" + name + "_ms"] = times.back() * 1000;
    state.counters["x_fill"] = times[times.size() / 2] / fillSeconds();
}

}  // namespace pintalo::bench
