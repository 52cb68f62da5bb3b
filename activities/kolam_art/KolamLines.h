#pragma once
// The straight lines of a kolam, as display objects at the bottom of the grid's stacking
// (under its frame, which lets them show): the permanent strokes between dot centres, and the
// live rubber band that follows the pointer during a stroke. Both take no input, so the object
// under the pointer is always a dot or what lies below.

#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Container;
class Shape;

class KolamLines {
public:
    // `width` in grid units; white.
    KolamLines(Container& grid, double width);
    ~KolamLines();
    KolamLines(const KolamLines&) = delete;
    KolamLines& operator=(const KolamLines&) = delete;

    // The rubber band from a dot's centre to a point, both in grid units.
    void drawBand(Point from, Point to);
    void clearBand();
    bool bandShown() const;
    Shape* band() const;

    // A permanent stroke, at the bottom of the grid.
    void addStroke(Point from, Point to);
    std::vector<Shape*> strokes() const;
    int strokeCount() const { return static_cast<int>(strokes_.size()); }
    // Takes the strokes after the first `count` off the grid (a pinch took them back).
    void keepStrokes(int count);
    // Takes the strokes and the band off the grid.
    void remove();

private:
    Shape& makeLine(const char* name);

    WeakHandle<Container> grid_;
    double width_;
    WeakHandle<Shape> band_;
    std::vector<WeakHandle<Shape>> strokes_;
};

}  // namespace pintalo
