/*
 * Moves one display object after the pointer. start records the target, the ordered bounds and the
 * grab offset; each pointerMoved then goes through moveTo, which converts the stage point to the
 * parent's space, adds the offset, clamps and sets the position. The target is held weakly, so its
 * destruction ends the drag without a call to stop.
 */
#include "platform/anim/Drag.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// From stage coordinates to the coordinates the object's position is given in. Nothing when
// the parent is squashed flat and no parent point corresponds.
std::optional<Point> toParentSpace(const DisplayObject& object, Point stagePoint) {
    const DisplayObject* parent = object.parent();
    if (!parent) return stagePoint;
    Matrix m = parent->matrixToGlobal();
    // A zero determinant means the matrix has no inverse.
    double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    return m.inverted().apply(stagePoint);
}

// Puts the smaller edge first: x = 100 with width -40 becomes x = 60 with width 40. std::clamp in
// moveTo needs its low limit not to exceed its high one.
Rect normalized(const Rect& r) {
    double x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    double y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Drag::start(DisplayObject& target, Point grabStagePoint, std::optional<Rect> bounds, bool lockCenter) {
    // Comes before the checks, so a rejected grab point still ends the previous drag.
    stop();
    if (!finite(grabStagePoint)) {
        log::debug("Drag: grab point is not finite, drag not started");
        return;
    }
    if (bounds && !(std::isfinite(bounds->x) && std::isfinite(bounds->y) && std::isfinite(bounds->width) &&
                    std::isfinite(bounds->height))) {
        log::debug("Drag: bounds are not finite, dragging without them");
        bounds.reset();
    }
    target_ = target.weak();
    bounds_ = bounds ? std::optional<Rect>(normalized(*bounds)) : std::nullopt;
    // stop leaves the old offset in place, and moveTo adds it, so it must be zero before the
    // lockCenter jump.
    offset_ = {0, 0};
    if (lockCenter) {
        moveTo(grabStagePoint);
    } else if (auto grab = toParentSpace(target, grabStagePoint)) {
        // Target x 100 grabbed at 130 gives -30, so a pointer at 150 puts the target at 120.
        offset_ = {target.x() - grab->x, target.y() - grab->y};
    }
}

void Drag::pointerMoved(Point stagePoint) {
    if (!target_) {
        target_.reset();
        return;
    }
    if (!finite(stagePoint)) {
        log::debug("Drag: pointer position is not finite, move ignored");
        return;
    }
    moveTo(stagePoint);
}

void Drag::moveTo(Point stagePoint) {
    DisplayObject* target = target_.get();
    if (!target) return;
    auto p = toParentSpace(*target, stagePoint);
    if (!p) return;
    double x = p->x + offset_.x;
    double y = p->y + offset_.y;
    if (bounds_) {
        // The offset is already in, so the limits hold the reference point and not the pointer.
        x = std::clamp(x, bounds_->x, bounds_->right());
        y = std::clamp(y, bounds_->y, bounds_->bottom());
    }
    target->setPosition(x, y);
}

void Drag::stop() {
    target_.reset();
    bounds_.reset();
}

bool Drag::active() const { return static_cast<bool>(target_); }

DisplayObject* Drag::target() const { return target_.get(); }

}  // namespace pintalo
