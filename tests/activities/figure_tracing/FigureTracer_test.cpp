/*
 * Drives a FigureTracer with made-up pointer events on a small scaled board, and checks which
 * lines it draws, accepts, erases and restores. Tests speak in board units; the fixture turns them
 * into stage points and sends them through the InputDispatcher, and the tracer answers through its
 * two callbacks and the TestDressing, which places the markers and records the calls. A figure
 * goes in by setFigure, restore and offer, in that order, before the first press. The last two
 * tests leave the tracer aside and try BoardZoomPan on the same board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "activities/figure_tracing/BoardZoomPan.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tweens.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"

namespace pintalo {
namespace {

// A marker: a container whose `hitobj` child is a 20 x 20 square about its origin.
Container& makeMarker(Container& board, const std::string& name) {
    auto& m = board.add<Container>();
    m.setName(name);
    auto& hit = m.add<Container>();
    hit.setName("hitobj");
    auto& s = hit.add<Shape>();
    // The square is the marker's touch area: for a dot at (60, 0) it begins at x = 50, which is
    // where an arriving line first meets it.
    s.graphics().beginFill(Color::fromRgb(0x50FDBD));
    s.graphics().drawRect(-10, -10, 20, 20);
    s.graphics().endFill();
    return m;
}

// The simplest dressing: one travelling start and end marker, and a record of the calls.
class TestDressing : public TracingDressing {
public:
    // The tracer is taken as a reference to a pointer because the tracer needs the dressing to be
    // built first. The marker methods read the pointer when they are called, so it must be set by
    // then.
    TestDressing(Container& board, FigureTracer*& tracer) : board_(board), tracer_(tracer) {
        start = &makeMarker(board, "startPt");
        end = &makeMarker(board, "endPt");
    }
    void drawPartGuide(int part) override { guides.push_back(part); }
    DisplayObject& startMarker(int, int) override {
        start->setPosition(tracer_->segmentStart().x, tracer_->segmentStart().y);
        start->setVisible(true);
        return *start;
    }
    DisplayObject& endMarker(int, int) override {
        end->setPosition(tracer_->segmentEnd().x, tracer_->segmentEnd().y);
        // The end marker is never shown here, yet strokes are still accepted at it: being a target
        // does not depend on being visible.
        end->setVisible(false);
        return *end;
    }
    void segmentAccepted(int part, int dot) override {
        accepted.push_back({part, dot});
        // The next call of startMarker shows the marker again at its new place.
        start->setVisible(false);
    }
    void partFinished(int part) override { finishedParts.push_back(part); }
    void takenBack(int part, int dot) override { takenBackTo.push_back({part, dot}); }

    Container* start;
    Container* end;
    std::vector<int> guides;
    std::vector<std::pair<int, int>> accepted;
    std::vector<int> finishedParts;
    std::vector<std::pair<int, int>> takenBackTo;

private:
    Container& board_;
    FigureTracer*& tracer_;
};

class FigureTracerTest : public ::testing::Test {
protected:
    FigureTracerTest() : stage(400, 600), input(stage), tweens(scheduler) {
        board = &stage.add<Container>();
        board->setName("grid");
        auto& bg = board->add<Shape>();  // the board's bottom child
        bg.setName("bg");
        board->setPosition(200, 300);
        board->setScale(2);  // board units are half a stage pixel wide... two pixels each
        dressing = std::make_unique<TestDressing>(*board, tracerPtr);
    }

    // Sets the tracer pointer before setFigure, restore and offer, since the dressing's markers
    // read the tracer through it. Restoring comes before offering so that the offered segment is
    // the first one not yet drawn. A test that starts a second time resets the old tracer first,
    // because make_unique would otherwise build the new one while the old one still exists.
    void start(const std::vector<FigurePart>& parts, int restored = 0) {
        tracer = std::make_unique<FigureTracer>(*board, input, tweens, *dressing);
        tracerPtr = tracer.get();
        tracer->onFigureTraced = [this] { ++traced; };
        tracer->onSegmentAccepted = [this] { ++sounds; };
        tracer->setFigure(parts);
        tracer->restore(restored);
        tracer->offer();
    }
    // With the board at (200, 300) and scale 2, board point (60, 0) becomes stage point (320,
    // 300).
    Point screen(Point boardPoint) const { return board->localToGlobal(boardPoint); }
    void press(Point b) { input.pointerDown(0, screen(b)); }
    void move(Point b) { input.pointerMove(0, screen(b)); }
    void release(Point b) { input.pointerUp(0, screen(b)); }
    // No line at all reads as an empty rectangle here and as empty below, so tests need not tell a
    // missing line from a cleared one.
    Rect lineBounds() const { return tracer->hitLine() ? tracer->hitLine()->drawing().bounds() : Rect{}; }
    bool lineEmpty() const { return !tracer->hitLine() || tracer->hitLine()->drawing().empty(); }

    // Declaration order matters: input is built on stage and tweens on scheduler. Members are
    // destroyed in reverse, so the tracer goes first, while the board, input, tweens and dressing
    // it was given still exist.
    Stage stage;
    InputDispatcher input;
    Scheduler scheduler;
    Tweens tweens;
    Container* board = nullptr;
    FigureTracer* tracerPtr = nullptr;
    std::unique_ptr<TestDressing> dressing;
    std::unique_ptr<FigureTracer> tracer;
    int traced = 0;
    int sounds = 0;
};

const FigurePart twoDots{{0, 0}, {60, 0}};
// Four dots make three segments; the side back to (0, 0) is not part of the figure.
const FigurePart square{{0, 0}, {60, 0}, {60, 60}, {0, 60}};

TEST_F(FigureTracerTest, ATwoDotPartIsOneStroke) {
    start({twoDots, {{0, 80}, {60, 80}}});
    // Both counts go by segments: two parts of two dots give a total of 2, and the segment on
    // offer already counts as completed, hence 1 before anything is drawn.
    EXPECT_EQ(tracer->totalDots(), 2);
    EXPECT_EQ(tracer->completedDots(), 1);
    press({0, 0});
    ASSERT_TRUE(tracer->stroking());
    move({30, 0});
    move({60, 0});
    move({62, 0});  // the line drawn at the previous move reaches B
    EXPECT_EQ(dressing->accepted.size(), 1u);
    EXPECT_FALSE(tracer->stroking());  // the part is done: the stroke ended
    EXPECT_EQ(tracer->partFinal(), 1);
    EXPECT_EQ(tracer->completedDots(), 2);
    EXPECT_EQ(dressing->finishedParts, (std::vector<int>{0}));
    // The accepted line shows exactly the segment and stays.
    ASSERT_EQ(tracer->drawnSegments().size(), 1u);
    Rect drawn = tracer->drawnSegments()[0]->drawing().bounds();
    // The line reaches 1 unit past its ends, so a segment from 0 to 60 has bounds from -1 to 61,
    // although the finger went on to 62.
    EXPECT_NEAR(drawn.x, -1, 1e-9);
    EXPECT_NEAR(drawn.right(), 61, 1e-9);
    EXPECT_EQ(sounds, 1);
}

TEST_F(FigureTracerTest, AWholePartInOneStrokeThenALiftBetweenParts) {
    start({square, twoDots});
    press({0, 0});
    // The small extra moves to (60, 2), (58, 60) and (-2, 60) are needed: a move is judged by the
    // line the previous one drew, so reaching a dot is only noticed at the move after it.
    for (Point p : {Point{30, 0}, Point{60, 0}, Point{60, 2}, Point{60, 30}, Point{60, 60}, Point{58, 60},
                    Point{30, 60}, Point{0, 60}, Point{-2, 60}})
        move(p);
    EXPECT_EQ(dressing->accepted.size(), 3u);
    EXPECT_EQ(tracer->partFinal(), 1);
    EXPECT_FALSE(tracer->stroking());
    // Moving on without lifting draws nothing on the next part.
    move({0, 0});
    move({30, 0});
    EXPECT_TRUE(lineEmpty());
    release({30, 0});
    press({0, 0});  // the new start marker
    move({30, 0});
    EXPECT_FALSE(lineEmpty());
    move({60, 0});
    move({61, 0});
    EXPECT_EQ(traced, 1);
    EXPECT_TRUE(tracer->finished());
    EXPECT_EQ(tracer->completedDots(), tracer->totalDots());
    // The guide is asked for once per part, not again for the lift and the new press.
    EXPECT_EQ(dressing->guides, (std::vector<int>{0, 1}));
}

TEST_F(FigureTracerTest, SlopedLineDrawsWithin15UnitsAndFreezesBeyond) {
    start({{{0, 0}, {90, 90}}});
    // An offset of (d * n, -d * n) is d units long and square to the 45 degree segment, so adding
    // it to (20, 20) changes the distance from the line but not the foot.
    const double n = 1 / std::sqrt(2.0);
    press({0, 0});
    move({20 + 14 * n, 20 - 14 * n});  // 14 units from the line: the line runs to the foot (20, 20)
    Rect at20 = lineBounds();
    EXPECT_NEAR(at20.right(), 21, 1e-6);
    move({40 + 15 * n, 40 - 15 * n});  // 15 units: nothing changes
    // The limit is exclusive: 14 units still draw, 15 do not. The line already drawn stays, unlike
    // on an axis-parallel segment, where it is cleared.
    EXPECT_EQ(lineBounds(), at20);
    move({45, 45});
    EXPECT_NEAR(lineBounds().right(), 46, 1e-6);
    EXPECT_TRUE(dressing->accepted.empty());
}

TEST_F(FigureTracerTest, AxisParallelLinesFollowTheAxisAndClearAt15Sideways) {
    start({{{0, 0}, {0, 90}}});
    press({0, 0});
    move({10, 40});  // follows y only
    Rect r = lineBounds();
    EXPECT_NEAR(r.x, -1, 1e-9);
    EXPECT_NEAR(r.bottom(), 41, 1e-9);
    move({-14, 50});
    EXPECT_NEAR(lineBounds().bottom(), 51, 1e-9);
    move({15, 55});  // 15 sideways within reach of B: cleared
    EXPECT_TRUE(lineEmpty());
    // Clearing the line does not end the stroke, so coming back to the axis draws again without a
    // new press.
    EXPECT_TRUE(tracer->stroking());
    move({0, 60});
    EXPECT_FALSE(lineEmpty());
}

TEST_F(FigureTracerTest, DraggingPastBWithinOneLengthStillAccepts) {
    start({{{0, 0}, {60, 0}, {60, 60}}});
    press({0, 0});
    move({20, 0});
    move({110, 0});  // past B, still within 60 of it: the line runs past B
    EXPECT_NEAR(lineBounds().right(), 111, 1e-9);
    // The line before this move ended at 20, short of B's target, which begins at 50, so nothing
    // is accepted yet.
    EXPECT_TRUE(dressing->accepted.empty());
    move({115, 0});  // now the line as drawn touches B's target
    EXPECT_EQ(dressing->accepted.size(), 1u);
    // Far past B (more than one length) nothing happens at all.
    move({60, 20});
    move({60, 200});
    EXPECT_EQ(dressing->accepted.size(), 1u);
    // The last move was 140 from B on a segment 60 long, so the line still ends at 20, plus its 1
    // unit margin.
    EXPECT_NEAR(lineBounds().bottom(), 21, 1e-9);
}

TEST_F(FigureTracerTest, ReleaseErasesOnlyTheUnfinishedLine) {
    start({square});
    press({0, 0});
    move({60, 0});
    move({61, 0});
    ASSERT_EQ(dressing->accepted.size(), 1u);
    move({60, 30});
    EXPECT_FALSE(lineEmpty());
    const int offered = tracer->completedDots();
    release({60, 30});
    EXPECT_TRUE(lineEmpty());
    EXPECT_FALSE(tracer->stroking());
    EXPECT_TRUE(tracer->offering());
    EXPECT_EQ(tracer->dotFinal(), 1);
    // Only the unfinished line is lost: one accepted segment plus the one on offer still make 2.
    EXPECT_EQ(tracer->completedDots(), offered);
    ASSERT_EQ(tracer->drawnSegments().size(), 1u);
    EXPECT_FALSE(tracer->drawnSegments()[0]->drawing().empty());
    // Moves after the release are not followed; a press away from the marker starts nothing.
    move({60, 40});
    EXPECT_TRUE(lineEmpty());
    press({200, 200});
    move({60, 40});
    EXPECT_TRUE(lineEmpty());
    release({60, 40});
    // Pressing the start marker again resumes the segment.
    press({60, 0});
    move({60, 40});
    EXPECT_FALSE(lineEmpty());
}

TEST_F(FigureTracerTest, RestoredSegmentsStackAboveTheBottomChildAndResume) {
    // A count of 2 covers the single segment of the first part and the first side of the square,
    // so tracing resumes in part 1 at dot 1.
    start({twoDots, square}, 2);
    auto drawn = tracer->drawnSegments();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(board->getChildIndex(*drawn[0]), 1);
    EXPECT_EQ(board->getChildIndex(*drawn[1]), 2);
    EXPECT_EQ(tracer->partFinal(), 1);
    EXPECT_EQ(tracer->dotFinal(), 1);
    EXPECT_EQ(tracer->completedDots(), 3);  // two drawn, plus the offered one
    EXPECT_EQ(tracer->segmentStart(), (Point{60, 0}));
    // The start marker sits just under the new line, on top of the board.
    EXPECT_EQ(board->getChildIndex(*dressing->start), board->numChildren() - 2);
    EXPECT_EQ(tracer->hitLine(), board->getChildAt(board->numChildren() - 1));
}

TEST_F(FigureTracerTest, AStoredCountAtOrBeyondTheFigureResumesAtItsLastSegment) {
    // The figure has 1 + 3 = 4 segments. A count of 4 or more is cut to 3, so there is always a
    // last segment left to draw.
    for (int stored : {4, 5, 400}) {
        SCOPED_TRACE(stored);
        log::CaptureForTest capture;
        start({twoDots, square}, stored);
        EXPECT_EQ(tracer->drawnSegments().size(), 3u);
        EXPECT_EQ(tracer->completedDots(), 4);
        EXPECT_EQ(tracer->partFinal(), 1);
        EXPECT_EQ(tracer->dotFinal(), 2);
        EXPECT_TRUE(capture.contains("not below"));
        // The passes share one board, so the lines of this pass are taken off it before its tracer
        // goes.
        tracer->removeDrawnSegments();
        tracer.reset();
    }
}

TEST_F(FigureTracerTest, ASegmentOfCoincidentDotsIsAcceptedWhenTheStrokeIsOnIt) {
    // Two equal dots give no length to draw along, so the press on the marker is enough, and the
    // same stroke carries on with the segment to (60, 0).
    start({{{0, 0}, {0, 0}, {60, 0}}, {{5, 5}, {5, 5}}});
    press({0, 0});
    EXPECT_EQ(dressing->accepted.size(), 1u);  // at the press
    EXPECT_TRUE(tracer->stroking());
    move({60, 0});
    move({61, 0});
    EXPECT_EQ(dressing->accepted.size(), 2u);
    press({5, 5});  // a part of one coincident pair: one press finishes it
    EXPECT_EQ(traced, 1);
}

TEST_F(FigureTracerTest, TheStartMarkerPulsesAndStopsAtItsRestScale) {
    start({square});
    tracer->stop();
    tracer.reset();
    dressing->start->setScale(0.75);
    start({square});
    tracer->setPulseRestScale(0.75);
    tracer->offer();  // re-offer with the rest scale set
    // Time moves only by these calls, in 16 ms steps. By 480 ms the marker has grown from 0.75 to
    // above 1.3, and by 992 ms it is almost back.
    for (int t = 1; t <= 30; ++t) scheduler.advanceTo(t * 16.0);  // 480 ms: nearly doubled
    EXPECT_GT(dressing->start->scaleX(), 1.3);
    for (int t = 31; t <= 62; ++t) scheduler.advanceTo(t * 16.0);
    EXPECT_LT(dressing->start->scaleX(), 0.9);
    press({0, 0});
    move({60, 0});
    move({61, 0});
    // Only the start marker was scaled by hand, so the 0.75 on the end marker comes from the
    // tracer's rest scale.
    EXPECT_DOUBLE_EQ(dressing->end->scaleX(), 0.75);
}

// ---- Zoom and pan. ----

TEST_F(FigureTracerTest, ZoomStaysBetweenFourFifthsOfTheFittedScaleAnd15) {
    BoardZoomPan zoom(input, *board, BoardZoomPan::PanRule::ZoomedInOnly);
    zoom.setFittedScale(2);
    const Point centre{250, 320};
    // The board point under the fingers, here (25, 10), must stay there through each zoom, even
    // when the scale is held at a limit.
    const Point under = board->globalToLocal(centre);
    zoom.zoomBy(0.1, centre);
    // Scale 2 times 0.1 would be 0.2; it is held at 0.8 * 2 = 1.6. The next factors start from
    // that held value: 1.6 * 3 = 4.8, and then 4800 is held at 15.
    EXPECT_DOUBLE_EQ(board->scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(board->scaleY(), 1.6);
    Point now = board->localToGlobal(under);
    EXPECT_NEAR(now.x, centre.x, 1e-9);
    EXPECT_NEAR(now.y, centre.y, 1e-9);
    zoom.zoomBy(3, centre);
    EXPECT_DOUBLE_EQ(board->scaleX(), 4.8);
    zoom.zoomBy(1000, centre);
    EXPECT_DOUBLE_EQ(board->scaleX(), 15);
    now = board->localToGlobal(under);
    EXPECT_NEAR(now.x, centre.x, 1e-9);
    EXPECT_NEAR(now.y, centre.y, 1e-9);
}

TEST_F(FigureTracerTest, PanOnlyWhileZoomedInAndKeptInsideTheBoardSizedRectangle) {
    // Give the board a size: a 100 x 100 background.
    auto* bg = board->childAs<Shape>("bg");
    bg->graphics().beginFill(Color::fromRgb(0xFFFFFF));
    bg->graphics().drawRect(-50, -50, 100, 100);
    bg->graphics().endFill();
    BoardZoomPan zoom(input, *board, BoardZoomPan::PanRule::ZoomedInOnly);
    zoom.setFittedScale(2);
    input.pointerDown(0, {150, 250});
    zoom.pressToPan();
    // At exactly the fitted scale the board does not count as zoomed in, so the press starts no
    // pan.
    EXPECT_FALSE(zoom.panning());
    input.pointerMove(0, {100, 100});
    EXPECT_EQ(board->x(), 200);
    input.pointerUp(0, {100, 100});

    zoom.zoomBy(1.5, {200, 300});  // scale 3: shown 300 x 300
    input.pointerDown(0, {200, 300});
    zoom.pressToPan();
    EXPECT_TRUE(zoom.panning());
    // The rectangle has the board's shown size and is centred on its position (200, 300), so x may
    // run from 50 to 350 and y from 150 to 450.
    EXPECT_EQ(zoom.panBounds(), (Rect{50, 150, 300, 300}));
    input.pointerMove(0, {260, 320});
    // The finger went 60 right and 20 down from its press, and the board moves by the same stage
    // distance, whatever its scale.
    EXPECT_DOUBLE_EQ(board->x(), 260);
    EXPECT_DOUBLE_EQ(board->y(), 320);
    input.pointerMove(0, {-900, 2000});  // held at the rectangle's corner
    EXPECT_DOUBLE_EQ(board->x(), 50);
    EXPECT_DOUBLE_EQ(board->y(), 450);
    input.pointerUp(0, {-900, 2000});
    EXPECT_FALSE(zoom.panning());
    input.pointerMove(0, {200, 300});
    EXPECT_DOUBLE_EQ(board->x(), 50);

    BoardZoomPan always(input, *board, BoardZoomPan::PanRule::Always);
    always.setFittedScale(100);
    // Scale 3 is far below a fitted 100, so the other rule would refuse a pan here.
    EXPECT_TRUE(always.canPan());
}

}  // namespace
}  // namespace pintalo
