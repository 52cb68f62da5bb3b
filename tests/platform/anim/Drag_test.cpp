/*
 * Drives drags of one display object with hand-fed stage points and reads back the target's
 * position in its parent's coordinates. Starting a drag fixes the target, the grab point and, if
 * given, the bounds and centre lock; later pointer moves place the target until the drag ends. The
 * first test tables the arithmetic, and the others cover the jump at the start, ended drags, a
 * destroyed target, NaN points and a flattened parent. The stage owns the dragged objects, so a
 * reference to a child dies with its removal.
 */
#include "platform/anim/Drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace pintalo {
namespace {

// Drags a child of `parent`, grabbed with the pointer at stage (100, 100) and moved to a
// given stage point; checks the child's position in its parent's coordinates.
TEST(Drag, ReferencePointFollowsThePointerInsideTheBounds) {
    struct Case {
        const char* name;
        Point parentAt;
        double parentScale;
        Point childAt;  // in the parent's coordinates
        std::optional<Rect> bounds;
        bool lockCenter;
        Point moveTo;    // stage
        Point expected;  // in the parent's coordinates
    };
    // A child at (90, 80) grabbed at (100, 100) has offset (-10, -20), so the pointer at (150,
    // 130) puts it at (140, 110); locking the centre drops the offset. The rectangle at 200, 200
    // with size -100, -150 covers x 100..200 and y 50..200, so a wanted (-10, -20) becomes (100,
    // 50).
    const Case cases[] = {
        {"no bounds keeps the grab offset", {0, 0}, 1, {90, 80}, std::nullopt, false, {150, 130}, {140, 110}},
        {"no bounds, lock centre", {0, 0}, 1, {90, 80}, std::nullopt, true, {150, 130}, {150, 130}},
        {"inside the bounds", {0, 0}, 1, {90, 80}, Rect{0, 0, 200, 200}, false, {150, 130}, {140, 110}},
        {"clamped right and bottom", {0, 0}, 1, {90, 80}, Rect{0, 0, 120, 100}, false, {400, 400}, {120, 100}},
        {"clamped left and top", {0, 0}, 1, {90, 80}, Rect{50, 60, 120, 100}, false, {-400, -400}, {50, 60}},
        {"degenerate rectangle pins the point", {0, 0}, 1, {90, 80}, Rect{70, 70, 0, 0}, false, {300, 0}, {70, 70}},
        {"negative size spans backwards", {0, 0}, 1, {90, 80}, Rect{200, 200, -100, -150}, false, {0, 0}, {100, 50}},
        {"negative size, inside", {0, 0}, 1, {90, 80}, Rect{200, 200, -100, -150}, false, {160, 160}, {150, 140}},
        {"negative size, beyond", {0, 0}, 1, {90, 80}, Rect{200, 200, -100, -150}, false, {400, 400}, {200, 200}},
        // Parent at (50, 20) scaled by 2: stage (100, 100) is parent (25, 40); the child at
        // (30, 30) keeps offset (5, -10). Stage (300, 20) is parent (125, 0) -> (130, -10),
        // clamped into x 0..100, y 0..80.
        {"scaled and moved parent", {50, 20}, 2, {30, 30}, Rect{0, 0, 100, 80}, false, {300, 20}, {100, 0}},
        {"scaled and moved parent, inside", {50, 20}, 2, {30, 30}, Rect{0, 0, 100, 80}, false, {130, 140}, {45, 50}},
        {"scaled parent, lock centre", {50, 20}, 2, {30, 30}, Rect{0, 0, 100, 80}, true, {90, 60}, {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(540, 960);
        auto& parent = stage.add<Container>();
        // The parent is placed and scaled before the grab, because the offset is kept in its
        // coordinates.
        parent.setPosition(c.parentAt.x, c.parentAt.y);
        parent.setScale(c.parentScale);
        auto& child = parent.add<Container>();
        child.setPosition(c.childAt.x, c.childAt.y);

        Drag drag;
        drag.start(child, {100, 100}, c.bounds, c.lockCenter);
        EXPECT_TRUE(drag.active());
        EXPECT_EQ(drag.target(), &child);
        drag.pointerMoved(c.moveTo);
        EXPECT_NEAR(child.x(), c.expected.x, 1e-9);
        EXPECT_NEAR(child.y(), c.expected.y, 1e-9);
    }
}

TEST(Drag, LockCentreJumpsAtStartAndClamps) {
    Stage stage(540, 960);
    auto& child = stage.add<Container>();
    Drag drag;
    // No move follows: the start alone must place the child, with (500, 10) clamped into x 0..300
    // and y 100..400.
    drag.start(child, {500, 10}, Rect{0, 100, 300, 300}, true);
    EXPECT_EQ(child.x(), 300);
    EXPECT_EQ(child.y(), 100);
}

TEST(Drag, StopAndDestroyedTargetEndTheDrag) {
    Stage stage(540, 960);
    auto& child = stage.add<Container>();
    Drag drag;
    drag.start(child, {0, 0});
    drag.pointerMoved({10, 10});
    drag.stop();
    EXPECT_FALSE(drag.active());
    // A drag still running would carry the child to 50 here.
    drag.pointerMoved({50, 50});
    EXPECT_EQ(child.x(), 10);

    drag.start(child, {10, 10});
    // From here `child` dangles, so the checks ask only the drag, which has to notice the removal
    // by itself.
    stage.removeChild(child);  // destroys it
    EXPECT_FALSE(drag.active());
    EXPECT_EQ(drag.target(), nullptr);
    drag.pointerMoved({70, 70});  // must not touch the dead object
}

TEST(Drag, BadPointsAreIgnored) {
    Stage stage(540, 960);
    auto& child = stage.add<Container>();
    child.setPosition(5, 5);
    Drag drag;
    drag.start(child, {0, 0});
    drag.pointerMoved({std::nan(""), 3});
    EXPECT_EQ(child.x(), 5);
    // No stop comes before this second start; a bad grab point must leave no drag active, not even
    // the earlier one.
    drag.start(child, {std::nan(""), 0});
    EXPECT_FALSE(drag.active());
}

TEST(Drag, SquashedParentLeavesTheTargetWhereItIs) {
    Stage stage(540, 960);
    auto& parent = stage.add<Container>();
    auto& child = parent.add<Container>();
    child.setPosition(7, 8);
    Drag drag;
    drag.start(child, {0, 0});
    // With no width left, a stage point has no matching point in the parent, so neither coordinate
    // may change, though y alone could still be worked out.
    parent.setScaleX(0);
    drag.pointerMoved({50, 50});
    EXPECT_EQ(child.x(), 7);
    EXPECT_EQ(child.y(), 8);
}

}  // namespace
}  // namespace pintalo
