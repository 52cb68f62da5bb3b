#include "platform/ui/PressFeedback.h"

#include <gtest/gtest.h>

#include "frame/PressableButtons.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/input/InputDispatcher.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {
namespace {

Container& button(Container& parent, const std::string& name, double x, double y) {
    auto& b = parent.add<Container>();
    b.setName(name);
    b.setPosition(x, y);
    auto& face = b.add<Shape>();
    face.graphics().beginFill(Color::fromRgb(0x4FC3F7));
    face.graphics().drawRect(0, 0, 100, 60);
    face.graphics().endFill();
    return b;
}

class PressFeedbackTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) scheduler.advanceTo(scheduler.now() + 1000.0 / 60);
    }
    Stage stage{400, 800};
    InputDispatcher input{stage};
    Scheduler scheduler;
    PressFeedback feel{stage, scheduler, [](DisplayObject& t) { return pressableButton(t); }};
};

// Down: the button sinks at once and stays sunk, with no frames asked for while it rests;
// up: it springs back. Its layout, size and hit area never change, and the tap still comes.
TEST_F(PressFeedbackTest, APressedButtonSinksWhileDownAndSpringsBackOnRelease) {
    Container& next = button(stage, "nextBtn", 100, 300);
    int taps = 0;
    next.addEventListener(PointerEvents::Tap, [&](Event&) { ++taps; });
    const Rect rest = next.getBounds(nullptr);
    input.pointerDown(0, {150, 330});
    frames(1);
    EXPECT_LT(next.drawnScale(), 1);
    frames(10);
    EXPECT_DOUBLE_EQ(next.drawnScale(), PressFeedback::kPressedScale);
    EXPECT_FALSE(scheduler.hasFrameTicks()) << "held down, at rest";
    EXPECT_EQ(next.getBounds(nullptr), rest);
    // It sinks towards its middle, although its reference point is its top-left corner.
    const Rect drawn = next.drawMatrix().applyToRect(next.boundsUnder(Matrix()));
    EXPECT_NEAR(drawn.x + drawn.width / 2, rest.x + rest.width / 2, 1e-6);
    EXPECT_NEAR(drawn.y + drawn.height / 2, rest.y + rest.height / 2, 1e-6);
    EXPECT_LT(drawn.width, rest.width);
    EXPECT_DOUBLE_EQ(next.scaleX(), 1);
    EXPECT_EQ(stage.objectUnderPoint({101, 301}), &next) << "the hit area stays whole";
    input.pointerUp(0, {150, 330});
    EXPECT_EQ(taps, 1);
    frames(20);
    EXPECT_DOUBLE_EQ(next.drawnScale(), 1);
    EXPECT_FALSE(scheduler.hasFrameTicks());
    EXPECT_EQ(feel.moving(), 0);
}

// A press on what is not a button (the background, a board) sinks nothing; a model button
// whose press a scroll view takes as a drag springs back at once.
TEST_F(PressFeedbackTest, NothingButButtonsSinksAndADragTakenByAScrollLetsGo) {
    Container& backdrop = button(stage, "bg", 0, 0);
    backdrop.setScale(4);
    auto& holder = stage.add<Container>();
    holder.setName("container");
    auto& sheet = holder.add<Container>();
    sheet.setName("buttons");
    Container& level = button(sheet, "level3", 50, 50);
    button(sheet, "level4", 50, 1200);  // the sheet is longer than its port
    ScrollController scroll(input, scheduler, ScrollAxis::Vertical);
    ASSERT_TRUE(scroll.attach(sheet, holder, Rect{0, 0, 400, 600}));

    input.pointerDown(0, {300, 700});
    frames(5);
    EXPECT_DOUBLE_EQ(backdrop.drawnScale(), 1);
    input.pointerUp(0, {300, 700});

    // (The sheet's content starts at the top of its port.)
    ASSERT_EQ(stage.objectUnderPoint({100, 30}), &level);
    input.pointerDown(0, {100, 30});
    frames(3);
    EXPECT_LT(level.drawnScale(), 1);
    for (int i = 1; i <= 10; ++i) {
        input.pointerMove(0, {100, 30.0 + 8 * i});
        frames(1);
    }
    EXPECT_TRUE(scroll.isMoving());
    frames(20);
    EXPECT_DOUBLE_EQ(level.drawnScale(), 1) << "the scroll took the press";
    input.pointerUp(0, {100, 110});
    frames(60);
    EXPECT_DOUBLE_EQ(level.drawnScale(), 1);
}

TEST(PressableButtons, ButtonsAreFoundByTheirNamesFromAnyDrawingInside) {
    Stage stage(400, 400);
    struct Case {
        const char* name;
        bool button;
    };
    const Case cases[] = {{"btnMusic", true}, {"replayBtn", true}, {"next1", true},  {"yes", true},
                          {"level12", true},  {"_7", true},        {"levelX", false}, {"_", false},
                          {"board", false},   {"DoodleArt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& outer = stage.add<Container>();
        outer.setName("sheet");
        Container& b = button(outer, c.name, 0, 0);
        auto& icon = b.add<Shape>();
        EXPECT_EQ(pressableButton(icon), c.button ? &b : nullptr);
    }
    // A menu tile is a button below the stage's children; the activity's package of that name,
    // right on the stage, is not.
    auto& menu = stage.add<Container>();
    Container& tile = button(menu, "DoodleArt", 0, 0);
    EXPECT_EQ(pressableButton(*tile.getChildAt(0), {"DoodleArt"}), &tile);
    Container& package = button(stage, "DoodleArt", 0, 0);
    EXPECT_EQ(pressableButton(*package.getChildAt(0), {"DoodleArt"}), nullptr);
}

}  // namespace
}  // namespace pintalo
