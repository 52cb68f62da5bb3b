#pragma once
// Names of the pointer and gesture events fired at display objects, the touch input modes,
// and the raw pointer samples that observers (scroll controllers, pinch recognisers) see.

#include "platform/display/Geometry.h"

namespace pintalo {

namespace PointerEvents {
// A finger (or the mouse button) went down on the target.
inline constexpr const char* Press = "pointerDown";
// The pointer moved: at the pressed target while down, at the object under it otherwise.
inline constexpr const char* Move = "pointerMove";
// The pointer went up; always at the target it pressed.
inline constexpr const char* Release = "pointerUp";
// Press and release on the same target, with no one taking the gesture in between.
inline constexpr const char* Tap = "tap";
// The gesture was taken away from the pressed target (a scroll began) or the platform
// cancelled the touch; no tap follows.
inline constexpr const char* Cancel = "pointerCancel";
// The platform's pinch gesture (gesture mode only), with Event::scaleX/scaleY and phase.
inline constexpr const char* Pinch = "gesturePinch";
}  // namespace PointerEvents

// How touches reach the app.
//  TouchPoint: every finger is delivered on its own pointer id; no platform gestures.
//  Gesture:    the platform's pinch gestures are delivered; of the fingers only the primary
//              one (the first down) acts as a pointer.
//  None:       no multi-touch at all: only the primary finger acts as a pointer.
// The mouse is always pointer 0 and always primary.
enum class TouchMode { TouchPoint, Gesture, None };

// One raw pointer step, as observers see it before any target does.
struct PointerSample {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    int pointerId = 0;
    Point stagePoint;
    // Whether the pointer is pressed (false for a hovering mouse move).
    bool down = true;
};

}  // namespace pintalo
