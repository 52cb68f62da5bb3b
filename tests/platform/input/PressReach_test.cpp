/*
 * Sends simulated pointers through an InputDispatcher and reads from a log of strings which object
 * or callback answered, and in what order. PressReach turns a press on the background into a press
 * on a target close by, for as long as the PressReach object lives. PinchGuard collects undo steps
 * and held effects while one finger is down, and a second finger decides their fate. Its time
 * comes from a Scheduler that the test moves by hand, so no test really waits.
 */
#include "platform/input/PressReach.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/anim/Tweens.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PinchGuard.h"

namespace pintalo {
namespace {

// A 1000-wide stage (reach 55 px) with a background and, in front of it, two round targets
// of radius 20 and a square "other" object that answers presses of its own. The board is
// zoomed 2x, so a target's drawn edge is 40 px from its centre on screen.
class ReachTest : public ::testing::Test {
protected:
    // The board doubles its coordinates: a's centre is at 200,200 on the stage, b's at 400,200,
    // and other covers 200 to 240 across and 400 to 440 down. The background is added first
    // because later children lie in front of earlier ones.
    ReachTest() : stage(1000, 1000), input(stage) {
        board = &stage.add<Container>();
        board->setScale(2);
        bg = &box(*board, "bg", {0, 0, 500, 500});
        a = &dot(*board, "a", {100, 100});
        b = &dot(*board, "b", {200, 100});
        other = &box(*board, "other", {100, 200, 20, 20});
        for (Container* o : {bg, a, b, other}) {
            // The pointer o is captured by value, since the loop variable changes with each round
            // while the listener stays.
            o->addEventListener(PointerEvents::Press, [this, o](Event&) { log.push_back("press " + o->name()); });
            o->addEventListener(PointerEvents::Tap, [this, o](Event&) { log.push_back("tap " + o->name()); });
        }
    }
    // The drawing goes into a child Shape while the listeners sit on the container, so a press
    // that hits the shape has to travel up to its parent to be logged. The container itself stays
    // at 0,0 and the rectangle carries the position.
    Container& box(Container& parent, const std::string& name, Rect r) {
        auto& c = parent.add<Container>();
        c.setName(name);
        auto& s = c.add<Shape>();
        s.graphics().beginFill(Color::fromRgb(0x336699));
        s.graphics().drawRect(r.x, r.y, r.width, r.height);
        s.graphics().endFill();
        return c;
    }
    // Unlike box, this places the container at the centre and draws the circle round its own
    // origin.
    Container& dot(Container& parent, const std::string& name, Point centre) {
        auto& c = parent.add<Container>();
        c.setName(name);
        c.setPosition(centre.x, centre.y);
        auto& s = c.add<Shape>();
        s.graphics().beginFill(Color::fromRgb(0xFFFFFF));
        s.graphics().drawCircle(0, 0, 20);
        s.graphics().endFill();
        return c;
    }
    // The first function names what counts as background, here bg and the bare stage; a press on
    // something else is left alone. The second supplies the targets and holds its own copy of the
    // list, because the parameter is gone once this returns.
    PressReach reachOf(std::vector<DisplayObject*> targets) {
        return PressReach(
            input, [this](const DisplayObject& o) { return &o == bg || &o == &stage; },
            [targets] { return targets; });
    }
    // Stage point `k` x reach from the left of target a's drawn edge (its centre is at 200,200 on screen).
    Point leftOfA(double k) { return {200 - 40 - k * 55, 200}; }

    // The dispatcher is constructed from the stage, so the stage is declared before it and
    // outlives it.
    Stage stage;
    InputDispatcher input;
    Container* board;
    Container* bg;
    Container* a;
    Container* b;
    Container* other;
    std::vector<std::string> log;
};

TEST_F(ReachTest, BackgroundPressesWithinReachGoToTheNearestTarget) {
    PressReach reach = reachOf({a, b});
    EXPECT_DOUBLE_EQ(reach.reach(), 55);
    // leftOfA(0.8) is x = 160 - 44 = 116, 44 px from the edge and within 55; leftOfA(1.2) is x =
    // 94, 66 px away. Between the dots the edges lie at 240 and 360, so a point 16.5 px from one
    // is 103.5 px from the other.
    struct Case {
        const char* what;
        Point at;
        const char* expect;
    } cases[] = {
        {"0.8 x reach from a's edge", leftOfA(0.8), "press a"},
        {"1.2 x reach from a's edge: the background's own press", leftOfA(1.2), "press bg"},
        {"between the two, nearer to a", {200 + 40 + 0.3 * 55, 200}, "press a"},
        {"between the two, nearer to b", {400 - 40 - 0.3 * 55, 200}, "press b"},
        {"on another object in reach: it keeps its press", {205, 405}, "press other"},
        {"on the target itself", {200, 200}, "press a"},
    };
    for (const Case& c : cases) {
        log.clear();
        input.pointerDown(0, c.at);
        // The release is far from the targets, over the background. A press on the background may
        // therefore add a tap after it, which is why only the first log entry is compared.
        input.pointerUp(0, {900, 900});
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.front(), c.expect) << c.what;
    }
}

TEST_F(ReachTest, ATapThatCameByReachCountsAReleaseWithinReachAndMovesAreNotRedirected) {
    PressReach reach = reachOf({a});
    std::vector<std::string> moves;
    // The event goes to a because a took the press, yet its stagePoint is still the finger's real
    // place. The hit may be the circle's Shape or the container, so both count as "over a".
    a->addEventListener(PointerEvents::Move, [&](Event& e) {
        moves.push_back(stage.objectUnderPoint(e.stagePoint) == a->getChildAt(0) ||
                                stage.objectUnderPoint(e.stagePoint) == a
                            ? "over a"
                            : "beside a");
    });
    input.pointerDown(0, leftOfA(0.5));
    input.pointerMove(0, leftOfA(0.4));
    input.pointerUp(0, leftOfA(0.4));
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "tap a"}));
    EXPECT_EQ(moves, std::vector<std::string>{"beside a"}) << "the move is reported where it is";
    log.clear();
    input.pointerDown(0, leftOfA(0.5));
    // The release is 1.5 x 55 = 82.5 px from the edge, beyond the reach that let the press in.
    input.pointerUp(0, leftOfA(1.5));
    EXPECT_EQ(log, std::vector<std::string>{"press a"}) << "released out of reach: no tap";
}

TEST_F(ReachTest, NothingIsRedirectedOnceTheReachIsGoneOrItsTargetIsHidden) {
    {
        // The inner block ends the reach's life before the second press. The target is made
        // visible again first, so that the second press falls to the background only because the
        // reach is gone.
        PressReach reach = reachOf({a});
        a->setVisible(false);
        input.pointerDown(0, leftOfA(0.5));
        input.pointerUp(0, leftOfA(0.5));
        a->setVisible(true);
    }
    input.pointerDown(0, leftOfA(0.5));
    input.pointerUp(0, leftOfA(0.5));
    EXPECT_EQ(log, (std::vector<std::string>{"press bg", "tap bg", "press bg", "tap bg"}));
}

TEST(EdgeDistance, MeasuresFromTheDrawnShapeOnScreen) {
    Stage stage(400, 400);
    auto& c = stage.add<Container>();
    c.setPosition(200, 200);
    c.setScale(3);
    auto& s = c.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0));
    s.graphics().drawCircle(0, 0, 10);
    s.graphics().endFill();
    // A point inside the shape has distance zero, not a negative one.
    EXPECT_EQ(PressReach::edgeDistance(c, {200, 200}, 50), 0.0);
    // On the diagonal, where a bounding box would be much nearer than the circle's edge.
    const auto d = PressReach::edgeDistance(c, {200 + 40 / 1.41421356, 200 + 40 / 1.41421356}, 50);
    // The point is 40 px from the centre along the diagonal and the circle's radius on screen is 3
    // x 10 = 30, which leaves 10. Its offset of about 28.3 on each axis would lie inside the 30 px
    // bounding box and give 0.
    ASSERT_TRUE(d);
    // The distance is approximate; the allowance comes to about 2.06 px.
    EXPECT_NEAR(*d, 10, 50.0 / 32 + 0.5);
    EXPECT_FALSE(PressReach::edgeDistance(c, {300, 200}, 50)) << "70 px from the edge";
}

// ---------------------------------------------------------------- pinch guard

class GuardTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, which must remain scheduler, tweens,
    // scope, guard, as each later one takes earlier ones in its constructor.
    GuardTest() : stage(500, 500), input(stage), tweens(scheduler), scope(scheduler, tweens), guard(input, scope) {}
    // Moves the clock on from its current time; holds that come due run inside this call.
    void pass(double ms) { scheduler.advanceTo(scheduler.now() + ms); }

    Stage stage;
    InputDispatcher input;
    Scheduler scheduler;
    Tweens tweens;
    Scope scope;
    PinchGuard guard;
    std::vector<std::string> log;
};

TEST_F(GuardTest, ASecondFingerTakesBackWhatTheFirstDidAndDropsWhatWasHeld) {
    // One guard serves both modes, so each round has to lift both fingers for the next to start
    // clean.
    for (TouchMode mode : {TouchMode::TouchPoint, TouchMode::Gesture}) {
        log.clear();
        input.setTouchMode(mode);
        input.pointerDown(1, {10, 10});
        guard.undoable([&] { log.push_back("undo fill"); });
        guard.undoable([&] { log.push_back("undo mark"); });
        guard.hold([&] { log.push_back("complete"); });
        pass(100);
        input.pointerDown(2, {100, 10});
        EXPECT_TRUE(guard.pinching());
        // The pinch has already begun, so what is handed over now is neither run nor kept for
        // later.
        guard.undoable([&] { log.push_back("never"); });
        guard.hold([&] { log.push_back("never held"); });
        input.pointerUp(2, {120, 10});
        input.pointerUp(1, {0, 10});
        // Waits well past the hold time, so a held effect that was merely delayed by the pinch
        // would show up in the log.
        pass(500);
        EXPECT_EQ(log, (std::vector<std::string>{"undo mark", "undo fill"})) << "newest first, nothing held runs";
        EXPECT_FALSE(guard.pinching());
    }
}

TEST_F(GuardTest, HeldEffectsRunAtTheReleaseOrAfterTheHoldAndAreThenKept) {
    input.pointerDown(1, {10, 10});
    guard.hold([&] { log.push_back("complete"); });
    EXPECT_TRUE(log.empty());
    input.pointerUp(1, {10, 10});
    EXPECT_EQ(log, std::vector<std::string>{"complete"}) << "at the release";

    log.clear();
    input.pointerDown(1, {10, 10});
    guard.undoable([&] { log.push_back("undo fill"); });
    guard.hold([&] { log.push_back("complete"); });
    // The hold is 150 ms: nothing has run at 130, and after 40 more, at 170, it has.
    pass(PinchGuard::kHoldMs - 20);
    EXPECT_TRUE(log.empty());
    pass(40);
    EXPECT_EQ(log, std::vector<std::string>{"complete"}) << "150 ms with one finger";
    // The effect's completion also ends the chance to undo: "undo fill" was registered before it,
    // yet the second finger does not run it.
    input.pointerDown(2, {100, 10});
    EXPECT_EQ(log, std::vector<std::string>{"complete"}) << "what was completed stays";

    log.clear();
    input.pointerUp(2, {100, 10});
    input.pointerUp(1, {100, 10});
    // With no finger down there is no release to wait for, so the effect runs before hold returns.
    guard.hold([&] { log.push_back("no finger: at once"); });
    EXPECT_EQ(log, std::vector<std::string>{"no finger: at once"});
}

TEST_F(GuardTest, APinchTakesTheRestOfTheFirstFingersGestureFromTheContent) {
    auto& area = stage.add<Container>();
    auto& s = area.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0));
    s.graphics().drawRect(0, 0, 500, 500);
    s.graphics().endFill();
    // The area covers the whole stage, so a press by the second finger would be logged too if it
    // were let through.
    for (const char* type : {PointerEvents::Press, PointerEvents::Move, PointerEvents::Cancel, PointerEvents::Tap})
        area.addEventListener(type, [&, type](Event& e) { log.push_back(std::string(type) + " " + std::to_string(e.pointerId)); });
    input.pointerDown(1, {10, 10});
    input.pointerDown(2, {100, 10});
    input.pointerMove(1, {5, 10});
    input.pointerMove(2, {120, 10});
    input.pointerUp(2, {120, 10});
    input.pointerUp(1, {5, 10});
    // The second finger's landing cancels the first one's gesture, and that cancel is the last
    // thing the content hears: no moves and no tap follow, though both fingers go on to move and
    // lift.
    EXPECT_EQ(log, (std::vector<std::string>{"pointerDown 1", "pointerCancel 1"}));
}

}  // namespace
}  // namespace pintalo
