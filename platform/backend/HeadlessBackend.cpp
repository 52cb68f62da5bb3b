#include "platform/backend/HeadlessBackend.h"

#include <utility>

#include "platform/backend/StopSignals.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"

namespace pintalo {

HeadlessBackend::HeadlessBackend(PlatformOptions options, AppFactory factory, OutputLines& output)
    : options_(std::move(options)), factory_(std::move(factory)), output_(output) {
    options_.headless = true;
    // As in the window, the stage keeps the portrait metrics of the size asked for: a
    // landscape size runs the same portrait stage a landscape window shows.
    if (options_.width > options_.height) std::swap(options_.width, options_.height);
    start();
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::start() {
    clock_ = 0;
    renderer_ = std::make_unique<Renderer>();
    session_ = std::make_unique<Session>(options_, &output_, factory_, nullptr);
}

void HeadlessBackend::press(int id, Point p) { session_->pointerDown(id, p); }
void HeadlessBackend::move(int id, Point p) { session_->pointerMove(id, p); }
void HeadlessBackend::release(int id, Point p) { session_->pointerUp(id, p); }
void HeadlessBackend::backKey() { session_->backKey(); }
void HeadlessBackend::activate() { session_->activate(); }
void HeadlessBackend::deactivate() { session_->deactivate(); }

void HeadlessBackend::frame() {
    clock_ = AppLoop::nextFrameAfter(clock_);
    if (session_->running()) session_->turn(clock_);
}

void HeadlessBackend::pass(double ms) {
    if (!(ms > 0)) return;
    const double target = clock_ + ms;
    // Every frame boundary up to the target (an exact hit counts), then the remainder.
    while (true) {
        double next = AppLoop::nextFrameAfter(clock_);
        if (next > target + 1e-6) break;
        if (stopsignals::stopRequested()) return;  // the run is ending: leave at once
        clock_ = next;
        if (session_->running()) session_->turn(clock_);
    }
    clock_ = target;
}

void HeadlessBackend::restart() {
    log::debug("headless: restarting the app on the same storage");
    session_.reset();  // the app exits and its platform closes the stores
    start();
}

bool HeadlessBackend::shot(const std::string& file, std::string& why) {
    renderer_->render(session_->platform().stage());
    if (renderer_->writePng(file)) return true;
    why = "cannot write " + file;
    return false;
}

}  // namespace pintalo
