#pragma once
// The screen areas to repaint in one frame: whole-pixel rectangles inside the screen,
// merged as they arrive so that a frame repaints a few rectangles, never hundreds.

#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

class DamageRegion {
public:
    explicit DamageRegion(Rect limits, int maxRects = 8);

    // Adds an area (grown to whole pixels and cut to the limits); overlapping or nearly
    // touching rectangles merge, and past the cap the cheapest pair merges.
    void add(const Rect& r);
    void addAll() { add(limits_); }

    bool empty() const { return rects_.empty(); }
    bool intersects(const Rect& r) const;
    const std::vector<Rect>& rects() const { return rects_; }
    double area() const;
    const Rect& limits() const { return limits_; }

private:
    void insert(Rect r);

    Rect limits_;
    int maxRects_;
    std::vector<Rect> rects_;
};

}  // namespace pintalo
