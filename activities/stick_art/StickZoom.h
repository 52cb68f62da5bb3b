#pragma once
// Stick Art's pinch zoom: a pinch recogniser on the board, made anew at every opening, whose
// base is the board's scale at that moment. On the start of a pinch and on every change the
// board is scaled about the pinch centre by the reported factor, clamped so that its scale
// stays between 0.8 x the base and 15.

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PinchRecognizer.h"

namespace pintalo {

class DisplayObject;
class InputDispatcher;

class StickZoom {
public:
    static constexpr double MinOfBase = 0.8;
    static constexpr double MaxScale = 15;

    // zoomSettings: the recogniser follows fingers that go down on the board.
    StickZoom(InputDispatcher& input, DisplayObject& board);
    ~StickZoom();
    StickZoom(const StickZoom&) = delete;
    StickZoom& operator=(const StickZoom&) = delete;

    // onGesture: one pinch report of factor `f` about a stage point.
    void onGesture(double f, Point stageCentre);
    double base() const { return base_; }
    // Ends the recogniser (Back).
    void end();

private:
    WeakHandle<DisplayObject> board_;
    double base_ = 1;
    PinchRecognizer pinch_;
};

}  // namespace pintalo
