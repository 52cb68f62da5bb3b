#pragma once
// Doodle Art's look of the figure tracing: one grey guide of the part being traced, a thin
// black line of the segments offered so far in the part, and three markers made from `cDot`
// that travel from dot to dot: `startPt` (glowing and pulsing on the offered segment's
// start), `endPt` (hidden, its `hitobj` the target) and `lastPt` (the part's last dot).

#include <memory>

#include "activities/figure_tracing/FigureTracer.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Clip;
class Container;
class Shape;
class SymbolLibrary;

class DoodleDressing : public TracingDressing {
public:
    static constexpr uint32_t Glow = 0x50FDBD;
    static constexpr uint32_t GuideColour = 0x999999;
    static constexpr double GuideWidth = 1;
    static constexpr double CurrentWidth = 1;
    static constexpr double StartSize = 15;  // board units
    static constexpr double MarkerSize = 20;

    explicit DoodleDressing(Container& board);
    // The tracer whose segments the dressing shows (made after the dressing).
    void bind(const FigureTracer& tracer) { tracer_ = &tracer; }
    ~DoodleDressing() override;

    // Makes `lastPt`, `endPt` (20 x 20) and `startPt` (15 x 15) in their drawn look and puts
    // them on the board. False (logged) when the package has no `cDot`.
    bool makeMarkers(const SymbolLibrary& symbols);
    double startRestScale() const;

    void drawPartGuide(int part) override;
    DisplayObject& startMarker(int part, int dot) override;
    DisplayObject& endMarker(int part, int dot) override;
    void segmentOffered(int part, int dot) override;
    void segmentAccepted(int part, int dot) override;
    void partFinished(int part) override;
    void takenBack(int part, int dot) override;

    // Clears the guide and the current-segment drawings (leaving or finishing the board).
    void clearDrawings();
    void hideLastPt();
    // Removes everything the dressing put on the board.
    void removeAll();

    DisplayObject* startPt() const { return startPt_.get(); }
    DisplayObject* endPt() const { return endPt_.get(); }
    DisplayObject* lastPt() const { return lastPt_.get(); }
    Shape* guide() const;
    Shape* currentLine() const;

private:
    Shape& onBoardAtBottom(std::unique_ptr<Shape>& parked, WeakHandle<DisplayObject>& handle, const char* name);
    void park(std::unique_ptr<Shape>& parked, WeakHandle<DisplayObject>& handle);
    void glowOff(DisplayObject* marker);
    void drawCurrent(Point a, Point b);

    Container& board_;
    const FigureTracer* tracer_ = nullptr;
    WeakHandle<DisplayObject> startPt_, endPt_, lastPt_;
    WeakHandle<DisplayObject> guide_, current_;
    // The guide and current-segment shapes while they are off the board.
    std::unique_ptr<Shape> parkedGuide_, parkedCurrent_;
    // Stands in when a marker is missing, so the tracer always has an object.
    std::unique_ptr<Container> spare_;
};

}  // namespace pintalo
