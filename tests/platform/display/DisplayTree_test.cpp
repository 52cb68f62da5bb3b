/*
 * Exercises the display tree: timeline clips, child order and ownership, weak handles, geometry,
 * hit tests, redraw flags and event delivery. The trees are built in memory from small filled
 * shapes. A container owns its children and the tests keep plain pointers or references to them,
 * which must not be used once the child is destroyed. For clips, a SymbolDef lists the placements,
 * and the clip makes or drops children from that list as its view changes.
 */
#include <gtest/gtest.h>

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace pintalo {
namespace {

// The corner of the box is at its own origin, so an object's position is also the top left of what
// it draws.
std::shared_ptr<Graphics> box(double w, double h) {
    auto g = std::make_shared<Graphics>();
    g->beginFill(Color::fromRgb(0xFF0000));
    g->drawRect(0, 0, w, h);
    g->endFill();
    return g;
}

// A three-view clip: `always` in every view, `second` only in view 2, `firstTwo` in 1-2.
std::shared_ptr<SymbolDef> threeViewSymbol() {
    auto s = std::make_shared<SymbolDef>();
    s->name = "root";
    s->numViews = 3;
    auto place = [&](std::string name, int first, int last) {
        Placement p;
        p.name = std::move(name);
        p.firstView = first;
        p.lastView = last;
        p.drawing = box(10, 10);
        p.keys.push_back({});
        s->placements.push_back(p);
    };
    // The order of these calls is the drawing order. In view 2 `second` therefore gets index 1,
    // between `always` and `firstTwo`.
    place("always", 1, 3);
    place("second", 2, 2);
    place("firstTwo", 1, 2);
    return s;
}

TEST(ClipViews, ChangingViewsDestroysRebuildsAndKeepsChildren) {
    Clip clip(threeViewSymbol());
    auto* always = clip.getChildByName("always");
    auto* firstTwo = clip.getChildByName("firstTwo");
    ASSERT_TRUE(always && firstTwo);
    EXPECT_EQ(clip.getChildByName("second"), nullptr);
    always->setX(42);
    // This child comes from no placement, so view changes must neither remove it nor rebuild it.
    auto& codeChild = clip.add<Shape>();
    codeChild.setName("byCode");

    clip.gotoAndStop(2);
    auto* second = clip.getChildByName("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(clip.getChildByName("always"), always) << "present in both views: kept";
    EXPECT_EQ(always->x(), 42) << "kept with its state";
    EXPECT_EQ(clip.getChildIndex(*second), 1) << "drawn children keep package order";
    second->setAlpha(0.5);
    // The plain pointer dangles once view 3 destroys the child, so the check there goes through a
    // weak handle.
    auto secondHandle = second->weak();

    clip.gotoAndStop(3);
    EXPECT_FALSE(secondHandle) << "leaving its views destroys it";
    EXPECT_EQ(clip.getChildByName("firstTwo"), nullptr);
    EXPECT_NE(clip.getChildByName("byCode"), nullptr) << "code-added children stay";

    clip.gotoAndStop(2);
    auto* again = clip.getChildByName("second");
    ASSERT_NE(again, nullptr);
    // The alpha of 0.5 went with the destroyed object; the new one starts from its placement.
    EXPECT_EQ(again->alpha(), 1) << "coming back builds it afresh";
    EXPECT_EQ(clip.getChildByName("byCode"), &codeChild);
}

TEST(ClipViews, ChildTakenByCodeComesBackOnlyWhenItsSpanBeginsAgain) {
    Clip clip(threeViewSymbol());
    Container other;
    // removeChild hands over ownership, and the result has to be kept or the child is destroyed.
    // Here it moves on into `other`.
    auto taken = clip.removeChild(*clip.getChildByName("firstTwo"));
    other.addChild(std::move(taken));
    clip.gotoAndStop(2);
    EXPECT_EQ(clip.getChildByName("firstTwo"), nullptr);
    EXPECT_NE(other.getChildByName("firstTwo"), nullptr) << "the timeline leaves a moved child alone";
    // View 3 lies outside the span 1 to 2, so the span ends here and begins again at view 1, which
    // builds a new child. The earlier step from 1 to 2 stayed inside the span and built nothing.
    clip.gotoAndStop(3);
    clip.gotoAndStop(1);
    EXPECT_NE(clip.getChildByName("firstTwo"), nullptr);
}

TEST(ClipViews, TimelineInterpolatesKeysAndReportsTheLastView) {
    auto s = std::make_shared<SymbolDef>();
    s->numViews = 5;
    s->autoplay = true;
    Placement p;
    p.name = "mover";
    p.drawing = box(1, 1);
    // A key holds its view, then x and y. From 0 in view 1 to 100 in view 5 is 25 a view, so one
    // advance puts x at 25.
    p.keys = {{1, 0, 0}, {5, 100, 0}};
    s->placements.push_back(p);
    Clip clip(s);
    EXPECT_TRUE(clip.isPlaying());
    int reached = 0;
    clip.addEventListener(Clip::LastViewEvent, [&](Event&) { ++reached; });
    clip.advance();
    EXPECT_DOUBLE_EQ(clip.getChildByName("mover")->x(), 25);
    // Ten more steps are far more than the three that remain. The clip must stay at view 5 and
    // stop, and the event must fire once, not on every further step.
    for (int i = 0; i < 10; ++i) clip.advance();
    EXPECT_EQ(clip.currentView(), 5);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(clip.isPlaying());
}

TEST(ClipViews, UnloadedPackageStopsTimelines) {
    auto s = threeViewSymbol();
    s->package = std::make_shared<PackageLife>();
    Clip clip(s);
    clip.play();
    // The clip reaches this flag through its symbol. Although play was called, advance must leave
    // the view at 1 from now on.
    s->package->loaded = false;
    clip.advance();
    EXPECT_EQ(clip.currentView(), 1);
}

TEST(ContainerOrder, ReparentingAndDrawingOrderOperations) {
    Container a, b;
    auto& x = a.add<Shape>();
    x.setName("x");
    auto& y = a.add<Shape>();
    y.setName("y");
    auto& z = a.add<Shape>();
    z.setName("z");
    EXPECT_EQ(a.getChildIndex(z), 2);
    // The order goes from x, y, z to z, x, y, and the swap below makes it z, y, x.
    EXPECT_TRUE(a.setChildIndex(z, 0));
    EXPECT_EQ(a.getChildAt(0), &z);
    a.swapChildren(x, y);
    EXPECT_EQ(a.getChildIndex(y), 1);
    EXPECT_EQ(a.getChildIndex(x), 2);
    a.addChild(x);  // already a child: moves to the top
    EXPECT_EQ(a.getChildIndex(x), 2);

    auto& inner = a.add<Container>();
    EXPECT_TRUE(b.addChild(y));  // adding a child that has a parent moves it
    EXPECT_EQ(y.parent(), &b);
    EXPECT_EQ(a.getChildByName("y"), nullptr);
    // What is left is z, x and inner.
    EXPECT_EQ(a.numChildren(), 3);
    EXPECT_TRUE(inner.addChildAt(z, 0));
    // z is now a grandchild of a, so both contains and findDescendant have to look below the
    // direct children.
    EXPECT_TRUE(a.contains(z));
    EXPECT_EQ(a.findDescendant("z"), &z);
    Container& innermost = inner.add<Container>();
    EXPECT_FALSE(innermost.addChild(inner)) << "a container cannot go inside itself";
    EXPECT_EQ(a.removeChild(y), nullptr) << "not a child";
}

TEST(WeakHandles, EmptyAfterDestruction) {
    Container parent;
    auto& child = parent.add<Shape>();
    auto handle = child.weak();
    auto shapeHandle = child.weakAs<Shape>();
    EXPECT_TRUE(handle);
    // Asking for a type the object does not have gives an empty handle, even though the object is
    // alive.
    EXPECT_FALSE(child.weakAs<TextField>());
    parent.removeChild(child);  // result dropped: destroyed
    EXPECT_FALSE(handle);
    EXPECT_FALSE(shapeHandle);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(Geometry, BoundsInAnotherSpaceAndSizeSetters) {
    Stage stage(200, 200);
    auto& parent = stage.add<Container>();
    parent.setPosition(50, 20);
    parent.setScale(2);
    auto& s = parent.add<Shape>(box(10, 5));
    s.setPosition(3, 4);
    Rect global = s.getBounds(nullptr);
    // The parent doubles and then shifts: x is 50 + 2 * 3 = 56, y is 20 + 2 * 4 = 28, and 10 by 5
    // becomes 20 by 10. A null target means the outermost space.
    EXPECT_EQ(global, (Rect{56, 28, 20, 10}));
    EXPECT_EQ(s.getBounds(&parent), (Rect{3, 4, 10, 5}));
    // Going down into the child's own space undoes its position and the parent's scale, which
    // leaves the bare drawing.
    EXPECT_EQ(parent.getBounds(&s), (Rect{0, 0, 10, 5}));
    EXPECT_DOUBLE_EQ(parent.width(), 20);

    // The drawing is 10 wide, so 30 needs a scale of 3. The parent's scale of 2 plays no part.
    s.setWidth(30);  // width in the parent's space
    EXPECT_DOUBLE_EQ(s.scaleX(), 3);
    EXPECT_DOUBLE_EQ(s.width(), 30);
    EXPECT_DOUBLE_EQ(s.height(), 5);
    s.setHeight(15);
    EXPECT_DOUBLE_EQ(s.scaleY(), 3);
    EXPECT_DOUBLE_EQ(s.width(), 30) << "the other side keeps its size";
}

TEST(HitTests, ExactAgainstShapeVersusBoundingBoxInsideTransformedParent) {
    Stage stage(400, 400);
    auto& parent = stage.add<Container>();
    parent.setPosition(200, 200);
    parent.setRotation(45);
    parent.setScale(2);
    auto& disc = parent.add<Shape>();
    disc.graphics().beginFill(Color::fromRgb(0x00FF00));
    disc.graphics().drawCircle(0, 0, 10);
    // The centre hits both ways; a point in the bounding box's corner but off the disc hits
    // only the box. The disc's radius on screen is 20; its global box is about +-20.
    EXPECT_TRUE(disc.hitTestPoint({200, 200}, DisplayObject::HitMode::Shape));
    // The point is 18 * sqrt(2), about 25.5, from the centre: beyond the radius of 20, yet within
    // 20 on each axis.
    Point corner{200 + 18, 200 + 18};
    EXPECT_FALSE(disc.hitTestPoint(corner, DisplayObject::HitMode::Shape));
    EXPECT_TRUE(disc.hitTestPoint(corner, DisplayObject::HitMode::BoundingBox));
    EXPECT_TRUE(disc.hitTestPoint({200 + 19, 200}, DisplayObject::HitMode::Shape));
}

// An animation that grows a drawing from nothing starts it at scale 0: it covers no point of
// the screen, wherever the touch is, until it has grown.
TEST(HitTests, ADrawingScaledToNothingIsUnderNoPoint) {
    Stage stage(400, 400);
    auto& back = stage.add<Container>();
    back.setName("back");
    back.add<Shape>(box(400, 400));
    auto& grower = stage.add<Container>();
    grower.setName("grower");
    grower.setPosition(300, 300);
    auto& stroke = grower.add<Shape>();
    stroke.graphics().beginFill(Color::fromRgb(0x00FF00));
    stroke.graphics().drawCircle(0, 0, 10);  // around its own origin
    for (double sx : {0.0, 1.0}) {
        for (double sy : {0.0, 1.0}) {
            // Full size is the one pair that can be hit, and it is checked after the loops.
            if (sx == 1 && sy == 1) continue;
            stroke.setScaleX(sx);
            stroke.setScaleY(sy);
            // The second point is the drawing's own origin on the stage, the place it shrinks to;
            // the other two are well away from it. A scale of 0 has no inverse, so no stage point
            // can be mapped back into the drawing.
            for (Point p : {Point{50, 50}, Point{300, 300}, Point{120, 370}}) {
                EXPECT_EQ(stage.objectUnderPoint(p), &back) << sx << " x " << sy << " at " << p.x << ", " << p.y;
                EXPECT_FALSE(stroke.hitTestPoint(p, DisplayObject::HitMode::Shape));
            }
        }
    }
    stroke.setScale(1);
    EXPECT_EQ(stage.objectUnderPoint({300, 300}), &grower);
    EXPECT_EQ(stage.objectUnderPoint({50, 50}), &back);
    grower.setScale(0);  // a container at scale 0 takes its children with it
    EXPECT_EQ(stage.objectUnderPoint({50, 50}), &back);
}

TEST(HitTests, TopmostTargetRespectsInputFlags) {
    Stage stage(100, 100);
    auto& back = stage.add<Container>();
    back.setName("back");
    back.add<Shape>(box(100, 100));
    auto& front = stage.add<Container>();
    front.setName("front");
    auto& tile = front.add<Container>();
    tile.setName("tile");
    tile.add<Shape>(box(50, 50));

    EXPECT_EQ(stage.objectUnderPoint({10, 10}), &tile) << "a drawing targets its container";
    EXPECT_EQ(stage.objectUnderPoint({80, 80}), &back);
    // With its children shut off, the container answers in their place, still where the tile's
    // drawing is.
    front.setMouseChildren(false);
    EXPECT_EQ(stage.objectUnderPoint({10, 10}), &front);
    // Now neither the container nor its children take input, so the search goes on to what lies
    // behind.
    front.setMouseEnabled(false);
    EXPECT_EQ(stage.objectUnderPoint({10, 10}), &back) << "an object that takes no input lets touches through";
    front.setMouseEnabled(true);
    front.setVisible(false);
    EXPECT_EQ(stage.objectUnderPoint({10, 10}), &back);
    // A bar scaled to no width at all (its drawing covers its own origin) takes no touch.
    front.setVisible(true);
    front.setMouseChildren(true);
    tile.setScaleX(0);
    EXPECT_EQ(stage.objectUnderPoint({80, 80}), &back);
}

TEST(Appearance, TintAndAlphaMarkForRedraw) {
    Stage stage(10, 10);
    auto& s = stage.add<Shape>(box(5, 5));
    // Building the tree has already marked it as changed. The flags are reset so that what is seen
    // below can come only from setTint.
    stage.renderDone();
    s.clearDirtyFlags();
    stage.clearDirtyFlags();
    s.setTint(Color::fromRgb(0x123456));
    EXPECT_TRUE(s.isDirty());
    EXPECT_TRUE(stage.needsRender());
    EXPECT_EQ(s.tint()->rgb(), 0x123456u);
    s.setAlpha(3);
    EXPECT_EQ(s.alpha(), 1) << "alpha is clamped";
    s.setAlpha(0.25);
    EXPECT_EQ(s.alpha(), 0.25);
}

TEST(Events, RemovingListenersAndObjectsDuringDeliveryIsSafe) {
    Container parent;
    auto* child = &parent.add<Container>();
    int first = 0, second = 0;
    // The first listener needs the id of the second, which is added after it. It therefore
    // captures this variable by reference, and the id is filled in before the dispatch.
    ListenerId secondId = 0;
    child->addEventListener("ping", [&](Event&) {
        ++first;
        child->removeEventListener(secondId);
    });
    secondId = child->addEventListener("ping", [&](Event&) { ++second; });
    child->dispatchEvent("ping");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "removed during delivery: not called";

    int after = 0;
    // The result of removeChild is dropped, so the child dies inside its own dispatch. The checks
    // afterwards use the parent and the counter, since `child` then points to nothing.
    child->addEventListener("bye", [&](Event&) { parent.removeChild(*child); });
    child->addEventListener("bye", [&](Event&) { ++after; });
    child->dispatchEvent("bye");
    EXPECT_EQ(parent.numChildren(), 0);
    EXPECT_EQ(after, 0) << "delivery stops once the object is gone";
}

}  // namespace
}  // namespace pintalo

namespace pintalo {
namespace {

TEST(HitTests, ChildrenThatTakeNoInputLetTouchesThroughToWhatIsBeneath) {
    auto symbol = std::make_shared<SymbolDef>();
    auto cover = std::make_shared<SymbolDef>();
    Placement drawing;
    drawing.drawing = box(100, 100);
    drawing.keys.push_back({});
    cover->placements.push_back(drawing);
    Placement under = drawing;
    under.name = "under";
    Placement over;
    over.name = "over";
    // One cover is a nested clip and the other a plain drawing, so the input flag is tested on
    // both kinds of placement.
    over.symbol = cover;
    over.mouseEnabled = false;
    over.keys.push_back({});
    Placement overShape = drawing;
    overShape.name = "overShape";
    overShape.mouseEnabled = false;
    symbol->placements = {under, over, overShape};

    Stage stage(100, 100);
    auto& clip = stage.add<Clip>(symbol);
    auto& target = clip.add<Container>();
    target.setName("target");
    // From bottom to top the stack is now target, under, over, overShape, all covering the same
    // 100 by 100 area.
    clip.setChildIndex(target, 0);
    target.add<Shape>(box(100, 100));
    EXPECT_EQ(stage.objectUnderPoint({50, 50}), &clip)
        << "the drawing beneath the covers belongs to the clip; the covers let the touch through";
    // With `under` gone the two covers still lie above the target, and the touch must pass through
    // both.
    clip.removeChild(*clip.getChildByName("under"));
    EXPECT_EQ(stage.objectUnderPoint({50, 50}), &target);
}

}  // namespace
}  // namespace pintalo
