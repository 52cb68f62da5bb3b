/*
 * Scales and moves a board so that the point under the pinch centre stays put.
 */
#include "activities/stick_art/StickZoom.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/input/InputDispatcher.h"

namespace pintalo {

StickZoom::StickZoom(InputDispatcher& input, DisplayObject& board) : board_(board.weak()), base_(board.scaleX()) {
    pinch_.onPinch = [this](const PinchRecognizer::Update& u) {
        if (u.phase == Event::Phase::Begin || u.phase == Event::Phase::Change) onGesture(u.scale, u.centre);
    };
    pinch_.attach(input, &board);
}

// The pinch callback captures this, so the recogniser is detached before the object goes.
StickZoom::~StickZoom() { end(); }

void StickZoom::end() { pinch_.detach(); }

void StickZoom::onGesture(double f, Point stageCentre) {
    DisplayObject* board = board_.get();
    if (!board || !(f > 0)) return;
    const double current = board->scaleX();
    if (!(current > 0)) return;
    const double hi = MaxScale / current;
    // std::clamp needs lo <= hi; a base of 20 would ask for at least 16, above the maximum of 15.
    const double lo = std::min(MinOfBase * base_ / current, hi);
    const double s = std::clamp(f, lo, hi);
    // The board point under the centre stays where it is, in the parent's coordinates.
    const Point c = board->parent() ? board->parent()->globalToLocal(stageCentre) : stageCentre;
    board->setScale(current * s, board->scaleY() * s);
    // With the centre at 100, the board at 40 and s = 1.5, the new x is 100 - 60 * 1.5 = 10.
    board->setPosition(c.x - (c.x - board->x()) * s, c.y - (c.y - board->y()) * s);
}

}  // namespace pintalo
