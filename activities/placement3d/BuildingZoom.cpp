/*
 * Scales and drags one display object in answer to pinches and pans, keeping its place within
 * limits set by its size and the screen. attach must come first; without an area the other calls
 * leave everything where it is. A pinch stops a running drag, so the two do not move the area at
 * once.
 */
#include "activities/placement3d/BuildingZoom.h"

#include <algorithm>

#include "activities/placement3d/Placement3dSettings.h"
#include "platform/display/Container.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo::placement {

BuildingZoom::BuildingZoom(InputDispatcher& input, const ScreenMetrics& screen) : input_(input), screen_(screen) {
    pinch_.onPinch = [this](const PinchRecognizer::Update& u) {
        if (u.phase == Event::Phase::Begin) {
            drag_.stop();
            if (onPinchBegin) onPinchBegin();
        } else if (u.phase == Event::Phase::Change) {
            zoomBy(u.scale, u.centre);
        }
    };
}

BuildingZoom::~BuildingZoom() { detach(); }

void BuildingZoom::attach(DisplayObject& area, double scalex) {
    detach();
    area_ = area.weak();
    scalex_ = scalex;
    pinch_.attach(input_, &area);
}

void BuildingZoom::detach() {
    pinch_.detach();
    drag_.stop();
    area_.reset();
}

bool BuildingZoom::attached() const { return pinch_.attached() && area_; }

void BuildingZoom::zoomBy(double factor, Point stageCentre) {
    DisplayObject* area = area_.get();
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!area || !(factor > 0)) return;
    drag_.stop();
    const double current = area->scaleX();
    if (!(current > 0)) return;
    const double next = std::clamp(current * factor, kMinZoomOfSetUp * scalex_, kMaxZoom);
    // Taken from the clamped scale, so at a limit s is 1 and the area does not slide. From 1.2, a
    // factor of 2 is held at 1.5, giving s = 1.25; with the centre at 500, x = 400 becomes 375.
    const double s = next / current;
    // The point of the area under the pinch centre stays where it is.
    const Point c = area->parent() ? area->parent()->globalToLocal(stageCentre) : stageCentre;
    area->setScale(next, area->scaleY() * s);
    area->setPosition(c.x - (c.x - area->x()) * s, c.y - (c.y - area->y()) * s);
    clampPosition();
}

Rect BuildingZoom::dragRect() const {
    DisplayObject* area = area_.get();
    if (!area) return {};
    const double w = area->width(), h = area->height();
    const double W = screen_.width, H = screen_.height;
    // Width or height is negative when the area is smaller than the screen: W = 1000 and w = 600
    // give x = 700 and width -400.
    return {W - w / 2, H, w - W, h - H};
}

void BuildingZoom::clampPosition() {
    DisplayObject* area = area_.get();
    if (!area) return;
    const Rect r = dragRect();
    // Ordering the ends first gives std::clamp a valid range for such a rectangle, here 300 to
    // 700.
    const double x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const double y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    area->setPosition(std::clamp(area->x(), x0, x1), std::clamp(area->y(), y0, y1));
}

void BuildingZoom::beginPan(Point stagePoint) {
    if (DisplayObject* area = area_.get()) drag_.start(*area, stagePoint, dragRect());
}

void BuildingZoom::panTo(Point stagePoint) { drag_.pointerMoved(stagePoint); }

void BuildingZoom::endPan() { drag_.stop(); }

}  // namespace pintalo::placement
