#pragma once
// Drags a display object with the pointer, keeping its reference point inside a rectangle given
// in its parent's coordinates. The input dispatcher feeds pointer moves in stage coordinates.
//
// A rectangle with a negative width or height spans from x + width to x (likewise for y), so
// bounds written as "between a and b" work whichever of the two is smaller.

#include <optional>

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class DisplayObject;

class Drag {
public:
    // Starts dragging `target`, grabbed at `grabStagePoint`. With lockCenter the reference point
    // jumps to the pointer at once; otherwise it keeps its offset from the grab point. Starting
    // again replaces the previous drag.
    void start(DisplayObject& target, Point grabStagePoint, std::optional<Rect> bounds = {},
               bool lockCenter = false);
    // Moves the target after the pointer (a no-op when no drag runs).
    void pointerMoved(Point stagePoint);
    void stop();
    // False once stopped or once the target has been destroyed.
    bool active() const;
    DisplayObject* target() const;

private:
    void moveTo(Point stagePoint);

    WeakHandle<DisplayObject> target_;
    Point offset_;  // reference point minus grab point, in the parent's coordinates
    std::optional<Rect> bounds_;
};

}  // namespace pintalo
