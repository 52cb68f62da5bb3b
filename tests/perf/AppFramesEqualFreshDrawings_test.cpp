// Every frame the renderer draws on the real app's screens, drawn only where it saw damage and
// from cached layers, equals a fresh drawing of the whole stage: the rules that leave pixels
// alone (damage by a moved drawing's parts, culling, layers) never leave one stale. The moments
// are those where the rules do the most: a board panned at the highest zoom, a tutorial card
// over a board whose markers pulse under it, and a menu dragged, flung and settling.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/TestSupport.h"
#include "app/driver/Driver.h"
#include "app/driver/ShellApp.h"
#include "platform/backend/AppLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/script/OutputLines.h"
#include "platform/render/Renderer.h"

namespace pintalo {
namespace {

constexpr int kW = 540;
constexpr int kH = 960;

// Antialiased edges come out slightly differently under a damage clip or from a layer (by a
// few levels of coverage); a stale drawing differs by far more, over many pixels.
constexpr int kEdgeRounding = 16;
constexpr long kRoundedPixels = 60;

// The headless app as the driver's host, drawing every frame and comparing it with a fresh
// drawing of the stage.
class CheckingHost : public ScriptHost {
public:
    explicit CheckingHost(const std::filesystem::path& storage) : out_(sink_) {
        backend_ = std::make_unique<HeadlessBackend>(testing::shippedShellOptions(storage, kW, kH), shellAppFactory(), out_);
        driver_ = std::make_unique<Driver>(*this, out_);
    }

    // Runs the lines; frames are compared from the first `check on` line to the next `check off`.
    void run(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            if (line == "check on" || line == "check off") {
                checking_ = line == "check on";
                continue;
            }
            driver_->runLine(line, n);
            ASSERT_EQ(driver_->failures(), 0) << "line " << n << ": " << line << "\n" << sink_.str();
            line_ = line;
        }
    }
    int framesChecked() const { return checked_; }
    int framesDrawn() const { return drawn_; }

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
        Stage& stage = backend_->platform().stage();
        const bool drew = !renderer_.render(stage).empty();
        if (!checking_ || ::testing::Test::HasFatalFailure()) return;
        ++checked_;
        drawn_ += drew;
        const Image fresh = Renderer::drawFresh(stage);
        const int worst = Image::maxChannelDifference(renderer_.frame(), fresh);
        const long off = Image::countDifferentPixels(renderer_.frame(), fresh, 2);
        if (worst > kEdgeRounding || off > kRoundedPixels) {
            renderer_.writePng(::testing::TempDir() + "incremental.png");
            fresh.writePng(::testing::TempDir() + "fresh.png");
            FAIL() << "frame " << checked_ << " after \"" << line_ << "\": " << off
                   << " pixels differ from a fresh drawing, by up to " << worst
                   << " (written as incremental.png and fresh.png in " << ::testing::TempDir() << ")";
        }
    }
    void pass(double ms) override {
        const double target = backend_->now() + ms;
        while (AppLoop::nextFrameAfter(backend_->now()) <= target + 1e-6 && !::testing::Test::HasFatalFailure()) frame();
        if (target > backend_->now()) backend_->pass(target - backend_->now());
    }
    void restart() override {
        backend_->restart();
        renderer_.invalidateAll();
    }
    bool shot(const std::string& file, std::string& why) override {
        renderer_.render(backend_->platform().stage());
        if (renderer_.writePng(file)) return true;
        why = "cannot write " + file;
        return false;
    }

private:
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Driver> driver_;
    Renderer renderer_;
    bool checking_ = false;
    int checked_ = 0, drawn_ = 0;
    std::string line_;
};

class AppFramesEqualFreshDrawings : public ::testing::Test {
protected:
    testing::TempDir dir_;
};

TEST_F(AppFramesEqualFreshDrawings, TutorialOverTheBoardAndAPanAtTheHighestZoom) {
    CheckingHost host(dir_.path() / "storage");
    // The first picture opens with its tutorial: a card over the board, whose start marker
    // pulses under it; then the board is pinched to the limit and panned there, slowly and
    // quickly, and pinched back out.
    host.run(
        "wait 4000\nreveal DoodleArt\ntap DoodleArt\nwait 2000\n"
        "check on\n"
        "tap level1\nwait 1500\ntap next1\nwait 600\ntap next1\nwait 1200\ntap okStart\nwait 800\n"
        "pinch 270 480 20 8\nwait 300\n"
        "drag 160 560 380 400 20\nwait 200\ndrag 380 400 160 560 4\nwait 400\n"
        "pinch 270 480 0.05 8\nwait 300\n"
        "check off");
    EXPECT_GT(host.framesDrawn(), 30);
}

TEST_F(AppFramesEqualFreshDrawings, MenuDraggedFlungAndSettling) {
    CheckingHost host(dir_.path() / "storage");
    host.run(
        "wait 4500\ncheck on\n"
        "drag 270 760 270 400 16\nwait 400\n"
        "drag 270 760 270 300 3\nwait 1800\n"
        "drag 270 300 270 900 4\nwait 1800\n"
        "check off");
    EXPECT_GT(host.framesDrawn(), 30);
}

}  // namespace
}  // namespace pintalo
