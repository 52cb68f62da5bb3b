#pragma once
// One-shot timers and per-frame ticks on the app's clock, apart from the display tree.
//
// Time moves only when the application loop calls advanceTo, so a run is deterministic. Every
// step is owned by the TimerHandle that scheduling returned: cancelling or destroying the handle
// removes the step at once, so a cancelled step never runs, not even later in the same advance.
// Steps may schedule and cancel other steps (and themselves) while they run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pintalo {

struct SchedulerCore;

class TimerHandle {
public:
    TimerHandle() = default;  // empty: owns no step
    ~TimerHandle();
    TimerHandle(TimerHandle&& other) noexcept;
    TimerHandle& operator=(TimerHandle&& other) noexcept;  // cancels the step held before
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;

    // Removes the step; a no-op on an empty handle, a step that has run, or a dead scheduler.
    void cancel();
    // True while the step is scheduled and has neither run (one-shots) nor been cancelled.
    bool pending() const;

private:
    friend class Scheduler;
    TimerHandle(std::weak_ptr<SchedulerCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<SchedulerCore> core_;
    std::uint64_t id_ = 0;
};

class Scheduler {
public:
    explicit Scheduler(double startMs = 0);
    // Drops every step unrun; handles that outlive the scheduler do nothing.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // App time in ms. While a one-shot step runs it reads that step's due time.
    double now() const;

    // Runs `step` once, `ms` after now (negative counts as 0).
    [[nodiscard]] TimerHandle after(double ms, std::function<void()> step);
    // Calls `tick` at every frame with the ms passed since its previous call (or since it was
    // added), until the handle is cancelled or dropped.
    [[nodiscard]] TimerHandle everyFrame(std::function<void(double dtMs)> tick);

    // Moves time forward to nowMs: runs every one-shot step due by then in time order (ties
    // in the order they were scheduled; a step scheduled by another step for a time within
    // this call runs in this call), then calls the frame ticks once. Ticks added during the
    // tick phase start at the next frame. Going back in time, and a call from inside a step or
    // tick, are ignored.
    void advanceTo(double nowMs);

    // The earliest pending one-shot time.
    std::optional<double> nextDue() const;
    // Whether something wants frames (running tweens, ticks).
    bool hasFrameTicks() const;

private:
    std::shared_ptr<SchedulerCore> core_;
};

}  // namespace pintalo
