#include "platform/backend/WindowGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/Letterbox.h"

namespace pintalo::windowgeometry {

namespace {

// The largest size of the stage's shape within maxW x maxH, in whole pixels.
void largestShapeWithin(double maxW, double maxH, int& w, int& h) {
    h = static_cast<int>(std::floor(std::min(maxH, maxW * kShapeHeight / kShapeWidth)));
    w = static_cast<int>(std::floor(h * double(kShapeWidth) / kShapeHeight));
}

}  // namespace

DefaultSize defaultSize(const Rect& usable, double density) {
    if (!(density > 0) || !std::isfinite(density)) density = 1;
    DefaultSize size;
    const double usableW = usable.width * density, usableH = usable.height * density;
    largestShapeWithin(usableW * kUsableShare, usableH * kUsableShare, size.stageWidth, size.stageHeight);
    if (size.stageWidth < kShapeWidth || size.stageHeight < kShapeHeight) {
        // A small screen: the shape's own size, or as much of it as the whole usable area holds.
        size.stageWidth = kShapeWidth;
        size.stageHeight = kShapeHeight;
        if (usableW > 0 && usableH > 0) fitWithin(size.stageWidth, size.stageHeight, int(usableW), int(usableH));
    }
    size.windowWidth = std::max(1, static_cast<int>(std::lround(size.stageWidth / density)));
    size.windowHeight = std::max(1, static_cast<int>(std::lround(size.stageHeight / density)));
    return size;
}

WindowPlace clampToScreens(WindowPlace place, const std::vector<Rect>& screens) {
    if (screens.empty() || place.width <= 0 || place.height <= 0) return place;
    const Rect wanted{double(place.x), double(place.y), double(place.width), double(place.height)};
    const Rect* best = &screens.front();
    double bestArea = 0;
    for (const Rect& s : screens) {
        const Rect overlap = s.intersected(wanted);
        const double area = overlap.isEmpty() ? 0 : overlap.width * overlap.height;
        if (area > bestArea) {
            bestArea = area;
            best = &s;
        }
    }
    const Rect& screen = *best;
    fitWithin(place.width, place.height, int(screen.width), int(screen.height));
    const int left = int(screen.x), top = int(screen.y);
    const int right = int(screen.right()) - place.width, bottom = int(screen.bottom()) - place.height;
    if (bestArea == 0) {
        // On no screen present (a screen unplugged since): in the middle of the first.
        place.x = left + (right - left) / 2;
        place.y = top + (bottom - top) / 2;
    } else {
        place.x = std::clamp(place.x, left, std::max(left, right));
        place.y = std::clamp(place.y, top, std::max(top, bottom));
    }
    return place;
}

}  // namespace pintalo::windowgeometry
