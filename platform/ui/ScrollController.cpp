#include "platform/ui/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

// Velocity is measured over the last stretch of the drag.
constexpr double kVelocityWindowMs = 100;
// Coasting: the speed decays by e^(-kFriction * seconds).
constexpr double kFriction = 3.0;
// Past an end: a critically damped spring pulls the content back to the end.
constexpr double kSpring = 150.0;  // stiffness, 1/s^2
// Below these the motion is over (container pixels, pixels per second).
constexpr double kRestSpeed = 15.0;
constexpr double kRestDistance = 0.5;
// Content this slow and this near its range looks still on whole pixels (a pixel every few
// frames, the last pixels of a spring back): a press lets it rest at once and may tap.
constexpr double kSettlingSpeed = 60.0;
constexpr double kSettlingDistance = 4.0;
// Rubber band: how stiff the overscroll feels under the finger.
constexpr double kRubber = 0.55;
constexpr double kSubstepS = 1.0 / 240.0;

// The bounds of an object's drawing and children in its own coordinates, ignoring its own
// clip rectangle (which the scroll view itself sets).
Rect unclippedExtent(const DisplayObject& o) {
    Rect r = o.contentBounds();
    if (const Container* c = o.asContainer())
        for (const auto& child : c->children()) r = r.united(child->boundsUnder(child->localMatrix()));
    return r;
}

}  // namespace

ScrollController::ScrollController(InputDispatcher& input, Scheduler& scheduler, ScrollAxis axis)
    : input_(input), scheduler_(scheduler), axis_(axis) {}

ScrollController::~ScrollController() { detach(); }

DisplayObject* ScrollController::content() const { return content_.get(); }
Container* ScrollController::container() const {
    DisplayObject* c = container_.get();
    return c ? c->asContainer() : nullptr;
}

bool ScrollController::attached() const { return observer_.has_value(); }

bool ScrollController::attach(DisplayObject& content, Container& container, Rect viewport) {
    detach();
    if (content.parent() != &container) {
        log::debug("scroll: content '" + content.name() + "' is not a child of container '" + container.name() +
                   "'; not attached");
        return false;
    }
    if (viewport.isEmpty()) log::debug("scroll: empty view port for '" + content.name() + "'");
    content_ = content.weak();
    container_ = container.weak();
    viewport_ = viewport;
    exact_.reset();
    observer_ = input_.addPointerObserver([this](const PointerSample& s) { onPointer(s); });
    wheelObserver_ = input_.addWheelObserver([this](Point at, Point delta) { return wheel(at, delta); });
    setOffset(clampOffset(offset()));
    updateClip();
    return true;
}

void ScrollController::detach() {
    if (observer_) input_.removePointerObserver(*observer_);
    observer_.reset();
    if (wheelObserver_) input_.removeWheelObserver(*wheelObserver_);
    wheelObserver_.reset();
    stopMotion();
    state_ = State::Idle;
    if (DisplayObject* c = content()) c->setClipRect(std::nullopt);
    exact_.reset();
    content_.reset();
    container_.reset();
}

Point ScrollController::scrollPosition() const {
    DisplayObject* c = content();
    if (!c) return {};
    return c->localMatrix().inverted().apply({viewport_.x, viewport_.y});
}

void ScrollController::scrollTo(Point position) {
    DisplayObject* c = content();
    if (!c) return;
    stopMotion();
    state_ = State::Idle;
    double s = scale();
    double v = axis_ == ScrollAxis::Vertical ? viewport_.y - position.y * s : viewport_.x - position.x * s;
    if (!std::isfinite(v)) {
        log::debug("scroll: scrollTo a non-finite position ignored");
        return;
    }
    setOffset(clampOffset(v));
}

void ScrollController::setContentEnd(std::optional<double> end) {
    if (end && !std::isfinite(*end)) {
        log::debug("scroll: a non-finite content end ignored");
        return;
    }
    contentEnd_ = end;
    if (content()) setOffset(clampOffset(offset()));
}

bool ScrollController::isMoving() const { return state_ == State::Dragging || state_ == State::Coasting; }

double ScrollController::along(Point stagePoint) const {
    Container* c = container();
    Point local = c ? c->globalToLocal(stagePoint) : stagePoint;
    return axis_ == ScrollAxis::Vertical ? local.y : local.x;
}

double ScrollController::scale() const {
    DisplayObject* c = content();
    if (!c) return 1;
    return axis_ == ScrollAxis::Vertical ? c->scaleY() : c->scaleX();
}

double ScrollController::offset() const {
    DisplayObject* c = content();
    if (!c) return 0;
    const double shown = axis_ == ScrollAxis::Vertical ? c->y() : c->x();
    // The motion goes on from the exact offset, unless the content was moved from outside.
    return exact_ && shown == shown_ ? *exact_ : shown;
}

void ScrollController::setOffset(double v) {
    DisplayObject* c = content();
    if (!c) return;
    exact_ = v;
    shown_ = onWholePixels(v);
    if (axis_ == ScrollAxis::Vertical)
        c->setY(shown_);
    else
        c->setX(shown_);
    updateClip();
}

double ScrollController::onWholePixels(double v) const {
    // The content is shown at whole device pixels along the axis, so that a cached picture
    // of it is reused as it is at every scroll position, never drawn stretched.
    Container* box = container();
    if (!box) return v;
    const Matrix m = box->matrixToGlobal();
    if (m.b != 0 || m.c != 0) return v;  // a turned view has no whole pixels to keep to
    const bool vertical = axis_ == ScrollAxis::Vertical;
    const double s = vertical ? m.d : m.a, t = vertical ? m.ty : m.tx;
    if (!(std::abs(s) > 1e-9)) return v;
    const double whole = (std::round(t + s * v) - t) / s;
    return std::isfinite(whole) ? whole : v;
}

void ScrollController::range(double& minOffset, double& maxOffset) const {
    DisplayObject* c = content();
    double s = scale();
    if (!c || !(s > 0)) {
        minOffset = maxOffset = offset();
        return;
    }
    Rect e = unclippedExtent(*c);
    bool vertical = axis_ == ScrollAxis::Vertical;
    double start = vertical ? e.y : e.x, end = vertical ? e.bottom() : e.right();
    if (contentEnd_) end = *contentEnd_;
    double vpStart = vertical ? viewport_.y : viewport_.x;
    double vpEnd = vertical ? viewport_.bottom() : viewport_.right();
    maxOffset = vpStart - start * s;        // the content's start at the view port's start
    minOffset = std::min(maxOffset, vpEnd - end * s);  // its end at the view port's end
}

double ScrollController::clampOffset(double v) const {
    double lo, hi;
    range(lo, hi);
    return std::clamp(v, lo, hi);
}

void ScrollController::updateClip() {
    DisplayObject* c = content();
    if (!c || !observer_) return;
    c->setClipRect(c->localMatrix().inverted().applyToRect(viewport_));
}

void ScrollController::onPointer(const PointerSample& s) {
    if (!content() || !container()) return;
    switch (s.phase) {
        case PointerSample::Phase::Down:
            press(s);
            break;
        case PointerSample::Phase::Move:
            if (s.down && s.pointerId == pointer_) move(s);
            break;
        case PointerSample::Phase::Up:
            if (s.pointerId == pointer_ && (state_ == State::Pending || state_ == State::Dragging)) {
                move(s);
                release(true);
            }
            break;
        case PointerSample::Phase::Cancel:
            if (s.pointerId == pointer_ && (state_ == State::Pending || state_ == State::Dragging)) release(false);
            break;
    }
}

bool ScrollController::wheel(Point stagePoint, Point delta) {
    Container* box = container();
    if (!box || !content() || box->stage() != &input_.stage()) return false;
    if (!viewport_.contains(box->globalToLocal(stagePoint))) return false;
    // Not through something drawn over the scroll view, nor while a finger holds it.
    DisplayObject* under = input_.stage().objectUnderPoint(stagePoint);
    if (!under || !box->contains(*under)) return false;
    if (state_ == State::Pending || state_ == State::Dragging) return true;
    // The step in container pixels along the axis; a wheel turned over a horizontal strip
    // scrolls it too.
    const Point origin = box->globalToLocal(stagePoint);
    const Point moved = box->globalToLocal({stagePoint.x + delta.x, stagePoint.y + delta.y});
    double along = moved.y - origin.y;
    if (axis_ == ScrollAxis::Horizontal && delta.x != 0) along = moved.x - origin.x;
    stopMotion();
    state_ = State::Idle;
    updateClip();
    setOffset(clampOffset(offset() + along));
    return true;
}

void ScrollController::press(const PointerSample& s) {
    if (state_ == State::Pending || state_ == State::Dragging) return;  // one finger at a time
    Container* box = container();
    if (box->stage() != &input_.stage()) return;
    if (!viewport_.contains(box->globalToLocal(s.stagePoint))) return;
    // Only touches that land on the scroll view itself, not on something drawn over it.
    DisplayObject* under = input_.stage().objectUnderPoint(s.stagePoint);
    if (!under || !box->contains(*under)) return;

    updateClip();  // in case the content was moved or scaled from outside since
    pointer_ = s.pointerId;
    pressAt_ = s.stagePoint;
    samples_.assign(1, Sample{scheduler_.now(), along(s.stagePoint)});
    if (state_ == State::Coasting && std::abs(velocity_) < kSettlingSpeed) {
        double lo, hi;
        range(lo, hi);
        const double rest = std::clamp(offset(), lo, hi);
        if (std::abs(offset() - rest) < kSettlingDistance) {
            setOffset(rest);
            stopMotion();
        }
    }
    if (state_ == State::Coasting) {
        // Catching the moving content: it stops under the finger, and the press is no tap.
        stopMotion();
        input_.cancelGesture(pointer_);
        state_ = State::Dragging;
        grabFinger_ = along(s.stagePoint);
        double lo, hi;
        range(lo, hi);
        double o = offset();
        double d = std::max(1.0, axis_ == ScrollAxis::Vertical ? viewport_.height : viewport_.width);
        // Undo the rubber band so that the content does not jump when the finger moves.
        auto unrubber = [&](double y) {
            y = std::min(y, 0.99 * d);
            return d / kRubber * (1 / (1 - y / d) - 1);
        };
        grabOffset_ = o > hi ? hi + unrubber(o - hi) : o < lo ? lo - unrubber(lo - o) : o;
        return;
    }
    state_ = State::Pending;
}

void ScrollController::move(const PointerSample& s) {
    double now = scheduler_.now();
    double finger = along(s.stagePoint);
    samples_.push_back({now, finger});
    std::erase_if(samples_, [&](const Sample& x) { return x.timeMs < now - kVelocityWindowMs; });
    if (state_ == State::Pending) {
        bool vertical = axis_ == ScrollAxis::Vertical;
        double dAlong = vertical ? s.stagePoint.y - pressAt_.y : s.stagePoint.x - pressAt_.x;
        double dAcross = vertical ? s.stagePoint.x - pressAt_.x : s.stagePoint.y - pressAt_.y;
        if (std::abs(dAcross) > kDragThreshold && std::abs(dAcross) > std::abs(dAlong)) {
            state_ = State::Idle;  // a drag across the axis belongs to the content
            return;
        }
        if (std::abs(dAlong) <= kDragThreshold) return;
        double lo, hi;
        range(lo, hi);
        if (lo >= hi) {
            state_ = State::Idle;  // content that fits does not scroll
            return;
        }
        // The content follows the finger from where it pressed, so the point under the
        // finger stays under it.
        input_.cancelGesture(pointer_);
        state_ = State::Dragging;
        grabFinger_ = along(pressAt_);
        grabOffset_ = offset();
    }
    if (state_ != State::Dragging) return;

    double raw = grabOffset_ + (finger - grabFinger_);
    double lo, hi;
    range(lo, hi);
    double d = std::max(1.0, axis_ == ScrollAxis::Vertical ? viewport_.height : viewport_.width);
    auto rubber = [&](double x) { return (1 - 1 / (x * kRubber / d + 1)) * d; };
    double shown = raw > hi ? hi + rubber(raw - hi) : raw < lo ? lo - rubber(lo - raw) : raw;
    setOffset(shown);
}

void ScrollController::release(bool fling) {
    if (state_ != State::Dragging) {
        state_ = State::Idle;
        return;
    }
    velocity_ = 0;
    double now = scheduler_.now();
    std::erase_if(samples_, [&](const Sample& x) { return x.timeMs < now - kVelocityWindowMs; });
    if (fling && samples_.size() >= 2) {
        double dt = (samples_.back().timeMs - samples_.front().timeMs) / 1000.0;
        if (dt > 0) velocity_ = (samples_.back().position - samples_.front().position) / dt;
    }
    samples_.clear();
    state_ = State::Coasting;
    startTicking();
    tick(0);  // at rest already (no speed, inside the range): stop without waiting a frame
}

void ScrollController::startTicking() {
    if (ticker_.pending()) return;
    ticker_ = scheduler_.everyFrame([this](double dtMs) { tick(dtMs); });
}

void ScrollController::stopMotion() {
    ticker_.cancel();
    velocity_ = 0;
    if (state_ == State::Coasting) state_ = State::Idle;
}

void ScrollController::tick(double dtMs) {
    if (state_ != State::Coasting || !content()) {
        stopMotion();
        return;
    }
    double lo, hi;
    range(lo, hi);
    double pos = offset(), v = velocity_;
    double left = std::max(0.0, dtMs) / 1000.0;
    while (left > 0) {
        double h = std::min(left, kSubstepS);
        left -= h;
        if (pos > hi || pos < lo) {
            double bound = pos > hi ? hi : lo;
            double x = pos - bound;
            double a = -kSpring * x - 2 * std::sqrt(kSpring) * v;
            v += a * h;
            pos += v * h;
            if ((pos - bound) * x < 0) {  // came back past the end: stop there
                pos = bound;
                v = 0;
            }
        } else {
            v *= std::exp(-kFriction * h);
            pos += v * h;
        }
    }
    velocity_ = v;
    double bound = std::clamp(pos, lo, hi);
    bool inside = pos == bound;
    if (std::abs(v) < kRestSpeed && (inside || std::abs(pos - bound) < kRestDistance)) {
        setOffset(bound);
        stopMotion();
        return;
    }
    setOffset(pos);
}

}  // namespace pintalo
