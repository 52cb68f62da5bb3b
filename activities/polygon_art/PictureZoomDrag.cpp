/*
 * Turns pointer events into a drag of one picture, and pinch updates into scale steps about the
 * pinch's centre. A press only arms the gesture, a move past the slop hands the picture to the
 * dispatcher's drag, and a release ends both states. stop() does not remove the scope's listeners,
 * so active_ is what keeps later presses from acting. The picture is held weakly and looked up
 * again before it is moved or scaled.
 */
#include "activities/polygon_art/PictureZoomDrag.h"

#include <algorithm>
#include <cmath>

#include "activities/polygon_art/PolygonArtSettings.h"
#include "frame/ScreenMetrics.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PointerEvents.h"

namespace pintalo::polygon {

PictureZoomDrag::PictureZoomDrag(InputDispatcher& input, const ScreenMetrics& screen) : input_(input), screen_(screen) {}

PictureZoomDrag::~PictureZoomDrag() { stop(); }

void PictureZoomDrag::start(Scope& scope, DisplayObject& picture, DisplayObject* background) {
    // A drag of the previous picture has to end before the handle is replaced.
    stop();
    picture_ = picture.weak();
    scalex_ = picture.scaleX();
    active_ = true;
    scope.listen(picture, PointerEvents::Press, [this](Event& e) { press(e.stagePoint); });
    if (background) scope.listen(*background, PointerEvents::Press, [this](Event& e) { press(e.stagePoint); });
    scope.listen(input_.stage(), PointerEvents::Move, [this](Event& e) { moved(e.stagePoint); });
    scope.listen(input_.stage(), PointerEvents::Release, [this](Event&) { release(); });
    pinch_.onPinch = scope.guard([this](const PinchRecognizer::Update& u) {
        if (!active_) return;
        // The first finger may already be dragging; letting go here keeps drag and zoom from both
        // moving the picture.
        if (u.phase == Event::Phase::Begin && pressed_) release();
        if (u.phase == Event::Phase::Change) zoomBy(u.scale, u.centre);
    });
    pinch_.attach(input_, &picture);
}

void PictureZoomDrag::stop() {
    active_ = false;
    pinch_.detach();
    pinch_.onPinch = nullptr;
    if (pressed_) release();
}

Rect PictureZoomDrag::dragBounds() const {
    DisplayObject* p = picture_.get();
    if (!p) return {};
    const Rect shown = p->getBounds(p->parent());
    const double W = screen_.width, H = screen_.height, w = shown.width, h = shown.height;
    // On a 1000 x 800 screen a 2000 x 1500 picture gives left 0, top 300, width 800 and height
    // 400.
    return {W - w / 2, H - h / 3, 0.9 * w - W, 0.8 * h - H};
}

void PictureZoomDrag::press(Point stagePoint) {
    if (!active_ || pressed_ || !picture_ || pinch_.isPinching()) return;
    pressed_ = true;
    pressAt_ = stagePoint;
}

void PictureZoomDrag::moved(Point stagePoint) {
    DisplayObject* p = picture_.get();
    if (!pressed_ || dragging_ || !p) return;
    if (std::hypot(stagePoint.x - pressAt_.x, stagePoint.y - pressAt_.y) <= kDragSlop) return;
    // Inside the move's dispatch, so the drag follows the pointer that moved.
    dragging_ = true;
    input_.startDrag(*p, dragBounds());
}

void PictureZoomDrag::release() {
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    input_.stopDrag();
}

void PictureZoomDrag::zoomBy(double factor, Point stageCentre) {
    DisplayObject* p = picture_.get();
    // Written as a negation so that NaN is turned away too.
    if (!p || !(factor > 0)) return;
    const double current = p->scaleX();
    if (!(current > 0)) return;
    const double target = std::clamp(current * factor, kMinZoomOfOpening * scalex_, kMaxZoom);
    // The step really taken after clamping: scale 10 with factor 2 stops at 15, so f is 1.5.
    const double f = target / current;
    // The picture's point under the centre stays where it is.
    const Point c = p->parent() ? p->parent()->globalToLocal(stageCentre) : stageCentre;
    p->setScale(target, p->scaleY() * f);
    // With c.x 100, x 40 and f 1.5 the new x is 10: the gap of 60 grows to 90.
    p->setPosition(c.x - (c.x - p->x()) * f, c.y - (c.y - p->y()) * f);
}

}  // namespace pintalo::polygon
