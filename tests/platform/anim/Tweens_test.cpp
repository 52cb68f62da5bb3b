/*
 * Runs tweens against a scheduler that moves only when a test steps it, so the value due at a
 * given millisecond can be worked out by hand. Each test starts tweens on display objects, moves
 * the scheduler to chosen times and compares properties, handle state and the strings that
 * completion callbacks push into a shared event list. That list shows both whether a callback ran
 * and in what order. Several tests also ask the scheduler whether frame ticks are still wanted,
 * since an idle engine must not leave one behind.
 */
#include "platform/anim/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/display/Container.h"

namespace pintalo {
namespace {

class TweensTest : public testing::Test {
protected:
    // Frames of 10 ms up to `untilMs`.
    void runTo(double untilMs) {
        while (scheduler.now() + 10 <= untilMs) scheduler.advanceTo(scheduler.now() + 10);
        // The last call may repeat the current time: runTo(50) from 0 steps 10, 20 and so on to 50
        // and then adds a frame of no length at 50, while runTo(75) ends with a frame of 5 ms.
        scheduler.advanceTo(untilMs);
    }

    // Members are destroyed in reverse order: the events first, then the display tree, then the
    // tweens, and last the scheduler the tweens were built on.
    Scheduler scheduler;
    Tweens tweens{scheduler};
    Container root;
    DisplayObject& a = root.add<Container>();
    DisplayObject& b = root.add<Container>();
    std::vector<std::string> events;
};

TEST_F(TweensTest, ToReachesEndValuesThenCompletesInFinishingOrder) {
    a.setPosition(0, 0);
    tweens.to(a, 100, {.x = 100, .y = 50, .scaleX = 2, .scaleY = 3, .alpha = 0.5, .rotation = 90}, Ease::Linear,
              [&] {
                  // The final values are set before the callback runs.
                  EXPECT_EQ(a.x(), 100);
                  EXPECT_EQ(a.rotation(), 90);
                  events.push_back("a");
              });
    tweens.to(b, 50, {.x = 10}, Ease::QuadOut, [&] { events.push_back("b"); });
    auto sameTimeAsB = tweens.to(b, 50, {.y = 10}, Ease::QuadOut, [&] { events.push_back("b2"); });

    runTo(50);
    EXPECT_DOUBLE_EQ(a.x(), 50);  // linear, half way
    // The scale was not set, so it starts at 1, and half the way to 3 is 2.
    EXPECT_DOUBLE_EQ(a.scaleY(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "b2"}));
    EXPECT_FALSE(sameTimeAsB.active());

    runTo(100);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "b2", "a"}));
    EXPECT_EQ(a.x(), 100);
    EXPECT_EQ(a.y(), 50);
    EXPECT_EQ(a.scaleX(), 2);
    EXPECT_EQ(a.scaleY(), 3);
    EXPECT_EQ(a.alpha(), 0.5);
    EXPECT_EQ(b.x(), 10);
    EXPECT_FALSE(tweens.active());
    // Running on well past the end shows that no callback comes a second time.
    runTo(500);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TweensTest, EaseShapesTheWay) {
    a.setX(0);
    tweens.to(a, 100, {.x = 100}, Ease::QuadOut);
    runTo(50);
    // QuadOut at half time gives 1 - (1 - 0.5)^2 = 0.75, so 75 of 100.
    EXPECT_DOUBLE_EQ(a.x(), 75);
}

TEST_F(TweensTest, FromJumpsToStartAndReturns) {
    a.setPosition(40, 60);
    a.setScale(1.5);
    tweens.from(a, 100, {.y = -200, .scaleX = 0, .scaleY = 0}, Ease::BounceOut, [&] { events.push_back("done"); });
    EXPECT_EQ(a.y(), -200);
    EXPECT_EQ(a.scaleX(), 0);
    EXPECT_EQ(a.x(), 40);  // not named, untouched
    runTo(50);
    // The way back spans 260: from -200 to the 60 that y held before the call.
    EXPECT_NEAR(a.y(), -200 + 260 * ease(Ease::BounceOut, 0.5), 1e-9);
    runTo(100);
    EXPECT_EQ(a.y(), 60);
    EXPECT_EQ(a.scaleX(), 1.5);
    EXPECT_EQ(a.scaleY(), 1.5);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweensTest, DestroyedTargetStopsSilently) {
    tweens.to(a, 100, {.x = 100}, Ease::Linear, [&] { events.push_back("a"); });
    auto hb = tweens.to(b, 100, {.x = 100}, Ease::Linear, [&] { events.push_back("b"); });
    runTo(30);
    root.removeChild(b);  // destroys b
    // The reference b dangles from here on, so the rest of the test asks only the handle, the
    // engine and the scheduler.
    EXPECT_FALSE(hb.active());
    runTo(200);
    EXPECT_EQ(events, std::vector<std::string>{"a"});
    EXPECT_FALSE(tweens.active());
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

TEST_F(TweensTest, RemoveTweensOfStopsWithoutCompleting) {
    a.setX(0);
    tweens.to(a, 100, {.x = 100}, Ease::Linear, [&] { events.push_back("a1"); });
    tweens.to(a, 100, {.y = 100}, Ease::Linear, [&] { events.push_back("a2"); });
    tweens.to(b, 100, {.x = 100}, Ease::Linear, [&] { events.push_back("b"); });
    runTo(40);
    tweens.removeTweensOf(a);
    EXPECT_DOUBLE_EQ(a.x(), 40);
    runTo(200);
    EXPECT_DOUBLE_EQ(a.x(), 40);
    EXPECT_DOUBLE_EQ(a.y(), 40);
    EXPECT_EQ(b.x(), 100);
    EXPECT_EQ(events, std::vector<std::string>{"b"});
}

TEST_F(TweensTest, LaterTweenWinsTheProperty) {
    a.setPosition(0, 0);
    auto first = tweens.to(a, 100, {.x = 100, .y = 100}, Ease::Linear, [&] { events.push_back("first"); });
    runTo(20);
    // Takes over x from the current value; the first tween keeps y.
    tweens.to(a, 40, {.x = -50}, Ease::Linear, [&] { events.push_back("second"); });
    // The second tween takes x from 20 at 20 ms to -50 at 60 ms, while y, still with the first
    // tween, is then at 60 of 100.
    runTo(60);
    EXPECT_EQ(a.x(), -50);
    EXPECT_DOUBLE_EQ(a.y(), 60);
    runTo(100);
    EXPECT_EQ(a.x(), -50);  // the first tween does not take x back after the second ends
    EXPECT_EQ(a.y(), 100);

    // A tween stripped of every property still completes at its own time.
    auto stripped = tweens.to(b, 50, {.x = 30}, Ease::Linear, [&] { events.push_back("stripped"); });
    tweens.to(b, 100, {.x = 20}, Ease::Linear);
    // Both tweens of b start at 100 ms. The stripped one is due at 150, when the newer one has
    // gone half the way from 0 to 20.
    runTo(150);
    EXPECT_FALSE(stripped.active());
    EXPECT_DOUBLE_EQ(b.x(), 10);  // half way along the newer tween; the stripped one wrote nothing
    EXPECT_EQ(events, (std::vector<std::string>{"second", "first", "stripped"}));
}

TEST_F(TweensTest, ZeroDurationFinishesOnTheNextTick) {
    a.setAlpha(1);
    tweens.to(a, 0, {.alpha = 0}, Ease::QuadOut, [&] { events.push_back("done"); });
    // The call itself writes nothing and calls nothing back, even with no time to wait.
    EXPECT_EQ(a.alpha(), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(scheduler.hasFrameTicks());
    scheduler.advanceTo(scheduler.now());  // a frame with no time passing
    EXPECT_EQ(a.alpha(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweensTest, FrameTickOnlyWhileSomethingRuns) {
    EXPECT_FALSE(scheduler.hasFrameTicks());
    auto h = tweens.to(a, 100, {.x = 5});
    auto copy = h;
    EXPECT_TRUE(scheduler.hasFrameTicks());
    EXPECT_TRUE(tweens.active());
    // A copied handle stands for the same tween, so cancelling through the copy ends h as well.
    copy.cancel();
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(tweens.active());
    EXPECT_FALSE(scheduler.hasFrameTicks());

    tweens.to(a, 30, {.x = 5});
    runTo(scheduler.now() + 30);
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

TEST_F(TweensTest, CallbacksMayChainAndRemove) {
    a.setX(0);
    // Chained: the second leg starts from where the first ended, at the time it ended.
    tweens.to(a, 50, {.x = 50}, Ease::Linear, [&] {
        events.push_back("leg1");
        tweens.to(a, 50, {.x = 0}, Ease::Linear, [&] { events.push_back("leg2"); });
    });
    // Completing at the same frame as leg1 and removing b's tween before it is stepped.
    tweens.to(b, 50, {.y = 10}, Ease::Linear, [&] { tweens.removeTweensOf(b); });
    tweens.to(b, 80, {.x = 10}, Ease::Linear, [&] { events.push_back("bx"); });
    // The first leg ends at 50 ms with x at 50, so at 75 ms the second is half way back to 0. The
    // x tween of b was due at 80 and must be gone by then.
    runTo(75);
    EXPECT_DOUBLE_EQ(a.x(), 25);
    runTo(100);
    EXPECT_EQ(a.x(), 0);
    runTo(200);
    EXPECT_EQ(events, (std::vector<std::string>{"leg1", "leg2"}));
}

TEST_F(TweensTest, OwnerDestroyedFromACallback) {
    auto own = std::make_unique<Tweens>(scheduler);
    // Destroys the engine while it is stepping and running this very callback, so the stepping
    // must not touch its own state afterwards.
    own->to(a, 20, {.x = 1}, Ease::Linear, [&] { own.reset(); });
    auto later = own->to(b, 20, {.x = 1}, Ease::Linear, [&] { events.push_back("b"); });
    runTo(100);
    // A null own proves that the callback ran. The tween of b was due on the same frame, so its
    // missing event shows that stepping ended there.
    EXPECT_EQ(own, nullptr);
    EXPECT_FALSE(later.active());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(scheduler.hasFrameTicks());
}

TEST_F(TweensTest, HandlesOutliveTheirTweens) {
    TweenHandle h;
    {
        Tweens local(scheduler);
        h = local.to(a, 100, {.x = 1});
        EXPECT_TRUE(h.active());
    }
    EXPECT_FALSE(h.active());
    h.cancel();
    EXPECT_FALSE(scheduler.hasFrameTicks());
    TweenHandle empty;
    EXPECT_FALSE(empty.active());
    empty.cancel();
}

}  // namespace
}  // namespace pintalo
