/*
 * Drives Doodle Art through a headless shell: each test opens pictures from the chooser, draws
 * strokes or runs the `solve` command, then checks the tracer, the progress file, the analytics
 * lines and the board. Most tests use a small fixture whose coordinates are repeated as point
 * lists, so strokes can follow its dots exactly. Time moves by explicit passes, and a check placed
 * before a pass covers what must happen at once. Boards and tracers come and go with Back, replay,
 * reset and restart, so the tracer is asked for again after such a step instead of being kept.
 */
#include "activities/doodle_art/DoodleArt.h"

#include <gtest/gtest.h>

#include "activities/doodle_art/DoodleSession.h"
#include "activities/figure_tracing/FigureSolver.h"
#include "platform/display/Shape.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

using testing::DoodleSession;
using testing::DoodleSessionOptions;

// Five equal models: a zigzag of four segments, a part of one dot (dropped), a part of one
// segment: five segments in all.
std::string fixtureFigures(int models = 5) {
    std::string out;
    // Names count from 1 to match the chooser: level2 opens Fix2, which is the name the analytics
    // lines carry. The progress lists are in the same order, so level3 is the third entry.
    for (int k = 1; k <= models; ++k)
        out += "<dots name=\"Fix" + std::to_string(k) + "\" x=\"0\" y=\"0\">"
               "<part1><dot xPos=\"-100\" yPos=\"-100\"/><dot xPos=\"0\" yPos=\"-100\"/>"
               "<dot xPos=\"0\" yPos=\"0\"/><dot xPos=\"80\" yPos=\"60\"/><dot xPos=\"80\" yPos=\"120\"/></part1>"
               "<part2><dot xPos=\"-120\" yPos=\"0\"/></part2>"
               "<part3><dot xPos=\"-100\" yPos=\"100\"/><dot xPos=\"-40\" yPos=\"140\"/></part3></dots>";
    return "<CircuitArt>" + out + "</CircuitArt>";
}

DoodleSessionOptions withFixture() {
    DoodleSessionOptions o;
    o.figureFile = fixtureFigures();
    return o;
}

// The same coordinates as part1 and part3 of the fixture, in drawing order. A change to the XML
// above has to be made here too, or the strokes miss their dots.
const std::vector<Point> kPart1 = {{-100, -100}, {0, -100}, {0, 0}, {80, 60}, {80, 120}};
const std::vector<Point> kPart3 = {{-100, 100}, {-40, 140}};

TEST(DoodleArt, StartCreatesTheProgressFileAndShowsTheMarks) {
    DoodleSession s(withFixture());
    s.enter();
    ASSERT_NE(s.activity(), nullptr);
    // The whole text is compared, so spacing and line ends are fixed as well. Each list has one
    // entry per model of the fixture, written on entering, before a picture is opened.
    EXPECT_EQ(s.progressText(), "<dots>\n  <completed>0,0,0,0,0</completed>\n  <icons>0,0,0,0,0</icons>\n</dots>");
    auto* level1 = dynamic_cast<Clip*>(s.frame().modelButton("level1"));
    ASSERT_NE(level1, nullptr);
    // View 2 is the button without its mark, and view 1 is the button of a completed model, as the
    // completion test sees after its icon entry becomes true.
    EXPECT_EQ(level1->currentView(), 2);
    EXPECT_EQ(s.platform().input().touchMode(), TouchMode::TouchPoint);
}

TEST(DoodleArt, LeaveAndReopenRedrawsTheSameSegmentsAndOffersTheNext) {
    DoodleSession s(withFixture());
    s.enter();
    s.openModel("level2");
    FigureTracer* t = s.tracer();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->offering());
    EXPECT_EQ(t->totalDots(), 5);
    s.stroke({kPart1[0], kPart1[1], kPart1[2]}, true);  // two segments, then a lift
    EXPECT_EQ(t->completedDots(), 3);
    // The mark is set just before Back, so the lines sent on opening the model stay out of the
    // count and exactly one is expected.
    std::size_t mark = s.mark();
    s.frame().bt_back();
    // The bucket counts the offered segment: 3 of 5 is 60.
    auto lines = s.analyticsSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "analytics\tDoodle Art : Model Percentage Completion\tFix2 51 - 60");
    // The file stores drawn segments, not the tracer's count: two are drawn, completedDots() is 3
    // because it includes the offered one, and 2 is written at the second place. This is checked
    // before time passes, so the write happens within Back itself.
    EXPECT_NE(s.progressText().find("<completed>0,2,0,0,0</completed>"), std::string::npos);
    s.pass(1200);
    EXPECT_EQ(s.clip()->currentView(), 1);

    s.restart();
    s.enter();
    s.openModel("level2");
    // The tracer held from before the restart belongs to the earlier run, so it is fetched again.
    // What it now holds can come from the stored 2 alone: two segments redrawn and the third,
    // (0,0) to (80,60), offered.
    t = s.tracer();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->drawnSegments().size(), 2u);
    // The second segment runs from (0,-100) to (0,0). Its bounds reach one unit past it on each
    // side: x from -1 to 1 and y from -101 to 1, hence 2 wide and 102 high.
    EXPECT_EQ(t->drawnSegments()[1]->drawing().bounds(), (Rect{-1, -101, 2, 102}));
    EXPECT_EQ(t->completedDots(), 3);
    EXPECT_EQ(t->segmentStart(), (Point{0, 0}));
    EXPECT_EQ(t->segmentEnd(), (Point{80, 60}));
    // The resumed stroke starts at the offered segment's start marker.
    s.stroke({kPart1[2], kPart1[3], kPart1[4]});
    EXPECT_EQ(t->partFinal(), 1);
}

// With nothing drawn the count still includes the offered segment, 1 of 5, which would come to 20.
// The line must say plain 0 instead, so an untouched picture is a case of its own.
TEST(DoodleArt, LeavingBeforeDrawingSendsZero) {
    DoodleSession s(withFixture());
    s.enter();
    s.openModel("level1");
    std::size_t mark = s.mark();
    s.frame().bt_back();
    auto lines = s.analyticsSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "analytics\tDoodle Art : Model Percentage Completion\tFix1 0");
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>"), std::string::npos);
}

// A finished picture is stored as 0 segments plus a mark in the icons list. The 0 makes the next
// opening start afresh, while the mark keeps the completion known to the chooser.
TEST(DoodleArt, CompletionStoresZeroAndTheMarkAndReplayStartsAtTheFirstSegment) {
    DoodleSession s(withFixture());
    s.enter();
    std::size_t mark = s.mark();
    s.openModel("level1");
    s.stroke(kPart1);
    // The one-dot part2 is dropped, so part3 is offered straight after part1. Its start does not
    // join the end of part1, so it takes a stroke of its own.
    s.stroke(kPart3);
    ASSERT_TRUE(s.tracer()->finished());
    // The search text spans the line break between both entries, so the zero and the mark have to
    // be in the file together.
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>"),
              std::string::npos);
    EXPECT_FALSE(s.find("topLogo")->visible());
    s.pass(1100);  // the board's move, then the overlay
    EXPECT_TRUE(DoodleSession::shown(s.find("overlay")));
    EXPECT_TRUE(DoodleSession::shown(s.find("victoryAnimation")));
    auto lines = s.analyticsSince(mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "analytics\tDoodle Art : Model Opened By Icon Click\tFix1");
    EXPECT_EQ(lines[1], "analytics\tDoodle Art : Model Opened\tFix1");
    EXPECT_EQ(lines[2], "analytics\tDoodle Art : Model Completed\tFix1");

    mark = s.mark();
    ASSERT_TRUE(s.tap("replayBtn"));
    EXPECT_TRUE(s.tracer() == nullptr || s.tracer()->drawnSegments().empty());  // cleared at the tap
    s.pass(1500);
    FigureTracer* t = s.tracer();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->drawnSegments().empty());
    EXPECT_EQ(t->completedDots(), 1);
    EXPECT_EQ(t->segmentStart(), kPart1[0]);
    EXPECT_FALSE(DoodleSession::shown(s.find("overlay")));
    lines = s.analyticsSince(mark);
    // A replay opens the model without its chooser button, so the icon click line of the first
    // opening is absent and two lines remain.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "analytics\tDoodle Art : Model Replayed\tFix1");
    EXPECT_EQ(lines[1], "analytics\tDoodle Art : Model Opened\tFix1");

    // Back from the completed model once more: 0 and the mark stay.
    s.frame().bt_back();
    s.pass(1200);
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>\n  <icons>true,0,0,0,0</icons>"),
              std::string::npos);
    auto* level1 = dynamic_cast<Clip*>(s.frame().modelButton("level1"));
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->currentView(), 1);
}

TEST(DoodleArt, ResetWritesZeroAtOnceAndStartsAgain) {
    DoodleSession s(withFixture());
    s.enter();
    s.openModel("level3");
    s.stroke({kPart1[0], kPart1[1], kPart1[2]});
    s.frame().bt_back();
    s.pass(1200);
    ASSERT_NE(s.progressText().find("<completed>0,0,2,0,0</completed>"), std::string::npos);
    s.openModel("level3");
    ASSERT_EQ(s.tracer()->drawnSegments().size(), 2u);
    ASSERT_TRUE(s.tap("btnReset"));
    // The progress is read right after the confirming tap, with no pass between, so the stored 2
    // has to be replaced by 0 at that tap. The fresh tracer is given 100 ms to appear.
    ASSERT_TRUE(s.tap("yes"));
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>"), std::string::npos);
    s.pass(100);
    ASSERT_NE(s.tracer(), nullptr);
    EXPECT_TRUE(s.tracer()->drawnSegments().empty());
    EXPECT_EQ(s.tracer()->completedDots(), 1);
}

// A figure the file cannot supply leaves the tracer null, yet the board view (2) still comes up
// and Back returns to the chooser view (1). Here level4 asks for a fourth model of two; further
// down, XML that breaks off takes the same path.
TEST(DoodleArt, AFigureFileWithTooFewModelsLeavesAnEmptyBoardThatBackLeaves) {
    DoodleSessionOptions o;
    o.figureFile = fixtureFigures(2);
    DoodleSession s(o);
    log::CaptureForTest capture;
    s.enter();
    s.openModel("level4");
    EXPECT_TRUE(capture.contains("onError : "));
    EXPECT_EQ(s.tracer(), nullptr);
    EXPECT_EQ(s.clip()->currentView(), 2);
    s.frame().bt_back();
    s.pass(1200);
    EXPECT_EQ(s.clip()->currentView(), 1);
    EXPECT_NE(s.progressText().find("<completed>0,0,0,0,0</completed>"), std::string::npos);

    DoodleSessionOptions broken;
    broken.figureFile = "<CircuitArt><dots";
    DoodleSession b(broken);
    log::CaptureForTest capture2;
    b.enter();
    b.openModel("level1");
    EXPECT_TRUE(capture2.contains("onError : "));
    EXPECT_EQ(b.tracer(), nullptr);
}

// The tutorial lies over a board that is already offering its first segment, so pinching stays
// detached and the music and reset buttons hidden until okStart. Back stays visible throughout.
TEST(DoodleArt, TheTutorialPagesAndItsEnd) {
    DoodleSessionOptions o = withFixture();
    o.tutorialSeen = false;
    DoodleSession s(o);
    s.enter();
    s.openModel("level1");
    TracingTutorial* tut = s.activity()->tutorial();
    ASSERT_NE(tut, nullptr);
    EXPECT_EQ(tut->page(), 1);
    EXPECT_TRUE(DoodleSession::shown(s.find("onBoarding")));
    EXPECT_FALSE(s.frame().musicBtn()->visible());
    EXPECT_FALSE(s.frame().reset_btn()->visible());
    EXPECT_TRUE(s.frame()._backBtn()->visible());
    EXPECT_TRUE(s.tracer()->offering());  // the model is offered underneath
    EXPECT_FALSE(s.activity()->zoomPan()->pinchAttached());
    ASSERT_TRUE(s.tap("next1"));
    ASSERT_TRUE(s.tap("next1"));
    EXPECT_EQ(tut->page(), 3);
    EXPECT_FALSE(s.find("next1")->visible());
    ASSERT_TRUE(s.tap("prev"));
    EXPECT_EQ(tut->page(), 2);
    ASSERT_TRUE(s.tap("next1"));
    s.pass(500);
    ASSERT_TRUE(s.tap("okStart"));
    EXPECT_FALSE(tut->showing());
    EXPECT_TRUE(s.frame().musicBtn()->visible());
    EXPECT_TRUE(s.activity()->zoomPan()->pinchAttached());
    auto flag = s.platform().stores().open("IsometricSound").get("doodleArtTut");
    ASSERT_TRUE(flag.has_value());
    // The kind of the stored value is asserted first, because std::get throws when the variant
    // holds another type. The flag is stored as false once the tutorial has been gone through.
    ASSERT_TRUE(std::holds_alternative<bool>(*flag));
    EXPECT_FALSE(std::get<bool>(*flag));
}

// Back, then `solve` while Back's continuation is still due: the solver's tutorial taps let
// time pass, the continuation drops the board, and the solver says so instead of reading the
// tracer that is gone. The continuation's moment is swept across the solver's steps.
TEST(DoodleArt, SolveDuringBackWithTheTutorialUpFailsCleanly) {
    // Thirteen moments from 0 to 3000 ms, each in a new session. Other tests give Back 1200 ms, so
    // early turns start `solve` with the continuation still due and late ones start it with the
    // board already gone; both must report failure.
    for (int waitMs = 0; waitMs <= 3000; waitMs += 250) {
        SCOPED_TRACE(waitMs);
        DoodleSessionOptions o = withFixture();
        o.tutorialSeen = false;
        DoodleSession s(o);
        s.enter();
        s.openModel("level1");
        ASSERT_TRUE(s.activity()->tutorial() && s.activity()->tutorial()->showing());
        s.frame().bt_back();
        s.pass(waitMs);
        const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
        ASSERT_NE(solve, nullptr);
        EXPECT_TRUE((*solve)({}, s.backend()).failed());
        s.pass(3000);
        EXPECT_EQ(s.tracer(), nullptr);
        EXPECT_EQ(s.frame().state(), ActivityFrame::State::Chooser);
    }
}

TEST(DoodleArt, PinchZoomIsClampedAndPanNeedsZoom) {
    DoodleSession s(withFixture());
    s.enter();
    s.openModel("level1");
    Container* board = s.grid();
    const double fitted = s.activity()->gridScaleX();
    EXPECT_NEAR(board->width(), 0.9 * 540, 1e-6);
    // A press on the board's paper at the fitted scale does not move it.
    Point paper = s.onScreen({120, -150});
    Point before{board->x(), board->y()};
    s.backend().press(0, paper);
    s.backend().move(0, {paper.x - 60, paper.y + 40});
    s.backend().release(0, {paper.x - 60, paper.y + 40});
    EXPECT_EQ((Point{board->x(), board->y()}), before);
    // Two fingers spreading far apart: clamped at 15.
    s.backend().press(1, {250, 480});
    s.backend().press(2, {290, 480});
    // The fingers go from 40 apart to 840, a ratio of 21, so the upper limit and not the gesture
    // decides the final scale.
    for (int i = 1; i <= 20; ++i) s.backend().move(2, {290.0 + 40 * i, 480});
    s.backend().release(2, {1090, 480});
    s.backend().release(1, {250, 480});
    EXPECT_DOUBLE_EQ(board->scaleX(), 15);
    // Pinching in: no smaller than 0.8 x fitted.
    s.backend().press(1, {100, 480});
    s.backend().press(2, {500, 480});
    // Now the gap shrinks from 400 to 2, a ratio of 1 to 200, which takes the scale from 15 down
    // to the lower limit. That limit lies below the fitted scale, so panning is off again.
    for (int i = 1; i <= 20; ++i) s.backend().move(2, {500.0 - 19.9 * i, 480});
    s.backend().release(2, {102, 480});
    s.backend().release(1, {100, 480});
    EXPECT_NEAR(board->scaleX(), 0.8 * fitted, 1e-9);
    EXPECT_FALSE(s.activity()->zoomPan()->canPan());
}

TEST(DoodleArt, SolveTracesTheShippedPicturesAndTheSolveCommandGoesWithTheActivity) {
    DoodleSession s;
    s.enter();
    // One session walks through all five pictures, so each completed one must leave its mark in
    // the same file for the final check. The handler is looked up anew for each picture.
    for (const char* level : {"level1", "level2", "level3", "level4", "level5"}) {
        SCOPED_TRACE(level);
        s.openModel(level);
        ASSERT_NE(s.tracer(), nullptr);
        const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
        ASSERT_NE(solve, nullptr);
        ScriptResult r = (*solve)({}, s.backend());
        EXPECT_FALSE(r.failed()) << r.why();
        EXPECT_TRUE(s.tracer()->finished());
        s.pass(1100);
        s.frame().bt_back();
        s.pass(1200);
    }
    EXPECT_NE(s.progressText().find("<icons>true,true,true,true,true</icons>"), std::string::npos);
    // The command belongs to the running activity, so after going home the lookup has to give
    // null.
    s.doc().host().goHome();
    s.pass(50);
    EXPECT_EQ(s.platform().scriptCommands().find("solve"), nullptr);
}

// `solve` goes through the tutorial as a child would, whichever picture it comes up on; its
// last page's drawing grows from nothing and, then at scale 0, must not take the first press
// of the picture (the Cat's start marker lies where the growing stroke starts).
TEST(DoodleArt, SolvePassesTheTutorialOnEveryShippedPicture) {
    for (const char* level : {"level1", "level2", "level3", "level4", "level5"}) {
        SCOPED_TRACE(level);
        DoodleSessionOptions o;
        o.tutorialSeen = false;
        // A session per picture, because finishing the tutorial stores its flag and a second
        // picture in the same session would come up without it.
        DoodleSession s(o);
        s.enter();
        s.openModel(level);
        ASSERT_NE(s.activity()->tutorial(), nullptr);
        const ScriptHandler* solve = s.platform().scriptCommands().find("solve");
        ASSERT_NE(solve, nullptr);
        ScriptResult r = (*solve)({}, s.backend());
        EXPECT_FALSE(r.failed()) << r.why();
        ASSERT_NE(s.tracer(), nullptr);
        EXPECT_TRUE(s.tracer()->finished());
    }
}

}  // namespace
}  // namespace pintalo
