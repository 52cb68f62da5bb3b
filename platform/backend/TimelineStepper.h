#pragma once
// Steps the timelines of the playing clips on the stage, each at its own frame rate.
//
// Clips of one frame rate step together, on the boundaries k * 1000 / rate ms of the app's
// clock, so a clip that starts playing takes its first step at the next boundary of its
// rate. Each step first collects weak handles to the playing clips, in drawing order, and
// only then advances them: a clip's listeners may add, remove or stop clips, and a clip
// destroyed or stopped by an earlier one in the same step is skipped.

#include <optional>

namespace pintalo {

class Stage;

class TimelineStepper {
public:
    // After a long stall (a suspended window) a rate catches up at most this many steps.
    static constexpr int kMaxCatchUp = 4;

    // Starts counting at this time: steps due before it are never taken.
    explicit TimelineStepper(double startMs = 0) : lastMs_(startMs) {}

    // Takes every step that fell due after the previous call, up to and including `nowMs`,
    // in time order across rates. Returns how many clip advances were made.
    int advanceTo(Stage& stage, double nowMs);

    // The time of the next step of some playing clip on the stage, or nothing when no clip
    // plays.
    std::optional<double> nextDue(const Stage& stage) const;

    double lastMs() const { return lastMs_; }

private:
    double lastMs_;
};

}  // namespace pintalo
