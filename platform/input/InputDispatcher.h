#pragma once
// Turns raw pointer input from a backend into events on the display tree.
//
// A press targets the topmost object that takes input under the pointer (the stage when
// there is none), and that target is captured until the pointer goes up: its moves, its
// release and its tap go there whatever lies under the pointer by then. Every event is
// delivered at the target and then bubbles through the target's ancestors to the stage, so
// listeners on the stage hear every pointer event. The chain is fixed before any listener
// runs; objects destroyed meanwhile are skipped and Event::stopPropagation ends the walk.
//
// Observers (scroll controllers, pinch recognisers) see each raw step before any target
// does, and may take a gesture away from the content with cancelGesture().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/Drag.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

class PressReach;

// Where a dragged object's reference point sits relative to the pointer.
enum class DragAnchor {
    KeepOffset,  // the object keeps its offset from the pointer at the start
    Center,      // the reference point jumps to the pointer
};

class InputDispatcher {
public:
    using ObserverId = uint64_t;
    using PointerObserver = std::function<void(const PointerSample&)>;
    // Answers whether it took the wheel step (the first that takes it ends it).
    using WheelObserver = std::function<bool(Point stagePoint, Point delta)>;

    explicit InputDispatcher(Stage& stage);
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    Stage& stage() const { return stage_; }

    // Raw input, in stage pixels. The mouse is pointer 0. A move of a pointer that is not
    // down is a hover and goes to the object under it.
    void pointerDown(int id, Point stagePoint);
    void pointerMove(int id, Point stagePoint);
    void pointerUp(int id, Point stagePoint);
    // The platform gave up the touch: the pressed target hears Cancel, no tap follows.
    void pointerCancel(int id);
    // The platform's pinch gesture, in stage pixels; the scale is the step since the
    // previous event. Delivered in Gesture mode only, at the object under the centre when
    // it began, as a PointerEvents::Pinch event.
    void pinchGesture(Event::Phase phase, Point centre, double scaleX, double scaleY);

    TouchMode touchMode() const { return mode_; }
    // Switching cancels the touches the new mode no longer delivers, and any pinch.
    void setTouchMode(TouchMode mode);

    // Observers see every delivered press, move, release and cancel before the targets do.
    // Adding or removing observers from inside an observer is safe.
    ObserverId addPointerObserver(PointerObserver observer);
    void removePointerObserver(ObserverId id);

    // The mouse wheel or a touchpad's two-finger scroll over a stage point, moving the content
    // under it by `delta` stage pixels (negative y: the content further down comes into
    // view, as a finger dragging upwards would). Observers are asked from the last added;
    // none of the targets hears it. Returns whether an observer took it.
    bool wheel(Point stagePoint, Point delta);
    ObserverId addWheelObserver(WheelObserver observer);
    void removeWheelObserver(ObserverId id);

    // Takes the gesture of a pointer away from the content: its pressed target (and the
    // chain above it) hears Cancel, no tap follows, and the rest of that pointer's moves
    // and its release reach observers only. Called from a press observer, the press itself
    // is not delivered.
    void cancelGesture(int pointerId);

    // Takes every pointer's gesture away from the content (a pinch began), except the one
    // dragging an object: that drag goes on.
    void cancelContentGestures();

    // Finger observers hear the number of fingers down each time it changes, delivered
    // fingers or not, before the press of a new finger reaches anyone else.
    using FingerObserver = std::function<void(int fingersDown)>;
    int addFingerObserver(FingerObserver observer);
    void removeFingerObserver(int id);

    // Forgiving presses (PressReach registers itself for its lifetime).
    void addReach(PressReach& reach);
    void removeReach(PressReach& reach);

    bool isDown(int pointerId) const;
    // The target a pointer pressed, while it is down and not cancelled.
    DisplayObject* pressedTarget(int pointerId) const;
    // The last position seen of a pointer (down or hovering).
    std::optional<Point> pointerPosition(int pointerId) const;

    // Drags an object with the pointer: each move of the dragging pointer places the
    // object's reference point, kept inside `bounds` (in the parent's coordinates) when
    // given. The dragging pointer is the one being dispatched when this is called (inside
    // a press listener), else the last pointer pressed, else the mouse. One drag at a time;
    // it ends with stopDrag(), or when the object is destroyed.
    void startDrag(DisplayObject& object, std::optional<Rect> bounds = std::nullopt,
                   DragAnchor anchor = DragAnchor::KeepOffset);
    void stopDrag();
    bool isDragging() const;

private:
    struct Pointer {
        WeakHandle<DisplayObject> target;
        Point position;
        bool cancelled = false;
        bool pressDelivered = false;
        // Set when a forgiving press brought the pointer to its target: the tap then counts
        // a release within this distance of the target's drawing.
        double reached = -1;
    };
    struct ObserverEntry {
        ObserverId id;
        PointerObserver observer;
        bool removed = false;
    };

    bool delivers(int id) const;
    void notifyObservers(const PointerSample& sample);
    // Fires an event at the target (the stage when null or gone) and bubbles it.
    void fire(const char* type, const WeakHandle<DisplayObject>& target, int id, Point stagePoint);
    void fireEvent(Event& event, const WeakHandle<DisplayObject>& target);
    WeakHandle<DisplayObject> targetAt(Point stagePoint);
    void cancelPointer(int id, bool fromPlatform);
    void dragTo(int id, Point stagePoint);
    void notifyFingers();
    // The press's target after the forgiving presses, and the reach that brought it there.
    WeakHandle<DisplayObject> reachedTarget(WeakHandle<DisplayObject> target, Point stagePoint, double& reach);

    Stage& stage_;
    TouchMode mode_ = TouchMode::TouchPoint;
    // Fingers down as the platform reports them, delivered or not; the first is primary.
    std::vector<int> fingersDown_;
    std::optional<int> primary_;
    std::map<int, Pointer> pointers_;  // delivered pointers that are down
    std::map<int, Point> hover_;       // last positions of pointers not down
    std::vector<std::shared_ptr<ObserverEntry>> observers_;
    std::vector<std::pair<ObserverId, std::shared_ptr<WheelObserver>>> wheelObservers_;
    ObserverId nextObserverId_ = 1;
    std::vector<std::pair<int, std::shared_ptr<FingerObserver>>> fingerObservers_;
    int nextFingerObserver_ = 1;
    std::vector<PressReach*> reaches_;
    std::optional<int> dispatching_;   // the pointer whose step is being delivered
    std::optional<int> lastPressed_;
    WeakHandle<DisplayObject> pinchTarget_;
    bool pinchActive_ = false;

    Drag drag_;
    std::optional<int> dragPointer_;
};

}  // namespace pintalo
