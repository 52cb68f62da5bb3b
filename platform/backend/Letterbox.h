#pragma once
// Where the stage stands in a window of another shape: scaled to fit whole, aspect kept, and
// centred; the bands left over on two sides show the stage's background colour. The same
// rule maps a point in the window back to the stage.

#include "platform/display/Geometry.h"

namespace pintalo {

struct Letterbox {
    double scale = 1;  // window pixels per stage pixel
    double x = 0;      // the stage's top-left corner in the window
    double y = 0;
    double width = 0;  // the stage's size in the window
    double height = 0;

    // The fit of a stage of stageW x stageH into a window of windowW x windowH.
    static Letterbox fit(int stageW, int stageH, int windowW, int windowH);

    Point toStage(Point window) const { return {(window.x - x) / scale, (window.y - y) / scale}; }
    Point toWindow(Point stage) const { return {x + stage.x * scale, y + stage.y * scale}; }
};

// The biggest size of the aspect of `w` x `h` that fits in maxW x maxH, no bigger than
// w x h itself (a window asked for more than the desktop holds).
void fitWithin(int& w, int& h, int maxW, int maxH);

}  // namespace pintalo
