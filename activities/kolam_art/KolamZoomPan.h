#pragma once
// Pinch zoom and pan of the kolam's grid. Each pinch event with factors fx, fy multiplies both
// scales of the grid by (fx + fy) / 2, about the grid's origin (the lattice centre), when the
// horizontal scale times fx stays between the zoom base and three times it (both included);
// otherwise the event is ignored. A press on a background drags the grid with its origin kept
// inside a rectangle centred on the screen, as wide and tall as the grid is shown; a release
// anywhere ends the drag. A zoom step ends a drag and brings the origin back inside the
// rectangle of the new size.

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class Container;
class DisplayObject;
class InputDispatcher;

class KolamZoomPan {
public:
    KolamZoomPan(InputDispatcher& input, Container& grid, Scope& opening);
    ~KolamZoomPan();
    KolamZoomPan(const KolamZoomPan&) = delete;
    KolamZoomPan& operator=(const KolamZoomPan&) = delete;

    // The grid's fitted horizontal scale: the smallest zoom.
    void setBase(double scaleX) { base_ = scaleX; }
    double base() const { return base_; }

    // Pinch events on the stage zoom (onZoom) until stopZoom.
    void listenForZoom();
    void stopZoom();
    bool zoomListened() const { return zoom_.held() > 0; }
    void onZoom(double fx, double fy);

    // A press on `background` starts a pan (startMove); a release on the stage ends it.
    void panFrom(DisplayObject& background);
    void startMove();
    void stopMove();
    bool panning() const { return dragging_; }
    Rect panBounds() const;

    // Leaving: no zoom, no pan, no drag.
    void stop();

private:
    InputDispatcher& input_;
    WeakHandle<Container> grid_;
    Scope zoom_;
    Scope pan_;
    double base_ = 1;
    bool dragging_ = false;
};

}  // namespace pintalo
