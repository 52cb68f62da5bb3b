#pragma once
// Tracing one figure on a board, segment by segment, one continuous stroke per part: the
// play rules shared by the tracing activities. The activity supplies the look through a
// TracingDressing (guides, markers, their tints) and a TracingLook (the drawn line), and
// hears the play through the callbacks.
//
// Offering a segment puts a new `hitLine` on top of the board, asks the dressing for the
// start and end markers, puts the start marker second from the top and pulses it (and the
// end marker where the look says so). A press on the start marker begins a stroke; from
// then on every pointer move of that pointer, anywhere on the screen, is followed until it
// is released (TraceGeometry says where the line goes). A move that finds the line, as
// drawn at the previous move, touching the end marker's `hitobj` accepts the segment: the
// line is redrawn exactly from A to B and stays; the next segment of the part is offered at
// once and the stroke goes on; after a part's last segment the stroke ends. Releasing
// clears the unfinished line. A segment whose two dots coincide is accepted as soon as a
// stroke is on it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/figure_tracing/FigureFile.h"
#include "activities/figure_tracing/MarkerPulse.h"
#include "activities/figure_tracing/TraceGeometry.h"
#include "platform/input/PressReach.h"
#include "platform/scope/Scope.h"
#include "platform/display/Color.h"
#include "platform/display/EventListeners.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Container;
class DisplayObject;
class InputDispatcher;
class PinchGuard;
class Shape;
class Tweens;

// The drawn line of one tracing activity.
struct TracingLook {
    double lineWidth = 2;
    Color lineColour = Color::fromRgb(0x000000);
    double tolerance = TraceTolerance;  // board units
    bool endMarkerPulses = true;
};

// What an activity shows around the tracing. Parts and dots are indices from 0 into the
// traceable parts; the offered segment runs from dot `dot` to dot `dot` + 1.
class TracingDressing {
public:
    virtual ~TracingDressing() = default;
    // A part is offered for the first time: draw its guide.
    virtual void drawPartGuide(int part) = 0;
    // The marker on the segment's start dot, placed, shown and tinted for offering. The
    // tracer then puts it second from the top of the board and pulses it.
    virtual DisplayObject& startMarker(int part, int dot) = 0;
    // The marker on the segment's end dot; its child `hitobj` (else the marker itself) is
    // the target the drawn line must reach.
    virtual DisplayObject& endMarker(int part, int dot) = 0;
    // The segment has been offered (markers placed and pulsing).
    virtual void segmentOffered(int /*part*/, int /*dot*/) {}
    // The segment has been accepted and the pulses stopped: take the glow off the markers.
    virtual void segmentAccepted(int part, int dot) = 0;
    // A part's last segment has been accepted and another part follows.
    virtual void partFinished(int /*part*/) {}
    // A pinch took strokes back: the play is at segment `dot` of `part` again, which the
    // tracer offers next. Show the part as it was with its segments before `dot` traced.
    virtual void takenBack(int part, int dot) = 0;
};

class FigureTracer {
public:
    FigureTracer(Container& board, InputDispatcher& input, Tweens& tweens, TracingDressing& dressing,
                 TracingLook look = {});
    ~FigureTracer();
    FigureTracer(const FigureTracer&) = delete;
    FigureTracer& operator=(const FigureTracer&) = delete;

    // Play events: a segment was offered, accepted (play the effect), the last one accepted.
    std::function<void()> onSegmentOffered;
    std::function<void()> onSegmentAccepted;
    std::function<void()> onFigureTraced;

    // The figure to trace; parts with fewer than two dots are dropped here.
    void setFigure(const std::vector<FigurePart>& parts);
    const std::vector<FigurePart>& designArr() const { return parts_; }
    int totalDots() const { return totalDots_; }

    // Draws the first `count` segments as restored segments, each stacked just above the
    // previous one from directly above the board's bottom child, and makes the first
    // segment not drawn the resume position. A count that would leave nothing to trace is
    // clamped to all segments but the last (logged), so the child finishes the picture
    // with one stroke. Returns the number of segments drawn.
    int restore(int count);

    // A pinch takes back the segments of its first finger's stroke; the guard must outlive
    // the tracer.
    void guardWith(PinchGuard& guard) { guard_ = &guard; }

    // The rest scale of every pulse.
    void setPulseRestScale(double scale) { restScale_ = scale; }

    // Offers the segment at the resume position.
    void offer();
    // Stops everything: stroke, pulses, the start marker's press (leaving a board).
    void stop();

    // `completedDots`: the restored count plus one for every segment offered since.
    int completedDots() const { return completedDots_; }
    int partFinal() const { return partFinal_; }
    int dotFinal() const { return dotFinal_; }
    double m() const { return m_; }
    double maxdist() const { return maxdist_; }

    bool offering() const { return offering_; }
    bool stroking() const { return stroking_; }
    bool finished() const { return totalDots_ > 0 && partFinal_ >= static_cast<int>(parts_.size()); }

    // The offered segment's ends in board units (valid while offering).
    Point segmentStart() const;
    Point segmentEnd() const;
    Container& board() const { return board_; }
    DisplayObject* startPt() const { return start_.get(); }
    DisplayObject* endPt() const { return end_.get(); }
    Shape* hitLine() const;
    // The drawn segments on the board: restored ones and accepted lines, in order.
    std::vector<Shape*> drawnSegments() const;
    // Removes the drawn segments and the offered line from the board.
    void removeDrawnSegments();

private:
    void beginStroke(int pointerId);
    void endStroke();
    void follow(Point stagePoint);
    bool lineTouchesEnd() const;
    void drawLine(Shape& line, Point from, Point to) const;
    void accept();
    void listenForPress();
    void stopListeningForPress();
    // Where the play stood when a stroke began.
    struct Position {
        int part = 0, dot = 0, completed = 0;
        std::size_t drawn = 0;
        std::vector<bool> visited;
    };
    void takeBack(const Position& before);

    Container& board_;
    InputDispatcher& input_;
    TracingDressing& dressing_;
    TracingLook look_;
    MarkerPulse startPulse_;
    MarkerPulse endPulse_;
    double restScale_ = 1;
    PinchGuard* guard_ = nullptr;

    std::vector<FigurePart> parts_;
    std::vector<bool> visitedArr_;  // per part: its guide is still to be drawn
    int totalDots_ = 0;
    int completedDots_ = 0;
    int partFinal_ = 0;
    int dotFinal_ = 0;
    double m_ = 0;
    double maxdist_ = 0;

    bool offering_ = false;
    bool stroking_ = false;
    int strokePointer_ = 0;
    WeakHandle<DisplayObject> start_;
    WeakHandle<DisplayObject> end_;
    WeakHandle<DisplayObject> hitLine_;
    std::vector<WeakHandle<DisplayObject>> drawn_;
    Scope press_;   // the start marker's press, while a segment is offered
    PressReach reach_;  // a press on the board's bg near the start marker goes to it
    Scope stroke_;  // the stage-wide move, release and cancel of the stroke being drawn
};

}  // namespace pintalo
