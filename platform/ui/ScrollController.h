#pragma once
// A touch scroll view: a finger drag along the axis scrolls the content inside a view port,
// with inertia, friction and a rubber band past the ends that springs back.
//
// The content is a child of a filled container; the view port is a rectangle in the
// container's coordinates, and the content is clipped to it (through the content's clip
// rectangle, kept in step as it moves). A drag that starts inside the view port and goes a
// few pixels along the axis takes the gesture from the content, so no tap reaches it; a
// press while the content moves stops it and is not a tap either (content that is only
// settling its last pixels, and looks still, comes to rest and is tapped). A tap at rest
// reaches the content as usual. Content that fits the view port does not scroll. The content may be
// scaled. Motion is ticked by the scheduler's frames only while something moves. The content
// is shown on whole device pixels along the axis; the motion itself keeps its exact position.

#include <optional>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/display/Container.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo {

enum class ScrollAxis { Vertical, Horizontal };

class ScrollController {
public:
    // The dispatcher and scheduler must outlive the controller.
    ScrollController(InputDispatcher& input, Scheduler& scheduler, ScrollAxis axis);
    // Destroying the controller detaches it.
    ~ScrollController();
    ScrollController(const ScrollController&) = delete;
    ScrollController& operator=(const ScrollController&) = delete;

    ScrollAxis axis() const { return axis_; }

    // Starts scrolling `content`, a child of `container`, inside `viewport` (container
    // coordinates). The content's current position is kept, pulled inside the scroll range.
    // Refused with a debug line when the content is not a child of the container. Attaching
    // again first detaches from the previous content.
    bool attach(DisplayObject& content, Container& container, Rect viewport);
    // Stops all handling: the content keeps its position, loses its clip and hears every
    // touch again.
    void detach();
    bool attached() const;

    // The top-left corner of the visible window in content coordinates.
    Point scrollPosition() const;
    // Scrolls at once, clamped to the range along the axis (the other coordinate is kept);
    // any motion stops.
    void scrollTo(Point position);
    // Dragged by a finger, coasting or springing back.
    bool isMoving() const;
    // Where the scrollable content ends along the axis, in content coordinates, in place of
    // the end of its drawing (a strip whose last buttons are hidden ends before them). The
    // position is pulled inside the new range at once.
    void setContentEnd(std::optional<double> end);

    // Distance in stage pixels a finger goes along the axis before the drag scrolls.
    static constexpr double kDragThreshold = 10;

private:
    enum class State { Idle, Pending, Dragging, Coasting };
    struct Sample {
        double timeMs;
        double position;  // finger along the axis, container coordinates
    };

    void onPointer(const PointerSample& s);
    // The wheel over the view port moves the content as a drag by `delta` would, without
    // inertia and never past the ends.
    bool wheel(Point stagePoint, Point delta);
    void press(const PointerSample& s);
    void move(const PointerSample& s);
    void release(bool fling);
    void tick(double dtMs);
    void startTicking();
    void stopMotion();

    DisplayObject* content() const;
    Container* container() const;
    // Finger position along the axis in container coordinates.
    double along(Point stagePoint) const;
    double across(Point stagePoint) const;
    double scale() const;  // the content's scale along the axis
    // The content's offset along the axis (its x or y), and its allowed range.
    double offset() const;
    void setOffset(double v);
    // The offset nearest `v` that puts the content on whole device pixels along the axis.
    double onWholePixels(double v) const;
    void range(double& minOffset, double& maxOffset) const;
    double clampOffset(double v) const;
    void updateClip();

    InputDispatcher& input_;
    Scheduler& scheduler_;
    ScrollAxis axis_;
    WeakHandle<DisplayObject> content_;
    WeakHandle<DisplayObject> container_;
    Rect viewport_;
    std::optional<double> contentEnd_;
    std::optional<InputDispatcher::ObserverId> observer_;
    std::optional<InputDispatcher::ObserverId> wheelObserver_;
    TimerHandle ticker_;

    State state_ = State::Idle;
    int pointer_ = 0;
    Point pressAt_;
    double grabFinger_ = 0;  // finger along the axis where the drag took hold
    double grabOffset_ = 0;  // unbounded content offset at that moment
    std::vector<Sample> samples_;
    double velocity_ = 0;    // container pixels per second along the axis
    // The last offset set, exactly, and where it put the content (on whole pixels).
    std::optional<double> exact_;
    double shown_ = 0;
};

}  // namespace pintalo
