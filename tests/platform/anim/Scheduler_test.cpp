/*
 * Pins down the order, timing and lifetime rules of a scheduler whose clock moves only when
 * advanced. One-shot steps run in order of due time, each seeing the clock at its own due time,
 * and frame ticks follow once per advance with the time elapsed. A handle owns its step or tick:
 * cancelling, dropping or replacing the handle cancels the work, so the tests hold handles in
 * variables even when they never read them. Handles may outlive the scheduler, and a step may
 * cancel itself, schedule more work or destroy the scheduler.
 */
#include "platform/anim/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace pintalo {
namespace {

// Collects what ran, with the clock as each step saw it.
struct Trace {
    std::vector<std::string> ran;
    // The closure keeps references to this trace and the scheduler, so both must be alive when it
    // runs; the name is copied. Times are cut to whole numbers for the labels.
    std::function<void()> step(Scheduler& s, std::string name) {
        return [this, &s, name] { ran.push_back(name + "@" + std::to_string(static_cast<int>(s.now()))); };
    }
};

using Names = std::vector<std::string>;

TEST(SchedulerOrder, EarlierFirstAndTiesInSchedulingOrder) {
    Scheduler s;
    Trace t;
    auto c = s.after(30, t.step(s, "c"));
    auto a1 = s.after(10, t.step(s, "a1"));
    auto b = s.after(20, t.step(s, "b"));
    auto a2 = s.after(10, t.step(s, "a2"));
    auto late = s.after(100, t.step(s, "late"));
    EXPECT_EQ(s.nextDue(), 10);

    // One jump to 30 still shows the steps 10, 20 and 30 in turn, not the final time.
    s.advanceTo(30);
    EXPECT_EQ(t.ran, (Names{"a1@10", "a2@10", "b@20", "c@30"}));
    EXPECT_FALSE(a1.pending());
    EXPECT_TRUE(late.pending());
    EXPECT_EQ(s.nextDue(), 100);
    EXPECT_EQ(s.now(), 30);

    s.advanceTo(99);
    EXPECT_EQ(t.ran.size(), 4u);
    s.advanceTo(100);
    EXPECT_EQ(t.ran.back(), "late@100");
    EXPECT_FALSE(s.nextDue());
}

TEST(SchedulerOrder, StepsScheduledDuringAnAdvanceRunInItWhenDue) {
    Scheduler s;
    Trace t;
    // These live outside the step that fills them, because a handle local to it would cancel its
    // timer as the step returned.
    TimerHandle inner, zero, beyond;
    auto outer = s.after(10, [&] {
        t.ran.push_back("outer@" + std::to_string(static_cast<int>(s.now())));
        inner = s.after(15, t.step(s, "inner"));   // due at 25, inside this advance
        zero = s.after(0, t.step(s, "zero"));      // due now, after steps already due at 10
        beyond = s.after(100, t.step(s, "beyond")); // due at 110
    });
    auto tie = s.after(10, t.step(s, "tie"));
    auto at20 = s.after(20, t.step(s, "at20"));

    // Delays set inside `outer` count from 10, the time it sees, not from 50. `zero` ties with
    // `tie` at 10 and comes second because it was scheduled later.
    s.advanceTo(50);
    EXPECT_EQ(t.ran, (Names{"outer@10", "tie@10", "zero@10", "at20@20", "inner@25"}));
    EXPECT_TRUE(beyond.pending());
    EXPECT_EQ(s.nextDue(), 110);
}

TEST(SchedulerCancel, CancelledStepsNeverRun) {
    // Each case schedules the victim (due at 20, through `make`) and cancels it in its own
    // way; it must never run, even when the cancel happens inside another step of the same
    // advance.
    using Make = std::function<TimerHandle()>;
    struct Case {
        const char* name;
        // `make` lets a case choose when the victim is scheduled relative to its helpers, and
        // `keep` holds the helpers' handles, which would otherwise cancel them when `setUp`
        // returns.
        std::function<void(Scheduler&, const Make&, TimerHandle& victim, std::vector<TimerHandle>& keep)> setUp;
    };
    const Case cases[] = {
        {"cancel before advance", [](Scheduler&, const Make& make, TimerHandle& v, auto&) {
             v = make();
             v.cancel();
         }},
        {"handle dropped", [](Scheduler&, const Make& make, TimerHandle& v, auto&) {
             v = make();
             v = TimerHandle();
         }},
        {"handle replaced", [](Scheduler& s, const Make& make, TimerHandle& v, auto&) {
             v = make();
             // The new timer is due at 500 and has run by the end of the advance to 1000, so the
             // final check for a pending handle holds here too.
             v = s.after(500, [] {});
         }},
        {"cancelled by an earlier step", [](Scheduler& s, const Make& make, TimerHandle& v, auto& keep) {
             v = make();
             keep.push_back(s.after(10, [&v] { v.cancel(); }));
         }},
        {"cancelled by a step of the same time scheduled before it",
         [](Scheduler& s, const Make& make, TimerHandle& v, auto& keep) {
             // Scheduled before the victim on purpose: both are due at 20, and the tie goes to the
             // first one scheduled.
             keep.push_back(s.after(20, [&v] { v = TimerHandle(); }));
             v = make();
         }},
        {"cancelled by a frame tick of an earlier advance",
         [](Scheduler& s, const Make& make, TimerHandle& v, auto& keep) {
             v = make();
             keep.push_back(s.everyFrame([&v](double) { v.cancel(); }));
             // Ticks run after the due steps of an advance, so the tick needs this earlier frame
             // at 5; in a single jump to 1000 the victim would run first.
             s.advanceTo(5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        bool ran = false;
        TimerHandle victim;
        std::vector<TimerHandle> keep;
        c.setUp(s, [&] { return s.after(20, [&] { ran = true; }); }, victim, keep);
        s.advanceTo(1000);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(victim.pending());
    }
}

TEST(SchedulerCancel, StepCancellingItselfAndAReplacementScheduledInIt) {
    // A step that drops its own handle and schedules a replacement in the same handle: the
    // replacement runs once, at its own time, and the step does not run twice.
    Scheduler s;
    int runs = 0;
    TimerHandle h;
    h = s.after(10, [&] {
        ++runs;
        // This cancels the step while its closure is executing, and the next line still uses the
        // captures, so the closure has to survive until it returns.
        h.cancel();
        if (runs < 3) h = s.after(10, [&] { ++runs; });
    });
    // The replacement is scheduled at 10 and due at 20, so it is still waiting at 15 and has run
    // by 25.
    s.advanceTo(15);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(h.pending());
    s.advanceTo(25);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(h.pending());
}

TEST(SchedulerCancel, FrameTickCancelledByAnEarlierTickDoesNotRunThatFrame) {
    Scheduler s;
    int second = 0;
    TimerHandle b;
    // Ticks run in the order they were added, so this one cancels `b` before its turn in the same
    // frame.
    auto a = s.everyFrame([&](double) { b.cancel(); });
    b = s.everyFrame([&](double) { ++second; });
    s.advanceTo(16);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(s.hasFrameTicks());
    a.cancel();
    EXPECT_FALSE(s.hasFrameTicks());
}

TEST(SchedulerTicks, ElapsedTimeAndTickAddedMidAdvance) {
    // The clock starts at 100, so the step below is due at 110 and the first frame, at 116, has a
    // delta of 16.
    Scheduler s(100);
    std::vector<double> first, late, fromTick;
    TimerHandle lateTick, tickAddedByTick;
    auto tick = s.everyFrame([&](double dt) {
        first.push_back(dt);
        // The check keeps the tick from adding another one on each frame.
        if (!tickAddedByTick.pending()) tickAddedByTick = s.everyFrame([&](double d) { fromTick.push_back(d); });
    });
    auto starter = s.after(10, [&] { lateTick = s.everyFrame([&](double dt) { late.push_back(dt); }); });

    s.advanceTo(116);
    s.advanceTo(132);
    // Advancing to the current time is still a frame: ticks run with a delta of 0.
    s.advanceTo(132);
    EXPECT_EQ(first, (std::vector<double>{16, 16, 0}));
    // Added by the step at 110: its first call covers only the time since then.
    EXPECT_EQ(late, (std::vector<double>{6, 16, 0}));
    // Added during the tick phase at 116: starts at the next frame.
    EXPECT_EQ(fromTick, (std::vector<double>{16, 0}));
}

TEST(SchedulerTime, GoingBackOrNotANumberIsIgnored) {
    Scheduler s;
    bool ran = false;
    auto h = s.after(10, [&] { ran = true; });
    s.advanceTo(5);
    s.advanceTo(1);
    EXPECT_EQ(s.now(), 5);
    s.advanceTo(std::nan(""));
    EXPECT_EQ(s.now(), 5);
    EXPECT_FALSE(ran);
    auto negative = s.after(-50, [] {});
    // A negative delay counts as zero, giving 5, the present time, instead of -45; the step due at
    // 10 is still waiting behind it.
    EXPECT_EQ(s.nextDue(), 5);
}

TEST(SchedulerTime, AdvanceFromInsideAStepIsIgnored) {
    Scheduler s;
    std::vector<double> seen;
    auto nested = s.after(10, [&] {
        // If this nested call took effect, the step would record 100 instead of 10, and `later`
        // could run in the middle of it.
        s.advanceTo(100);
        seen.push_back(s.now());
    });
    auto later = s.after(20, [&] { seen.push_back(s.now()); });
    // The same rule holds in the tick phase, or the clock would end at 500.
    auto tick = s.everyFrame([&](double) { s.advanceTo(500); });
    s.advanceTo(50);
    EXPECT_EQ(seen, (std::vector<double>{10, 20}));
    EXPECT_EQ(s.now(), 50);
}

TEST(SchedulerLifetime, HandlesOutliveTheScheduler) {
    TimerHandle oneShot, tick, moved;
    {
        Scheduler s;
        oneShot = s.after(10, [] {});
        tick = s.everyFrame([](double) {});
        moved = std::move(oneShot);
        EXPECT_FALSE(oneShot.pending());
        EXPECT_TRUE(moved.pending());
    }
    // The scheduler is gone, so the handles must answer without reaching into it, and the cancel
    // and reassignment below must do nothing harmful.
    EXPECT_FALSE(moved.pending());
    EXPECT_FALSE(tick.pending());
    moved.cancel();
    tick = TimerHandle();
}

TEST(SchedulerLifetime, DestroyedFromInsideAStep) {
    auto s = std::make_unique<Scheduler>();
    bool laterRan = false, tickRan = false;
    // The scheduler dies while its own `advanceTo` is still on the call stack. After the step
    // returns, that call must not touch its members or go on to the step at 20 or the tick.
    auto killer = s->after(10, [&] { s.reset(); });
    auto later = s->after(20, [&] { laterRan = true; });
    auto tick = s->everyFrame([&](double) { tickRan = true; });
    s->advanceTo(30);
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(laterRan);
    EXPECT_FALSE(tickRan);
    EXPECT_FALSE(later.pending());
}

TEST(SchedulerLifetime, StepOwningHandlesIsDestroyedSafely) {
    // A step's captures own handles of other steps; cancelling the step destroys them, which
    // cancels those steps in turn.
    Scheduler s;
    bool otherRan = false;
    // The shared pointer keeps the closure below copyable, as a `std::function` requires. Moving
    // it in makes the closure the sole owner, so the step at 20 is cancelled only if cancelling
    // `owner` really destroys the closure.
    auto other = std::make_shared<TimerHandle>(s.after(20, [&] { otherRan = true; }));
    auto owner = s.after(10, [held = std::move(other)] {});
    owner.cancel();
    s.advanceTo(100);
    EXPECT_FALSE(otherRan);
    EXPECT_FALSE(s.nextDue());
}

}  // namespace
}  // namespace pintalo
