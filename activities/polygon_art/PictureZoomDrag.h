#pragma once
// Dragging and pinch-zooming the picture. A press on the picture (or on the background) that
// then moves drags it until the release anywhere, its reference point (its centre) kept
// inside the rectangle with left and top (W - w/2, H - h/3) and width and height
// (0.9 w - W, 0.8 h - H), W x H the screen and w x h the picture's size when the drag starts;
// while a press is down, other presses start nothing. A press that does not move (a tap on a
// region) leaves the picture where it is, even where it stands outside that rectangle. Each pinch step scales the picture about the pinch's centre by the step's factor,
// clamped so that its scale stays between 0.8 x its scale at the opening and 15; a pinch
// ends any drag. Everything goes through the opening's scope.

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/scope/Scope.h"

namespace pintalo {
class DisplayObject;
class InputDispatcher;
struct ScreenMetrics;
}  // namespace pintalo

namespace pintalo::polygon {

class PictureZoomDrag {
public:
    PictureZoomDrag(InputDispatcher& input, const ScreenMetrics& screen);
    ~PictureZoomDrag();
    PictureZoomDrag(const PictureZoomDrag&) = delete;
    PictureZoomDrag& operator=(const PictureZoomDrag&) = delete;

    // Starts both on the picture (its scale now is `scalex`); presses on `background` drag too.
    void start(Scope& scope, DisplayObject& picture, DisplayObject* background);
    // Both stop; a drag in progress ends.
    void stop();
    bool active() const { return active_; }
    bool dragging() const { return dragging_; }
    // How far a press moves before the picture follows it (stage pixels).
    static constexpr double kDragSlop = 6;

    // One pinch step about a stage point.
    void zoomBy(double factor, Point stageCentre);
    // The rectangle a drag keeps the picture's centre in, for its size now.
    Rect dragBounds() const;
    double scalex() const { return scalex_; }

private:
    void press(Point stagePoint);
    void moved(Point stagePoint);
    void release();

    InputDispatcher& input_;
    const ScreenMetrics& screen_;
    WeakHandle<DisplayObject> picture_;
    PinchRecognizer pinch_;
    double scalex_ = 1;
    bool active_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    Point pressAt_;
};

}  // namespace pintalo::polygon
