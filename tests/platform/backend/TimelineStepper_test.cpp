#include "platform/backend/TimelineStepper.h"

#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"

namespace pintalo {
namespace {

std::shared_ptr<const SymbolDef> timeline(double rate, int views, bool loop = true) {
    auto s = std::make_shared<SymbolDef>();
    s->numViews = views;
    s->frameRate = rate;
    s->loop = loop;
    return s;
}

Clip& playingClip(Container& parent, double rate, int views = 100, bool loop = true) {
    auto& c = parent.add<Clip>(timeline(rate, views, loop));
    c.play();
    return c;
}

TEST(TimelineStepper, EachRateStepsOnItsOwnBoundaries) {
    Stage stage(100, 100);
    Clip& slow = playingClip(stage, 12);
    Clip& fast = playingClip(stage, 24);
    Clip& stopped = stage.add<Clip>(timeline(24, 100));
    TimelineStepper stepper;
    // Frame by frame over one second: 12 and 24 steps, none for the stopped clip.
    for (int k = 1; k <= 60; ++k) stepper.advanceTo(stage, k * 1000.0 / 60.0);
    EXPECT_EQ(slow.currentView(), 1 + 12);
    EXPECT_EQ(fast.currentView(), 1 + 24);
    EXPECT_EQ(stopped.currentView(), 1);
    // Next step of the 24 fps clip is at 1041.67 ms.
    ASSERT_TRUE(stepper.nextDue(stage));
    EXPECT_NEAR(*stepper.nextDue(stage), 1000.0 + 1000.0 / 24, 1e-6);
    slow.stop();
    fast.stop();
    EXPECT_FALSE(stepper.nextDue(stage));
}

TEST(TimelineStepper, ClipsOffStageDoNotPlayAndStallsCatchUpOnlyALittle) {
    Stage stage(100, 100);
    Clip loose(timeline(24, 100));
    loose.play();
    Clip& onStage = playingClip(stage, 24);
    TimelineStepper stepper;
    stepper.advanceTo(stage, 10'000);  // a ten second stall
    EXPECT_EQ(loose.currentView(), 1);
    EXPECT_EQ(onStage.currentView(), 1 + TimelineStepper::kMaxCatchUp);
}

TEST(TimelineStepper, ListenersChangingTheTreeDuringAStepAreSafe) {
    Stage stage(100, 100);
    // The first clip's last view removes the second clip and stops the third; both come
    // later in drawing order within the same step and must be skipped, not touched.
    Clip& first = playingClip(stage, 30, 2, false);
    Clip& second = playingClip(stage, 30);
    Clip& third = playingClip(stage, 30);
    WeakHandle<Clip> secondHandle = second.weakAs<Clip>();
    first.addEventListener(Clip::LastViewEvent, [&](Event&) {
        stage.removeChild(second);  // destroyed here
        third.stop();
        // A clip added during the step starts at the next step.
        playingClip(stage, 30).setName("late");
    });
    TimelineStepper stepper;
    int advances = stepper.advanceTo(stage, 1000.0 / 30);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(third.currentView(), 1);
    EXPECT_EQ(advances, 1);
    auto* late = stage.childAs<Clip>("late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->currentView(), 1);
    stepper.advanceTo(stage, 2000.0 / 30);
    EXPECT_EQ(late->currentView(), 2);
}

}  // namespace
}  // namespace pintalo
