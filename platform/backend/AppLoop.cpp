/*
 * Moves everything that depends on time to one shared moment and works out when that must happen
 * again. turn() gives the same nowMs to scheduler, timelines and recorded sound; nextDue() then
 * reads what is still pending.
 */
#include "platform/backend/AppLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/Platform.h"
#include "platform/sound/RecordingSoundSystem.h"

namespace pintalo {

AppLoop::AppLoop(Platform& platform, std::function<void()> render)
    : platform_(platform), render_(std::move(render)), timelines_(platform.scheduler().now()) {}

void AppLoop::turn(double nowMs, const std::function<void()>& input) {
    ++turns_;
    platform_.scheduler().advanceTo(nowMs);
    if (input) input();
    timelines_.advanceTo(platform_.stage(), nowMs);
    if (RecordingSoundSystem* sound = platform_.recordingSound())
        sound->advanceTo(static_cast<int64_t>(std::floor(nowMs)));
    platform_.queue().drain();
    if (render_ && platform_.stage().needsRender()) {
        render_();
        ++framesRendered_;
    }
}

bool AppLoop::wantsFrame() const {
    return platform_.scheduler().hasFrameTicks() || !platform_.queue().empty() ||
           (render_ && platform_.stage().needsRender());
}

double AppLoop::nextFrameAfter(double ms) {
    // The tolerance covers a boundary that divides to just under a whole number, which would
    // otherwise be returned again. For 20 ms, 20 / 16.67 is 1.2, giving frame 2 at about 33.3 ms.
    double k = std::floor(ms / kFrameMs + 1e-7) + 1;
    return k * kFrameMs;
}

std::optional<double> AppLoop::nextDue(double nowMs) const {
    std::optional<double> due = platform_.scheduler().nextDue();
    auto earliest = [&](double t) { due = due ? std::min(*due, t) : t; };
    if (wantsFrame()) {
        earliest(nextFrameAfter(nowMs));
    } else if (auto step = timelines_.nextDue(platform_.stage())) {
        // Only clips play: wake at the frame that takes their next step, not at every frame.
        double stepFrame = std::ceil(*step / kFrameMs - 1e-7) * kFrameMs;
        // With now at 10 and a step at 40, the step rounds up to frame 3 at 50 ms; an overdue step
        // takes the next frame.
        earliest(std::max(nextFrameAfter(nowMs), stepFrame));
    }
    return due;
}

}  // namespace pintalo
