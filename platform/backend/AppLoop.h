#pragma once
// One turn of the application loop, the same for the window and the headless backend. A
// turn at a time runs, in this order: the one-shot timers due by then and the frame ticks
// (tweens run on those), the input that arrived since the previous turn, the timeline steps
// of the playing clips, the headless sound clock, the queued completions (loads, file reads,
// ended sounds), and drawing when the stage changed. Input is delivered after the timers so
// that its handlers read the turn's time from the scheduler.
//
// When nothing animates, nextDue() names the next timer only (or nothing at all), so the
// backend can sleep until then instead of drawing frames.

#include <functional>
#include <optional>

#include "platform/backend/TimelineStepper.h"

namespace pintalo {

class Platform;

class AppLoop {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    // `render` draws the stage (the window backend); without one nothing is drawn and the
    // stage keeps its pending changes for the next explicit render.
    AppLoop(Platform& platform, std::function<void()> render);

    // Runs everything due by `nowMs`; `input` delivers the pending input at its place.
    void turn(double nowMs, const std::function<void()>& input = {});

    // When the loop must turn next: the next frame boundary while something animates or the
    // stage waits to be drawn, else the next timer; nothing when the app is idle.
    std::optional<double> nextDue(double nowMs) const;
    // Whether the next turn must run at a frame boundary (something animates or waits to be
    // drawn), as opposed to only a timer being pending.
    bool wantsFrame() const;

    // The frame boundary strictly after `ms`.
    static double nextFrameAfter(double ms);

    int turns() const { return turns_; }
    int framesRendered() const { return framesRendered_; }

private:
    Platform& platform_;
    std::function<void()> render_;
    TimelineStepper timelines_;
    int turns_ = 0;
    int framesRendered_ = 0;
};

}  // namespace pintalo
