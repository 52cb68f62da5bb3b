#pragma once
// Pinch zoom and pan of a tracing board. Each pinch step scales the board about the pinch
// centre (the board point under the centre stays put) by the step's factor, clamped so
// that the board's scale stays between 0.8 x its fitted scale and 15. A pan drags the
// board with its reference point kept inside a rectangle centred on the screen centre, as
// wide and tall as the board is displayed when the pan starts; releasing anywhere ends it.
// Whether a press may start a pan is the activity's rule (canPan).

#include <memory>

#include "platform/display/EventListeners.h"
#include "platform/scope/Scope.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PinchRecognizer.h"

namespace pintalo {

class DisplayObject;
class InputDispatcher;

class BoardZoomPan {
public:
    static constexpr double MinOfFitted = 0.8;
    static constexpr double MaxScale = 15;

    enum class PanRule {
        ZoomedInOnly,  // only while the board is bigger than its fitted scale
        Always,
    };

    BoardZoomPan(InputDispatcher& input, DisplayObject& board, PanRule rule);
    ~BoardZoomPan();
    BoardZoomPan(const BoardZoomPan&) = delete;
    BoardZoomPan& operator=(const BoardZoomPan&) = delete;

    void setFittedScale(double scale) { fitted_ = scale; }
    double fittedScale() const { return fitted_; }

    // Pinch zoom: follows two fingers that go down on the board.
    void attachPinch();
    void detachPinch();
    bool pinchAttached() const { return pinch_.attached(); }
    // One pinch step of factor `f` about a stage point.
    void zoomBy(double f, Point stageCentre);

    bool canPan() const;
    // A press that may start a pan (on a background): drags the board when the rule allows.
    void pressToPan();
    bool panning() const;
    // The rectangle the board's reference point stays in, in its parent's coordinates.
    Rect panBounds() const;

private:
    InputDispatcher& input_;
    WeakHandle<DisplayObject> board_;
    PanRule rule_;
    double fitted_ = 1;
    PinchRecognizer pinch_;
    Scope listeners_;  // the stage-wide release that ends a pan
    bool dragging_ = false;
};

}  // namespace pintalo
