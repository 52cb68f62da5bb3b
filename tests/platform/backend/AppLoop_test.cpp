#include "platform/backend/AppLoop.h"

#include <gtest/gtest.h>

#include "app/TestSupport.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"

namespace pintalo {
namespace {

using testing::TempDir;

TEST(AppLoop, OneTurnRunsTimersTicksInputTimelinesQueueThenDrawing) {
    TempDir dir;
    Platform p(testing::headlessOptions(dir), nullptr);
    std::vector<std::string> order;
    int draws = 0;
    AppLoop loop(p, [&] {
        order.push_back("draw");
        ++draws;
        p.stage().renderDone();
    });
    auto sym = std::make_shared<SymbolDef>();
    sym->numViews = 5;
    sym->frameRate = 60;
    Clip& clip = p.stage().add<Clip>(sym);
    clip.play();
    // The clip's view change is seen through its listener-free state: record it from a tick
    // of the queue step instead.
    auto timer = p.scheduler().after(5, [&] {
        order.push_back("timer");
        // A completion posted by a timer runs in the same turn, after the timeline.
        p.queue().post([&] { order.push_back("queue view " + std::to_string(clip.currentView())); });
    });
    auto tick = p.scheduler().everyFrame([&](double) { order.push_back("tick view " + std::to_string(clip.currentView())); });
    loop.turn(AppLoop::kFrameMs, [&] { order.push_back("input"); });
    std::vector<std::string> expected = {"timer", "tick view 1", "input", "queue view 2", "draw"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(draws, 1);
}

TEST(AppLoop, IdleLoopWantsNoFrameAndWaitsForTheNextTimer) {
    TempDir dir;
    Platform p(testing::headlessOptions(dir), nullptr);
    int draws = 0;
    AppLoop loop(p, [&] {
        ++draws;
        p.stage().renderDone();
    });
    loop.turn(AppLoop::kFrameMs);  // the first frame draws the new stage
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(loop.wantsFrame());
    EXPECT_FALSE(loop.nextDue(20));  // nothing at all: wait for events

    auto timer = p.scheduler().after(500, [] {});
    ASSERT_TRUE(loop.nextDue(20));
    EXPECT_DOUBLE_EQ(*loop.nextDue(20), AppLoop::kFrameMs + 500);
    for (int k = 2; k < 20; ++k) loop.turn(k * AppLoop::kFrameMs);
    EXPECT_EQ(draws, 1) << "an unchanged stage is not drawn again";

    {
        auto tick = p.scheduler().everyFrame([](double) {});
        EXPECT_TRUE(loop.wantsFrame());
        EXPECT_NEAR(*loop.nextDue(400), AppLoop::nextFrameAfter(400), 1e-9);
    }
    EXPECT_FALSE(loop.wantsFrame());

    // A playing 12 fps clip wakes the loop at the frame of its next step, not every frame.
    auto sym = std::make_shared<SymbolDef>();
    sym->numViews = 50;
    sym->frameRate = 12;
    p.stage().add<Clip>(sym).play();
    loop.turn(20 * AppLoop::kFrameMs);  // draws the added clip
    EXPECT_EQ(draws, 2);
    double now = 20 * AppLoop::kFrameMs;  // 333.3 ms: the next 12 fps step is at 416.7
    ASSERT_TRUE(loop.nextDue(now));
    EXPECT_NEAR(*loop.nextDue(now), 25 * AppLoop::kFrameMs, 1e-6);
}

TEST(AppLoop, FrameBoundaries) {
    EXPECT_NEAR(AppLoop::nextFrameAfter(0), 1000.0 / 60, 1e-9);
    EXPECT_NEAR(AppLoop::nextFrameAfter(1000.0 / 60), 2000.0 / 60, 1e-9);
    EXPECT_NEAR(AppLoop::nextFrameAfter(1000), 61000.0 / 60, 1e-9);
}

}  // namespace
}  // namespace pintalo
