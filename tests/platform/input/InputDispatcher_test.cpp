/*
 * Drives InputDispatcher with hand-made pointer steps on a small tree of nested boxes and compares
 * the events that listeners receive with an expected list. The fixture builds the tree and its
 * recording listeners write into one shared log, so the order of entries shows the order of
 * dispatch. A press picks the target, later steps of that pointer go to the same target, and a
 * release may add a tap. Other tests step in between: observers that take the gesture, listeners
 * that change the tree, touch modes, pinches and drags.
 */
#include "platform/input/InputDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

// A container holding a filled rectangle, so that a touch on the drawing targets it.
Container& addBox(Container& parent, const std::string& name, Rect r) {
    // The parent keeps the new box, so the returned reference is good only until the box is
    // removed from the tree. The position is relative to the parent, which is how leaf at (20,20)
    // in mid, itself at (10,10), comes to start at (30,30) on the stage.
    auto& box = parent.add<Container>();
    box.setName(name);
    box.setPosition(r.x, r.y);
    auto& s = box.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0x3366CC));
    s.graphics().drawRect(0, 0, r.width, r.height);
    s.graphics().endFill();
    return box;
}

// Stage 300x300 with, in stage pixels:
//   outer (0,0 200x200) > mid (at 10,10; 100x100) > leaf (at 20,20 in mid; 30x30, so 30..60 on stage)
//   other (220,0 60x60), a sibling of outer
class InputTest : public ::testing::Test {
protected:
    InputTest() : stage(300, 300), input(stage) {
        outer = &addBox(stage, "outer", {0, 0, 200, 200});
        mid = &addBox(*outer, "mid", {10, 10, 100, 100});
        leaf = &addBox(*mid, "leaf", {20, 20, 30, 30});
        other = &addBox(stage, "other", {220, 0, 60, 60});
    }

    // Records "type@listener-owner" for every listener added through listen().
    void listen(DisplayObject& o, const std::string& type) {
        // An entry such as "pointerDown@mid<leaf" means that mid's listener ran for an event whose
        // target is leaf. A target destroyed during the dispatch is null and is written as "<?".
        // The fixture names only the four boxes, so the expected lists rely on the stage being
        // called "stage" by itself.
        o.addEventListener(type, [this, &o](Event& e) {
            log.push_back(e.type + "@" + o.name() + (e.target ? "<" + e.target->name() : std::string("<?")));
        });
    }
    void listenAll(const std::string& type) {
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{&stage, outer, mid, leaf, other}) listen(*o, type);
    }
    void tapAt(Point p, int id = 0) {
        input.pointerDown(id, p);
        input.pointerUp(id, p);
    }

    // Has to be declared before input, whose constructor takes it: members are built in this order
    // and destroyed in reverse.
    Stage stage;
    InputDispatcher input;
    Container* outer;
    Container* mid;
    Container* leaf;
    Container* other;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, PressTargetsTopmostAndBubblesToStage) {
    listenAll(PointerEvents::Press);
    input.pointerDown(0, {40, 40});
    EXPECT_EQ(log, (Log{"pointerDown@leaf<leaf", "pointerDown@mid<leaf", "pointerDown@outer<leaf",
                        "pointerDown@stage<leaf"}));
    input.pointerUp(0, {40, 40});

    log.clear();
    input.pointerDown(1, {250, 250});  // nothing there: the stage is the target
    EXPECT_EQ(log, (Log{"pointerDown@stage<stage"}));
}

TEST_F(InputTest, StopPropagationEndsTheBubbleButNotTheCurrentObject) {
    listenAll(PointerEvents::Press);
    mid->addEventListener(PointerEvents::Press, [](Event& e) { e.stopPropagation(); });
    // mid now has three press listeners: recorder, stopper, recorder. Both recorders write, hence
    // the two mid entries below, while outer and the stage hear nothing.
    listen(*mid, PointerEvents::Press);  // added after the stopper: still hears it
    input.pointerDown(0, {40, 40});
    EXPECT_EQ(log, (Log{"pointerDown@leaf<leaf", "pointerDown@mid<leaf", "pointerDown@mid<leaf"}));
}

TEST_F(InputTest, PressedTargetKeepsMovesAndReleaseUntilTheRelease) {
    listenAll(PointerEvents::Move);
    listenAll(PointerEvents::Release);
    listenAll(PointerEvents::Tap);
    input.pointerDown(0, {40, 40});
    // The point lies inside other, which covers 220..280 by 0..60, yet the move still belongs to
    // leaf, because leaf took the press.
    input.pointerMove(0, {250, 30});  // over `other`
    input.pointerUp(0, {250, 30});
    EXPECT_EQ(log, (Log{"pointerMove@leaf<leaf", "pointerMove@mid<leaf", "pointerMove@outer<leaf",
                        "pointerMove@stage<leaf", "pointerUp@leaf<leaf", "pointerUp@mid<leaf",
                        "pointerUp@outer<leaf", "pointerUp@stage<leaf"}))
        << "the release lands on another object: no tap anywhere";

    log.clear();
    // With no button or finger down there is no pressed target to hold on to, so the object is
    // looked up afresh under the point.
    input.pointerMove(0, {250, 30});  // hovering mouse: goes to the object under it
    EXPECT_EQ(log, (Log{"pointerMove@other<other", "pointerMove@stage<other"}));
}

struct TapCase {
    const char* what;
    Point press, release;
    bool leafTakesChildren;  // leaf holds a second drawing child that takes input
    const char* tapTarget;   // "" for no tap
};

// A tap goes to the pressed object. Releasing on a child of that object still counts, as when mid
// is pressed at (80,80) and the release falls on leaf at (40,40), but releasing on its parent does
// not. The empty stage is stricter: a press there followed by a release on other gives no tap,
// although other is the stage's child.
TEST_F(InputTest, TapNeedsReleaseOnThePressedTarget) {
    const TapCase cases[] = {
        {"same object", {40, 40}, {45, 45}, false, "leaf"},
        {"moved off and back", {40, 40}, {31, 59}, false, "leaf"},
        {"released on the parent only", {40, 40}, {80, 80}, false, ""},
        {"released on another object", {40, 40}, {250, 30}, false, ""},
        {"empty stage to empty stage", {250, 250}, {260, 260}, false, "stage"},
        {"empty stage to an object", {250, 250}, {250, 30}, false, ""},
        {"press on parent, release on its child", {80, 80}, {40, 40}, false, "mid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string tapped;
        int taps = 0;
        // One listener on the stage is enough to catch a tap on any box, since taps bubble up to
        // it.
        ListenerId id = stage.addEventListener(PointerEvents::Tap, [&](Event& e) {
            ++taps;
            tapped = e.target ? e.target->name() : "?";
        });
        input.pointerDown(0, c.press);
        // Moves 100 pixels both ways before the release, so the cases also show that distance
        // travelled does not spoil a tap; only the place of release matters.
        input.pointerMove(0, {c.press.x + 100, c.press.y + 100});
        input.pointerUp(0, c.release);
        EXPECT_EQ(tapped, c.tapTarget);
        // The first character of an empty tapTarget is zero, so the expected count is then 0.
        EXPECT_EQ(taps, *c.tapTarget ? 1 : 0);
        // The listener refers to locals of this round and must be gone before they are.
        stage.removeEventListener(id);
    }
}

TEST_F(InputTest, TargetDestroyingItselfInItsPressListenerIsSafe) {
    // leaf is left out here because its recorder must come after the listener that destroys it.
    for (DisplayObject* o : std::initializer_list<DisplayObject*>{&stage, outer, mid}) listen(*o, PointerEvents::Press);
    listenAll(PointerEvents::Release);
    listenAll(PointerEvents::Tap);
    auto leafHandle = leaf->weak();
    // Leaf's first listener destroys leaf's parent, and with it leaf: leaf's later listener
    // and the destroyed mid are skipped, the survivors above still hear the press.
    leaf->addEventListener(PointerEvents::Press, [this](Event&) { outer->removeChild(*mid); });
    listen(*leaf, PointerEvents::Press);

    input.pointerDown(0, {40, 40});
    EXPECT_FALSE(leafHandle);
    // The path upwards goes on past the destroyed objects, but the event no longer has a target to
    // name.
    EXPECT_EQ(log, (Log{"pointerDown@outer<?", "pointerDown@stage<?"}));
    log.clear();
    input.pointerMove(0, {45, 45});
    // outer is now the topmost object at this point, but it was not pressed, so the release is not
    // handed to it.
    input.pointerUp(0, {45, 45});
    EXPECT_EQ(log, (Log{"pointerUp@stage<stage"})) << "the release goes to the stage, no tap";
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringDispatch) {
    int laterCalls = 0, addedCalls = 0;
    // Captured by reference, because the id is known only after the listener that uses it has been
    // added.
    ListenerId later = 0;
    leaf->addEventListener(PointerEvents::Tap, [&](Event&) {
        leaf->removeEventListener(later);  // removed before its turn: not called
        mid->addEventListener(PointerEvents::Tap, [&](Event&) { ++addedCalls; });
    });
    later = leaf->addEventListener(PointerEvents::Tap, [&](Event&) { ++laterCalls; });
    tapAt({40, 40});
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(addedCalls, 1) << "mid was not yet visited, so the listener added to it runs";
    // The first listener on leaf runs again and adds another one to mid before mid is reached. Two
    // added listeners then run, which takes the count from 1 to 3. Removing the same id a second
    // time has no effect.
    tapAt({40, 40});
    EXPECT_EQ(addedCalls, 3) << "one more from the second tap, plus the listener that tap added";
}

TEST_F(InputTest, ObserversSeeStepsFirstAndCanTakeTheGesture) {
    listenAll(PointerEvents::Move);
    listenAll(PointerEvents::Cancel);
    listenAll(PointerEvents::Tap);
    listenAll(PointerEvents::Release);
    std::vector<std::string> seen;
    // Records the phase and how long the log was when the observer ran. The point (40,150) is the
    // only one below y = 100, so the gesture is taken exactly there.
    auto obs = input.addPointerObserver([&](const PointerSample& s) {
        seen.push_back(std::to_string(static_cast<int>(s.phase)) + ":" + std::to_string(log.size()));
        if (s.phase == PointerSample::Phase::Move && s.stagePoint.y > 100) input.cancelGesture(s.pointerId);
    });
    input.pointerDown(0, {40, 40});
    input.pointerMove(0, {40, 50});
    input.pointerMove(0, {40, 150});  // the observer takes the gesture here
    input.pointerMove(0, {40, 45});
    input.pointerUp(0, {40, 45});
    // Read as phase:log size. The first move is seen at 0 entries and then adds 4; the second is
    // seen at 4 and turned into a cancel, which adds 4 more; the last move and the release are
    // still observed at 8 but add nothing. The cancel itself gives the observer no step of its
    // own.
    EXPECT_EQ(seen, (Log{"0:0", "1:0", "1:4", "1:8", "2:8"})) << "each step seen before any listener";
    EXPECT_EQ(log, (Log{"pointerMove@leaf<leaf", "pointerMove@mid<leaf", "pointerMove@outer<leaf",
                        "pointerMove@stage<leaf", "pointerCancel@leaf<leaf", "pointerCancel@mid<leaf",
                        "pointerCancel@outer<leaf", "pointerCancel@stage<leaf"}))
        << "after the cancel: no moves, no release, no tap for the content";
    EXPECT_EQ(input.pressedTarget(0), nullptr);

    // Taken at the press: the content hears nothing at all.
    input.removePointerObserver(obs);
    // The Move, Cancel, Tap and Release recorders from above are still in place, so the empty log
    // also shows that no cancel is sent for a press the content never heard.
    input.addPointerObserver([&](const PointerSample& s) {
        if (s.phase == PointerSample::Phase::Down) input.cancelGesture(s.pointerId);
    });
    log.clear();
    listenAll(PointerEvents::Press);
    tapAt({40, 40});
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, PlatformCancelEndsTheTouchWithoutTap) {
    listenAll(PointerEvents::Cancel);
    listenAll(PointerEvents::Tap);
    input.pointerDown(3, {40, 40});
    input.pointerCancel(3);
    // One entry each for leaf, mid, outer and the stage; a tap would have added more.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "pointerCancel@leaf<leaf");
    EXPECT_FALSE(input.isDown(3));
    // Here log means the namespace and not the fixture's vector, since a name before :: is looked
    // up among namespaces and types only. The capture starts after the cancel, so it counts the
    // stray release alone.
    log::CaptureForTest capture;
    input.pointerUp(3, {40, 40});  // stray release: ignored, with a line in the debug log
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(capture.count("not down"), 1);
}

TEST_F(InputTest, TouchModesDecideWhichFingersAndGesturesArrive) {
    struct Case {
        TouchMode mode;
        Log expected;
    };
    // The same input runs in each mode: two fingers and one pinch. TouchPoint passes both fingers
    // but no pinch, Gesture passes the first finger and the pinch, and None passes the first
    // finger alone.
    const Case cases[] = {
        {TouchMode::TouchPoint, {"down0@leaf", "down1@other", "up1@other", "up0@leaf"}},
        {TouchMode::Gesture, {"down0@leaf", "pinch@leaf", "up0@leaf"}},
        {TouchMode::None, {"down0@leaf", "up0@leaf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Log got;
        auto rec = [&](const char* tag) {
            // tag is copied because rec has returned by the time the listener runs; got is shared
            // by reference and outlives the listeners, which are removed at the end of the round.
            return [&got, tag](Event& e) {
                std::string t = tag;
                if (t != "pinch") t += std::to_string(e.pointerId);
                got.push_back(t + "@" + (e.target ? e.target->name() : "?"));
                if (std::string(tag) == "pinch") {
                    EXPECT_DOUBLE_EQ(e.scaleX, 1.5);
                    EXPECT_EQ(e.phase, Event::Phase::Change);
                }
            };
        };
        input.setTouchMode(c.mode);
        auto a = stage.addEventListener(PointerEvents::Press, rec("down"));
        auto b = stage.addEventListener(PointerEvents::Release, rec("up"));
        auto p = stage.addEventListener(PointerEvents::Pinch, rec("pinch"));
        input.pointerDown(0, {40, 40});
        input.pointerDown(1, {250, 30});
        // Sent as a Change with no Begin before it, and still delivered to the object under its
        // centre.
        input.pinchGesture(Event::Phase::Change, {40, 40}, 1.5, 1.5);
        input.pointerUp(1, {250, 30});
        input.pointerUp(0, {40, 40});
        EXPECT_EQ(got, c.expected);
        stage.removeEventListener(a);
        stage.removeEventListener(b);
        stage.removeEventListener(p);
    }
}

TEST_F(InputTest, LeavingTouchPointModeCancelsTheSecondFinger) {
    listenAll(PointerEvents::Cancel);
    input.pointerDown(0, {40, 40});
    input.pointerDown(1, {250, 30});
    // The fixture has set no mode, and the second finger had its own press on other; leaving that
    // mode must tell other that the press is over.
    input.setTouchMode(TouchMode::None);
    EXPECT_EQ(log, (Log{"pointerCancel@other<other", "pointerCancel@stage<other"}));
    EXPECT_NE(input.pressedTarget(0), nullptr) << "the primary finger carries on";
    int taps = 0;
    stage.addEventListener(PointerEvents::Tap, [&](Event&) { ++taps; });
    // This finger was cancelled, so its release makes no tap although it lands on the object it
    // pressed. The single tap counted comes from finger 0.
    input.pointerUp(1, {250, 30});
    input.pointerUp(0, {40, 40});
    EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, PinchGestureTargetsTheObjectUnderItsCentreUntilItEnds) {
    input.setTouchMode(TouchMode::Gesture);
    Log got;
    stage.addEventListener(PointerEvents::Pinch, [&](Event& e) {
        got.push_back(std::to_string(static_cast<int>(e.phase)) + "@" + e.target->name() + " " +
                      std::to_string(e.scaleY));
    });
    input.pinchGesture(Event::Phase::Begin, {40, 40}, 1, 1);
    // The two scales differ so that the recorded 0.5 proves scaleY is passed on by itself. The
    // target stays leaf, where the pinch began, not the object now under the centre.
    input.pinchGesture(Event::Phase::Change, {250, 30}, 2, 0.5);  // centre drifted over `other`
    input.pinchGesture(Event::Phase::End, {250, 30}, 1, 1);
    log::CaptureForTest capture;
    input.pinchGesture(Event::Phase::Change, {40, 40}, -1, 1);  // bad scale: dropped
    EXPECT_EQ(capture.count("bad centre or scale"), 1);
    EXPECT_EQ(got, (Log{"1@leaf 1.000000", "2@leaf 0.500000", "3@leaf 1.000000"}));
}

// A drag sets leaf's position in mid's coordinates and belongs to the pointer whose press started
// it. The bounds limit that position and not leaf's edges: at (50,50) the 30-pixel box reaches 80.
TEST_F(InputTest, DragFollowsThePressingPointerInsideItsBounds) {
    struct Case {
        DragAnchor anchor;
        Point atPress, afterFar, afterNear;  // leaf's position in mid
    };
    // Leaf sits at (20,20) in mid, mid at (10,10) on the stage; the press is at (40,40).
    const Case cases[] = {
        {DragAnchor::KeepOffset, {20, 20}, {50, 50}, {15, 15}},
        {DragAnchor::Center, {30, 30}, {50, 50}, {25, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // The round before left leaf where its drag ended.
        leaf->setPosition(20, 20);
        auto down = leaf->addEventListener(PointerEvents::Press, [&](Event&) {
            input.startDrag(*leaf, Rect{0, 0, 50, 50}, c.anchor);
        });
        auto up = stage.addEventListener(PointerEvents::Release, [&](Event& e) {
            if (e.pointerId == 0) input.stopDrag();
        });
        input.pointerDown(0, {40, 40});
        EXPECT_TRUE(input.isDragging());
        EXPECT_EQ((Point{leaf->x(), leaf->y()}), c.atPress);
        input.pointerDown(1, {250, 250});  // another finger does not drag it
        input.pointerMove(1, {0, 0});
        EXPECT_EQ((Point{leaf->x(), leaf->y()}), c.atPress);
        input.pointerUp(1, {0, 0});
        EXPECT_TRUE(input.isDragging()) << "another finger's release";
        input.stopDrag();
        // Restarted outside any listener, so the drag has to remember the pointer. The offset is
        // taken anew from where leaf now is: 10 in the first case, 0 in the second.
        input.startDrag(*leaf, Rect{0, 0, 50, 50}, DragAnchor::KeepOffset);  // restart: still pointer 0
        // The point is (60,130) in mid; less the offset, both cases lie beyond the bounds and end
        // at (50,50).
        input.pointerMove(0, {70, 140});
        EXPECT_EQ((Point{leaf->x(), leaf->y()}), c.afterFar) << "kept inside the bounds";
        input.pointerMove(0, {35, 35});
        EXPECT_EQ((Point{leaf->x(), leaf->y()}), c.afterNear);
        input.pointerUp(0, {35, 35});
        EXPECT_FALSE(input.isDragging());
        input.pointerMove(0, {60, 60});
        EXPECT_EQ((Point{leaf->x(), leaf->y()}), c.afterNear) << "stopped";
        leaf->removeEventListener(down);
        stage.removeEventListener(up);
    }
}

}  // namespace
}  // namespace pintalo
