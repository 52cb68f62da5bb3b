// The worst frames a child meets: the real app headless on the shipped assets, drawn after
// every frame as the window draws it, over scripted scenarios (bench/frames/*.script) that
// cover every moment of the app: the start, the menu, each chooser and picture opening,
// playing, pinch and pan at the zoom limits, victories, overlays, Back, Replay and Next.
//
// A frame's cost is what the child waits for: the input handled since the previous frame,
// the loop's turn (timers, tweens, timelines) and the render. For each scenario and screen
// size the program prints the median, the 99th percentile and the worst frame, each as a
// ratio to one full-screen fill of that size measured in the same run, and the worst in ms.
//
//   pintalo_frames [--sizes 1080x1920,2160x3840] [--only NAME] [--list] [SCRIPTS...]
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
#include <filesystem>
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

    int run(std::istream& script) { return driver_->run(script); }
    const std::vector<double>& frames() const { return frames_; }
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
        const auto t0 = Clock::now();
        backend_->frame();
        renderer_.render(backend_->platform().stage());
        frames_.push_back(pendingInput_ + secondsSince(t0));
        pendingInput_ = 0;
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
    template <class F>
    void timed(F f) {
        const auto t0 = Clock::now();
        f();
        pendingInput_ += secondsSince(t0);
    }

    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
    std::vector<double> frames_;
    double pendingInput_ = 0;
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
    std::vector<fs::path> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sizes" && i + 1 < argc) sizes = parseSizes(argv[++i]);
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else scripts.emplace_back(a);
    }
    if (scripts.empty())
        for (const auto& e : fs::directory_iterator(fs::path(PINTALO_SOURCE_DIR) / "bench" / "frames"))
            if (e.path().extension() == ".script") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    log::setQuiet(true);

    const fs::path dir = fs::temp_directory_path() / ("pintalo-frames-" + std::to_string(getpid()));
    std::printf("| scenario | size | frames | median x fill | p99 x fill | worst x fill | worst ms | fill ms |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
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
            std::error_code ec;
            fs::remove_all(dir, ec);
            fs::create_directories(dir);
            std::vector<double> frames;
            std::vector<std::string> failures;
            {
                RecordingHost host(size, dir);
                std::istringstream in(placed(body, size));
                host.run(in);
                frames = host.frames();
                failures = host.failures();
            }
            const double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
            const double worst = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
            std::printf("| %s | %s | %zu | %.1f | %.1f | %.1f | %.2f | %.3f |\n", name.c_str(), size.text().c_str(),
                        frames.size(), median / fill, p99 / fill, worst / fill, worst * 1000, fill * 1000);
            std::fflush(stdout);
            for (const auto& f : failures) std::fprintf(stderr, "%s (%s): %s\n", name.c_str(), size.text().c_str(), f.c_str());
            failed += !failures.empty();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return failed ? 1 : 0;
}
