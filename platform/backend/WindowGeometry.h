#pragma once
// Where the desktop window stands and how large it is: the size it takes when the command
// line names none, and a remembered place brought back within the screens that are there now.
// Plain arithmetic on rectangles in the desktop's units (points); SDL is asked by the backend.

#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

// A window's place on the desktop, in points, and whether it is full screen.
struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlace&) const = default;
};

namespace windowgeometry {

// The stage's portrait shape when no size is named, and its smallest size (device pixels).
constexpr int kShapeWidth = 540;
constexpr int kShapeHeight = 960;
// The share of the desktop's usable area the window takes by default.
constexpr double kUsableShare = 0.9;

struct DefaultSize {
    int stageWidth = 0, stageHeight = 0;    // device pixels: the stage's metrics
    int windowWidth = 0, windowHeight = 0;  // points
};

// The largest portrait size of the stage's shape that fits kUsableShare of `usable` (points)
// at `density` device pixels per point, never smaller than the shape itself unless the usable
// area is, and then as large as the usable area allows.
DefaultSize defaultSize(const Rect& usable, double density);

// A remembered place brought within the screens present (each one's usable area, points): on
// the screen it overlaps most (else the first), no larger than that screen and wholly on it;
// the size keeps its proportions when it shrinks. No screens: the place as it was.
WindowPlace clampToScreens(WindowPlace place, const std::vector<Rect>& screens);

}  // namespace windowgeometry
}  // namespace pintalo
