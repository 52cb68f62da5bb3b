// The worst frames a child meets: the real app headless on the shipped assets, drawn after
// every frame as the window draws it, over scripted scenarios (bench/frames/*.script) that
// cover every moment of the app: the start, the menu, each chooser and picture opening,
// playing, pinch and pan at the zoom limits, victories, overlays, Back, Replay and Next.
//
// A frame's cost is what the child waits for: the input handled since the previous frame,
// the loop's turn (timers, tweens, timelines) and the render. For each scenario and screen
// size the program prints the median, the 99th percentile and the worst frame, each as a
// ratio to one full-screen fill of that size measured in the same run, and the worst in ms;
// then the worst frame's processor time, which leaves out the time a busy machine took the
// processor away (the fill is short enough to be timed whole). The processor time is the
// whole process's, the renderer's band painters included: a frame painted side by side
// takes less wall time than processor time.
//
//   pintalo_frames [--sizes 1080x1920,2160x3840] [--only NAME] [--repeat N]
//                  [--frames FILE] [--explain N] [SCRIPTS...]
//
// `--repeat N` runs each scenario N times and keeps each frame's cheapest run: on a busy
// machine the figures then show what the app costs, not what the neighbours took.
// `--frames FILE` writes every frame as a tab-separated line: scenario, size, frame, script
// line, the input, turn and render times and the processor time in ms, the repainted area
// in screens, the leaves drawn and the layers built, reused and stretched; sorted by cost,
// it says which frame of a scenario is the worst and what it did.
// `--explain N` prints, for frame N of each scenario, what each leaf on screen costs drawn
// alone, costliest first.
//
// With no scripts it runs every bench/frames/*.script. A scenario names its own sizes with a
// `# sizes:` line when it must run at fewer; `{x:0.5}` and `{y:0.8}` in a script are screen
// positions as fractions of the width and height.

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "app/driver/ShellApp.h"
#include "platform/backend/AppLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Processor time of the process (the app and the renderer's painters): a frame whose wall
// time is far above it waited (for a disk, or for a processor the machine's other work held).
double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

struct Size {
    int width = 1080, height = 1920;
    std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Median time of one opaque fill of a whole screen of this size.
double fillSeconds(Size size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(s);
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        const auto t0 = Clock::now();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0.2, 0.4 + (i % 2) * 0.1, 0.6);
        cairo_paint(cr);
        cairo_surface_flush(s);
        times.push_back(secondsSince(t0));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One frame: what it cost, split in its parts, and what the renderer did.
struct FrameRecord {
    double input = 0, turn = 0, render = 0;  // seconds
    double cpu = 0;                          // processor seconds of all three
    int line = 0;
    RenderStats stats;
    double total() const { return input + turn + render; }
};

// The app on the headless backend as the driver's host: input goes straight in and every
// frame is drawn; each frame's cost is recorded with the input that came before it.
class RecordingHost : public ScriptHost {
public:
    RecordingHost(Size size, const fs::path& dir) : out_(sink_) {
        PlatformOptions options;
        options.width = size.width;
        options.height = size.height;
        options.storageDir = dir / "storage";
        options.assetsDir = PINTALO_ASSETS_DIR;
        options.seed = 7;
        options.platform = "desktop";
        options.arch = "x86_64";
        options.headless = true;
        backend_ = std::make_unique<HeadlessBackend>(options, shellAppFactory(), out_);
        driver_ = std::make_unique<Driver>(*this, out_);
        renderer_.render(backend_->platform().stage());
    }

    // Runs the script line by line, so that each frame knows the line that made it.
    void run(const std::string& script) {
        std::istringstream in(script);
        std::string text;
        while (std::getline(in, text)) {
            ++line_;
            if (!driver_->runLine(text, line_)) break;
        }
    }
    const std::vector<FrameRecord>& frames() const { return frames_; }
    // After frame `n` is drawn, what each leaf on screen costs drawn alone is printed.
    void explainFrame(int n) { explain_ = n; }
    std::vector<std::string> failures() const {
        std::vector<std::string> out;
        for (const auto& l : out_.lines())
            if (l.rfind("FAIL", 0) == 0) out.push_back(l);
        return out;
    }

    Platform& platform() override { return backend_->platform(); }
    bool appRunning() const override { return backend_->appRunning(); }
    void press(int id, Point p) override { timed([&] { backend_->press(id, p); }); }
    void move(int id, Point p) override { timed([&] { backend_->move(id, p); }); }
    void release(int id, Point p) override { timed([&] { backend_->release(id, p); }); }
    void backKey() override { timed([&] { backend_->backKey(); }); }
    void activate() override { timed([&] { backend_->activate(); }); }
    void deactivate() override { timed([&] { backend_->deactivate(); }); }
    void frame() override {
        FrameRecord r;
        r.line = line_;
        r.input = pendingInput_;
        r.cpu = pendingCpu_;
        const double c0 = processorSeconds();
        const auto t0 = Clock::now();
        backend_->frame();
        const auto t1 = Clock::now();
        renderer_.render(backend_->platform().stage());
        r.turn = std::chrono::duration<double>(t1 - t0).count();
        r.render = secondsSince(t1);
        r.cpu += processorSeconds() - c0;
        r.stats = renderer_.lastStats();
        if (static_cast<int>(frames_.size()) == explain_) explainLeaves(backend_->platform().stage());
        frames_.push_back(r);
        pendingInput_ = pendingCpu_ = 0;
    }
    void pass(double ms) override {
        const double target = backend_->now() + ms;
        while (AppLoop::nextFrameAfter(backend_->now()) <= target + 1e-6) frame();
        if (target > backend_->now()) backend_->pass(target - backend_->now());
    }
    void restart() override {
        backend_->restart();
        renderer_.invalidateAll();
        frame();
    }
    bool shot(const std::string& file, std::string& why) override {
        renderer_.render(backend_->platform().stage());
        if (renderer_.writePng(file)) return true;
        why = "cannot write " + file;
        return false;
    }

private:
    // Each visible leaf drawn alone onto a scratch screen, costliest first: what makes a
    // frame expensive (a wide gradient, a long path, a group alpha).
    void explainLeaves(const Stage& stage) {
        struct Cost {
            double ms;
            std::string path;
            Rect bounds;
            std::string makeup;  // what the drawing is made of
        };
        // Paths (of them stroked, gradient-filled), their commands, and texts.
        auto makeupOf = [](const DisplayObject& o) {
            const auto* s = dynamic_cast<const Shape*>(&o);
            if (!s) return std::string("text field");
            int strokes = 0, gradients = 0;
            size_t commands = 0;
            for (const PathItem& item : s->drawing().items()) {
                strokes += item.stroke.kind != Paint::Kind::None;
                gradients += item.fill.kind == Paint::Kind::Linear || item.fill.kind == Paint::Kind::Radial;
                commands += item.commands.size();
            }
            return std::to_string(s->drawing().items().size()) + " paths (" + std::to_string(strokes) + " stroked, " +
                   std::to_string(gradients) + " gradient), " + std::to_string(commands) + " commands, " +
                   std::to_string(s->drawing().texts().size()) + " texts";
        };
        std::vector<Cost> costs;
        Image scratch(stage.stageWidth(), stage.stageHeight());
        {
            cairo_t* cr = cairo_create(scratch.surface());  // every page touched before timing
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        std::function<void(const DisplayObject&, const Matrix&, double, const std::string&)> walk =
            [&](const DisplayObject& o, const Matrix& parent, double alpha, const std::string& path) {
                if (!o.visible() || o.alpha() <= 0) return;
                const std::string here = path + "/" + (o.name().empty() ? "?" : o.name());
                const Matrix screen = parent * o.localMatrix();
                if (const Container* c = o.asContainer()) {
                    for (const auto& child : c->children()) walk(*child, screen, alpha * o.alpha(), here);
                    return;
                }
                cairo_t* cr = cairo_create(scratch.surface());
                Painter painter(cr, Painter::Mode::Fresh);
                const auto t0 = Clock::now();
                painter.drawObject(o, parent, alpha);
                cairo_surface_flush(scratch.surface());
                costs.push_back({secondsSince(t0) * 1000, here, o.getBounds(nullptr), makeupOf(o)});
                cairo_destroy(cr);
            };
        walk(stage, Matrix{}, 1.0, "");
        std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.ms > b.ms; });
        double total = 0;
        for (const Cost& c : costs) total += c.ms;
        std::fprintf(stderr, "frame %d: %zu leaves, %.2f ms drawn alone\n", explain_, costs.size(), total);
        for (std::size_t i = 0; i < costs.size() && i < 15; ++i)
            std::fprintf(stderr, "  %7.3f ms  %s  (%.0f,%.0f %.0fx%.0f)  %s\n", costs[i].ms, costs[i].path.c_str(),
                         costs[i].bounds.x, costs[i].bounds.y, costs[i].bounds.width, costs[i].bounds.height,
                         costs[i].makeup.c_str());
    }

    template <class F>
    void timed(F f) {
        const double c0 = processorSeconds();
        const auto t0 = Clock::now();
        f();
        pendingInput_ += secondsSince(t0);
        pendingCpu_ += processorSeconds() - c0;
    }

    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
    std::vector<FrameRecord> frames_;
    double pendingInput_ = 0, pendingCpu_ = 0;
    int line_ = 0;
    int explain_ = -1;
};

std::vector<Size> parseSizes(const std::string& text) {
    std::vector<Size> sizes;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        Size s;
        if (std::sscanf(item.c_str(), "%dx%d", &s.width, &s.height) == 2 && s.width > 0 && s.height > 0) sizes.push_back(s);
    }
    return sizes;
}

// `{x:F}` and `{y:F}` in a script stand for F of the screen's width or height, in pixels, so
// that one script serves every size.
std::string placed(std::string text, Size size) {
    for (char axis : {'x', 'y'}) {
        const std::string open = std::string("{") + axis + ":";
        for (std::size_t at; (at = text.find(open)) != std::string::npos;) {
            const std::size_t end = text.find('}', at);
            if (end == std::string::npos) break;
            const double f = std::atof(text.substr(at + 3, end - at - 3).c_str());
            const int px = static_cast<int>(f * (axis == 'x' ? size.width : size.height) + 0.5);
            text.replace(at, end - at + 1, std::to_string(px));
        }
    }
    return text;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
    return v[k];
}

}  // namespace
}  // namespace pintalo

int main(int argc, char** argv) {
    using namespace pintalo;
    std::vector<Size> sizes = parseSizes("1080x1920,2160x3840");
    std::string only;
    int repeat = 1, explain = -1;
    std::FILE* dump = nullptr;
    std::vector<fs::path> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sizes" && i + 1 < argc) sizes = parseSizes(argv[++i]);
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--explain" && i + 1 < argc) explain = std::atoi(argv[++i]);
        else if (a == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--frames" && i + 1 < argc) {
            dump = std::fopen(argv[++i], "w");
            if (!dump) {
                std::fprintf(stderr, "cannot write %s\n", argv[i]);
                return 2;
            }
            std::fprintf(dump, "scenario\tsize\tframe\tline\tinput_ms\tturn_ms\trender_ms\tcpu_ms\tscreens\tleaves\tbuilt\treused\tstretched\n");
        }
        else scripts.emplace_back(a);
    }
    if (scripts.empty())
        for (const auto& e : fs::directory_iterator(fs::path(PINTALO_SOURCE_DIR) / "bench" / "frames"))
            if (e.path().extension() == ".script") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    log::setQuiet(true);

    const fs::path dir = fs::temp_directory_path() / ("pintalo-frames-" + std::to_string(getpid()));
    std::printf("| scenario | size | frames | median x fill | p99 x fill | worst x fill | worst ms | worst cpu x fill | fill ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    int failed = 0;
    for (const Size& size : sizes) {
        const double fill = fillSeconds(size);
        for (const fs::path& script : scripts) {
            const std::string name = script.stem().string();
            if (!only.empty() && name != only) continue;
            std::ifstream file(script);
            std::stringstream text;
            text << file.rdbuf();
            const std::string body = text.str();
            if (auto at = body.find("# sizes:"); at != std::string::npos) {
                const std::string line = body.substr(at + 8, body.find('\n', at) - at - 8);
                if (line.find(size.text()) == std::string::npos) continue;
            }
            std::vector<FrameRecord> records;
            std::vector<std::string> failures;
            for (int run = 0; run < repeat; ++run) {
                std::error_code ec;
                fs::remove_all(dir, ec);
                fs::create_directories(dir);
                RecordingHost host(size, dir);
                if (run == 0) host.explainFrame(explain);
                host.run(placed(body, size));
                failures = host.failures();
                // The scenario runs on a virtual clock, so each run makes the same frames: each
                // frame keeps its cheapest run, which leaves out what the machine's other work
                // cost it.
                if (run == 0) {
                    records = host.frames();
                } else if (host.frames().size() == records.size()) {
                    for (std::size_t k = 0; k < records.size(); ++k)
                        if (host.frames()[k].total() < records[k].total()) records[k] = host.frames()[k];
                } else {
                    std::fprintf(stderr, "%s (%s): run %d made %zu frames, not %zu; its times are left out\n",
                                 name.c_str(), size.text().c_str(), run + 1, host.frames().size(), records.size());
                }
            }
            std::vector<double> frames;
            for (const FrameRecord& r : records) frames.push_back(r.total());
            if (dump) {
                const double screen = static_cast<double>(size.width) * size.height;
                int n = 0;
                for (const FrameRecord& r : records)
                    std::fprintf(dump, "%s\t%s\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%d\t%d\t%d\t%d\n", name.c_str(),
                                 size.text().c_str(), n++, r.line, r.input * 1000, r.turn * 1000, r.render * 1000,
                                 r.cpu * 1000, r.stats.damagedArea / screen, r.stats.leavesDrawn, r.stats.layersBuilt,
                                 r.stats.layersReused, r.stats.layersStretched);
                std::fflush(dump);
            }
            const double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
            const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
            double worstCpu = 0;
            for (const FrameRecord& r : records) worstCpu = std::max(worstCpu, r.cpu);
            std::printf("| %s | %s | %zu | %.1f | %.1f | %.1f | %.2f | %.1f | %.3f |\n", name.c_str(), size.text().c_str(),
                        frames.size(), median / fill, p99 / fill, worst / fill, worst * 1000, worstCpu / fill, fill * 1000);
            std::fflush(stdout);
            for (const auto& f : failures) std::fprintf(stderr, "%s (%s): %s\n", name.c_str(), size.text().c_str(), f.c_str());
            failed += !failures.empty();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (dump) std::fclose(dump);
    return failed ? 1 : 0;
}
