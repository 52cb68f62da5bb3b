/*
 * Moves and scales one board from single-finger drags and pinches. A press on the paper starts a
 * drag through the dispatcher, and stopPan, shared by release, the start of a pinch and
 * destruction, ends it. Pinch changes go to zoomBy, whose lower limit rests on the scale
 * attachPinch recorded. The board is held weakly, so panning and zooming do nothing once it is
 * gone.
 */
#include "activities/connect_the_dots/ConnectZoomPan.h"

#include <algorithm>

#include "activities/connect_the_dots/ConnectTheDotsSettings.h"
#include "platform/display/Container.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo::connect {

ConnectZoomPan::ConnectZoomPan(InputDispatcher& input, Container& board, const ScreenMetrics& screen)
    : input_(input), board_(board.weakAs<Container>()), screen_(screen) {
    pinch_.onPinch = [this](const PinchRecognizer::Update& u) {
        if (u.phase == Event::Phase::Begin) {
            stopPan();
            if (onTouched) onTouched();
        }
        if (u.phase == Event::Phase::Change) zoomBy(u.scale, u.centre);
    };
}

ConnectZoomPan::~ConnectZoomPan() {
    pinch_.detach();
    stopPan();
}

void ConnectZoomPan::attachPinch() {
    // Taken even when the pinch is already attached, so a repeated call moves the zoom-out floor
    // to the present scale.
    if (Container* b = board_.get()) attachedScale_ = b->scaleX();
    if (!pinch_.attached()) pinch_.attach(input_, board_.get());
}

void ConnectZoomPan::detachPinch() { pinch_.detach(); }

bool ConnectZoomPan::onPaper(const DisplayObject* target) {
    for (const DisplayObject* o = target; o; o = o->parent())
        if (o->name().find("dummy") != std::string::npos) return true;
    return false;
}

Rect ConnectZoomPan::panBounds() const {
    Container* b = board_.get();
    if (!b) return {};
    const Rect shown = b->getBounds(b->parent());
    const double bw = shown.width, bh = shown.height;
    // On a screen 1000 wide, a board 4000 wide gives x from -1000 to 1800.
    Rect r{screen_.width - bw / 2, screen_.height - bh / 3, 0.95 * bw - screen_.width, 0.7 * bh - screen_.height};
    // A board too small for a range keeps its reference point at the range's middle.
    if (r.width < 0) r.x += r.width / 2, r.width = 0;
    if (r.height < 0) r.y += r.height / 2, r.height = 0;
    return r;
}

bool ConnectZoomPan::press(const DisplayObject* target) {
    Container* b = board_.get();
    // The second finger of a pinch lands on the paper too: it zooms, it does not pan.
    if (!b || panning_ || pinch_.isPinching() || !onPaper(target) || !b->contains(*target)) return false;
    if (onTouched) onTouched();
    input_.startDrag(*b, panBounds());
    panning_ = true;
    return true;
}

void ConnectZoomPan::release() { stopPan(); }

void ConnectZoomPan::stopPan() {
    // Without a pan of its own, it leaves the dispatcher's drag alone.
    if (!panning_) return;
    panning_ = false;
    input_.stopDrag();
}

void ConnectZoomPan::zoomBy(double f, Point stageCentre) {
    Container* b = board_.get();
    // The negated test also turns away a NaN factor.
    if (!b || !(f > 0)) return;
    const double current = b->scaleX();
    if (!(current > 0)) return;
    const double low = kMinOfAttached * attachedScale_;
    // A board beyond a limit may still move back towards it, never further away.
    const double high = std::max(kMaxScale, current);
    // Keeps floor <= current <= high, so std::clamp gets ordered limits.
    const double floor = std::min(low, current);
    const double next = std::clamp(current * f, floor, high);
    const double s = next / current;
    const Point c = b->parent() ? b->parent()->globalToLocal(stageCentre) : stageCentre;
    b->setScale(next, b->scaleY() * s);
    // The point under the pinch stays put: with c.x 100, x 40 and s 2, x becomes -20.
    b->setPosition(c.x - (c.x - b->x()) * s, c.y - (c.y - b->y()) * s);
}

}  // namespace pintalo::connect
