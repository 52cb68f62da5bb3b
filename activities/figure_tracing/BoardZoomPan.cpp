/*
 * Changes the scale and position of one board from pinches and drags. Pinch steps reach zoomBy
 * once attachPinch has been called, and pressToPan hands the board to the dispatcher's drag until
 * the stage-wide release stops it. dragging_ records that this object started the drag, so it does
 * not stop one begun elsewhere.
 */
#include "activities/figure_tracing/BoardZoomPan.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

BoardZoomPan::BoardZoomPan(InputDispatcher& input, DisplayObject& board, PanRule rule)
    : input_(input), board_(board.weak()), rule_(rule) {
    pinch_.onPinch = [this](const PinchRecognizer::Update& u) {
        if (u.phase == Event::Phase::Change) zoomBy(u.scale, u.centre);
    };
    listeners_.listen(input_.stage(), PointerEvents::Release, [this](Event&) {
        if (!dragging_) return;
        dragging_ = false;
        input_.stopDrag();
    });
}

BoardZoomPan::~BoardZoomPan() {
    // The pinch and release callbacks capture `this`, so they are disconnected before the members
    // go.
    pinch_.detach();
    listeners_.clear();
    if (dragging_) input_.stopDrag();
}

void BoardZoomPan::attachPinch() {
    if (!pinch_.attached()) pinch_.attach(input_, board_.get());
}

void BoardZoomPan::detachPinch() { pinch_.detach(); }

void BoardZoomPan::zoomBy(double f, Point stageCentre) {
    DisplayObject* board = board_.get();
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!board || !(f > 0)) return;
    const double current = board->scaleX();
    if (!(current > 0)) return;
    // Limits the factor rather than the scale: at scale 10 a step of 2 becomes 15 / 10 = 1.5.
    const double s = std::clamp(f, MinOfFitted * fitted_ / current, MaxScale / current);
    // Keep the board point under the centre where it is, in the parent's coordinates.
    Point c = board->parent() ? board->parent()->globalToLocal(stageCentre) : stageCentre;
    board->setScale(current * s, board->scaleY() * s);
    // With the centre at x = 100, the board at 40 and s = 1.5, the new x is 100 - 60 * 1.5 = 10.
    board->setPosition(c.x - (c.x - board->x()) * s, c.y - (c.y - board->y()) * s);
}

bool BoardZoomPan::canPan() const {
    DisplayObject* board = board_.get();
    if (!board) return false;
    return rule_ == PanRule::Always || board->scaleX() > fitted_;
}

Rect BoardZoomPan::panBounds() const {
    DisplayObject* board = board_.get();
    if (!board) return {};
    const Stage& stage = input_.stage();
    const Point centre{stage.stageWidth() / 2.0, stage.stageHeight() / 2.0};
    const DisplayObject* space = board->parent();
    // The centre is converted because the drag limits are in the parent's coordinates, not the
    // stage's.
    const Point c = space ? space->globalToLocal(centre) : centre;
    const Rect shown = board->getBounds(space);
    return {c.x - shown.width / 2, c.y - shown.height / 2, shown.width, shown.height};
}

void BoardZoomPan::pressToPan() {
    DisplayObject* board = board_.get();
    if (!board || !canPan()) return;
    input_.startDrag(*board, panBounds());
    dragging_ = true;
}

// Asks the dispatcher as well, because its drag may have ended while dragging_ is still set.
bool BoardZoomPan::panning() const { return dragging_ && input_.isDragging(); }

}  // namespace pintalo
