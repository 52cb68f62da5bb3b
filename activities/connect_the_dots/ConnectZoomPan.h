#pragma once
// Panning and pinch zoom of the Connect the Dots board. A press on the board's paper (a
// drawing whose name holds "dummy") starts a pan: the board follows the finger with its
// reference point kept inside a rectangle that depends on the board's size at that moment;
// the release ends it. A pinch scales the board about the pinch's centre, its scale kept
// between 0.8 x the scale it had when the zoom was attached and 12; a pinch also ends a pan.

#include <functional>

#include "frame/ScreenMetrics.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PinchRecognizer.h"

namespace pintalo {
class Container;
class DisplayObject;
class InputDispatcher;
}  // namespace pintalo

namespace pintalo::connect {

class ConnectZoomPan {
public:
    ConnectZoomPan(InputDispatcher& input, Container& board, const ScreenMetrics& screen);
    ~ConnectZoomPan();
    ConnectZoomPan(const ConnectZoomPan&) = delete;
    ConnectZoomPan& operator=(const ConnectZoomPan&) = delete;

    // Pinch zoom from now on, with the board's present scale as the reference of its floor.
    void attachPinch();
    void detachPinch();
    double scaleAtAttaching() const { return attachedScale_; }

    // A press somewhere: starts a pan when it is on the paper. True when it did.
    bool press(const DisplayObject* target);
    void release();
    void stopPan();
    bool panning() const { return panning_; }
    // The rectangle the board's reference point stays in, in its parent's coordinates.
    Rect panBounds() const;
    // One pinch step of factor `f` about a stage point.
    void zoomBy(double f, Point stageCentre);

    // A pan or a pinch begins (the board stops whatever animation it was in).
    std::function<void()> onTouched;

    static bool onPaper(const DisplayObject* target);

private:
    InputDispatcher& input_;
    WeakHandle<Container> board_;
    ScreenMetrics screen_;
    PinchRecognizer pinch_;
    double attachedScale_ = 1;
    bool panning_ = false;
};

}  // namespace pintalo::connect
