#pragma once
// What every screen benchmark stands on: the real app at 1080x1920 on the headless backend
// over the shipped assets, with one Renderer drawing the stage after every frame,
// incrementally, as the window backend does; the one loop that measures frames and writes
// their counters; and the few moves several screens share (a scripted setup, a pinch, a
// timed operation).
//
// Each benchmark times the render of one steady interactive frame and reports it beside one
// full-screen solid fill measured in the same run: `x_fill` is the render time divided by the
// fill time. `app_ms` is the app's own work in the frame (input, timers, tweens, timelines)
// and its handling of the frame's input, which the render does not include (a median, since
// a rare frame does much more). The renderer's statistics of the measured frames are
// averaged: damaged pixels, leaves drawn, layers built, reused and stretched.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"
#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class Activity;
class Driver;
class HeadlessBackend;
class MainDoc;
class Stage;

namespace bench {

constexpr int kW = 1080;
constexpr int kH = 1920;

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The real app on the headless backend, with a renderer that draws every frame. It is also
// the driver's host, so the driver's gestures and waits are drawn frame by frame too, and
// the renderer reaches the measured frames with the history a window would have given it.
class RunningApp : public ScriptHost {
public:
    RunningApp();
    ~RunningApp() override;

    // Runs driver lines; false (with the failure lines in `why`) when one failed.
    bool script(const std::string& text, std::string& why);

    Stage& stage();
    Renderer& renderer() { return renderer_; }
    MainDoc* doc();
    template <class T>
    T* activity() {
        return dynamic_cast<T*>(runningActivity());
    }

    // One measured frame: the loop's turn, then the render, each timed.
    struct Timing {
        double app = 0;
        double render = 0;
    };
    Timing measuredFrame();

    // ScriptHost: input goes straight to the app; every frame is drawn.
    Platform& platform() override;
    bool appRunning() const override;
    void press(int id, Point p) override;
    void move(int id, Point p) override;
    void release(int id, Point p) override;
    void backKey() override;
    void activate() override;
    void deactivate() override;
    void frame() override;
    void pass(double ms) override;
    void restart() override;
    bool shot(const std::string& file, std::string& why) override;

private:
    Activity* runningActivity();

    std::ostringstream sink_;
    OutputLines out_;
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
};

// What a measured frame does beside its render. `untimed` runs first, off the benchmark's
// clock and out of app_ms; `input` then counts in app_ms; `counted`, after the frame, says
// whether the frame goes into the counters (every frame when it is empty).
struct FrameWork {
    std::function<void()> untimed;
    std::function<void()> input;
    std::function<bool()> counted;
};

// The measuring loop: one measured frame per iteration, the benchmark's time the render's
// alone; writes the counters and returns the mean render of all the frames, in seconds.
double measure(benchmark::State& state, RunningApp& app, const FrameWork& work);
inline double measure(benchmark::State& state, RunningApp& app, std::function<void()> input) {
    return measure(state, app, FrameWork{{}, std::move(input), {}});
}

// Median time of drawing the whole stage afresh, every vector, no layer kept.
double freshSeconds(RunningApp& app);
// `x_fresh`: a mean render beside drawing the whole screen afresh.
void reportFresh(benchmark::State& state, RunningApp& app, double meanRender);

// Runs driver lines as the setup; false (and the benchmark skipped with why) when one failed.
bool prepare(benchmark::State& state, RunningApp& app, const std::string& lines);

// Two fingers pinching about `centre`, a step closing and a step opening by `step`, the
// board's scale changing every frame, measured, with x_fresh; `held` runs before the fingers
// lift.
struct Pinch {
    Point centre{540, 900};
    double step = 1.02;
};
void pinchFrames(benchmark::State& state, RunningApp& app, Pinch pinch = {}, const std::function<void()>& held = {});

// Times `run` once an iteration (false: it failed with `failure`), with `before` off the
// clock; writes the median and the worst as `<name>_ms` and `worst_<name>_ms`, and the
// median in fills as `x_fill`.
void timeOperation(benchmark::State& state, const std::string& name, const std::function<void()>& before,
                   const std::function<bool()>& run, const std::string& failure);

}  // namespace bench
}  // namespace pintalo
