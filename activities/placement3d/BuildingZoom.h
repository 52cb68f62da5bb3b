#pragma once
// Pinch zoom and drag of the building area. A pinch stops a drag, then scales the area about
// the pinch centre by the step's factor, clamped so that its scale stays between 0.8 x its
// scale at set-up and 1.5, and keeps its reference point (the bottom centre) between
// W - w/2 and w/2 across and between H and h down, for an area w x h on a W x H screen. A drag
// moves it inside the same rectangle until the finger lifts.

#include <functional>

#include "frame/ScreenMetrics.h"
#include "platform/anim/Drag.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PinchRecognizer.h"

namespace pintalo {

class DisplayObject;
class InputDispatcher;

namespace placement {

class BuildingZoom {
public:
    BuildingZoom(InputDispatcher& input, const ScreenMetrics& screen);
    ~BuildingZoom();
    BuildingZoom(const BuildingZoom&) = delete;
    BuildingZoom& operator=(const BuildingZoom&) = delete;

    // Follows pinches on the area, whose scale at set-up is `scalex`.
    void attach(DisplayObject& area, double scalex);
    // Stops following pinches and drags.
    void detach();
    bool attached() const;

    // onGesture: one pinch step.
    void zoomBy(double factor, Point stageCentre);
    // beginPan / endPan: a press on the area's ground, the pointer's moves, the release.
    void beginPan(Point stagePoint);
    void panTo(Point stagePoint);
    void endPan();
    bool panning() const { return drag_.active(); }

    // Where the reference point may go, in the area's parent (stage) coordinates.
    Rect dragRect() const;

    // Called when a pinch begins (the activity ends a swipe then).
    std::function<void()> onPinchBegin;

private:
    void clampPosition();

    InputDispatcher& input_;
    const ScreenMetrics& screen_;
    WeakHandle<DisplayObject> area_;
    double scalex_ = 1;
    PinchRecognizer pinch_;
    Drag drag_;
};

}  // namespace placement
}  // namespace pintalo
