/*
 * Watches a dispatcher's pointers as an observer and reports the first two fingers as a pinch: a
 * Begin, Change steps and an End. fingers_ is kept in order of pressing, and its first two entries
 * are the measured pair. Each Change carries the ratio to the previous distance, so a user
 * multiplies the steps together.
 */
#include "platform/input/PinchRecognizer.h"

#include <cmath>

namespace pintalo {

namespace {
// Below this finger distance (pixels) a ratio means nothing; steps are held back until the
// fingers part again.
constexpr double kMinDistance = 1.0;
}  // namespace

// The observer holds a pointer to this object and must be removed before it dies; an attached
// dispatcher therefore has to be alive still.
PinchRecognizer::~PinchRecognizer() { detach(); }

void PinchRecognizer::attach(InputDispatcher& input, const DisplayObject* area) {
    detach();
    input_ = &input;
    hasArea_ = area != nullptr;
    area_ = area ? area->weak() : WeakHandle<DisplayObject>();
    observer_ = input.addPointerObserver([this](const PointerSample& s) {
        switch (s.phase) {
            case PointerSample::Phase::Down:
                // The area is tested at the press only, so a finger may slide out and go on
                // pinching. hasArea_ tells "no area given" from "area destroyed", which admits no
                // new finger.
                if (hasArea_ && !(area_ && area_->getBounds(nullptr).contains(s.stagePoint))) return;
                touchDown(s.pointerId, s.stagePoint);
                break;
            case PointerSample::Phase::Move:
                if (s.down) touchMove(s.pointerId, s.stagePoint);
                break;
            case PointerSample::Phase::Up:
            case PointerSample::Phase::Cancel:
                touchUp(s.pointerId, s.stagePoint);
                break;
        }
    });
}

void PinchRecognizer::detach() {
    if (input_) input_->removePointerObserver(observer_);
    input_ = nullptr;
    // Comes before the clear, because the End event takes its centre from the first two fingers.
    if (pinching_) end();
    fingers_.clear();
}

PinchRecognizer::Finger* PinchRecognizer::find(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

double PinchRecognizer::distance() const {
    return std::hypot(fingers_[1].position.x - fingers_[0].position.x, fingers_[1].position.y - fingers_[0].position.y);
}

Point PinchRecognizer::centre() const {
    return {(fingers_[0].position.x + fingers_[1].position.x) / 2, (fingers_[0].position.y + fingers_[1].position.y) / 2};
}

void PinchRecognizer::emit(Event::Phase phase, double scale) {
    if (onPinch) onPinch(Update{phase, centre(), scale});
}

void PinchRecognizer::begin() {
    pinching_ = true;
    lastDistance_ = distance();
    emit(Event::Phase::Begin, 1);
}

void PinchRecognizer::end() {
    pinching_ = false;
    emit(Event::Phase::End, 1);
}

void PinchRecognizer::touchDown(int id, Point p) {
    if (Finger* f = find(id)) {
        f->position = p;  // a repeated press: treat it as a move
        return;
    }
    fingers_.push_back({id, p});
    // A third finger only waits in the list.
    if (fingers_.size() == 2 && !pinching_) begin();
}

void PinchRecognizer::touchMove(int id, Point p) {
    Finger* f = find(id);
    if (!f) return;
    f->position = p;
    if (!pinching_ || (f != &fingers_[0] && f != &fingers_[1])) return;
    double d = distance();
    if (lastDistance_ < kMinDistance) {
        lastDistance_ = d;  // fingers were together: start measuring from here
        return;
    }
    // lastDistance_ stays as it was: from 10 to 0.5 sends nothing, then 20 sends 2.
    if (d < kMinDistance) return;  // hold the step back until the fingers part
    // Distances 100, 150, 120 give steps 1.5 and 0.8, whose product 1.2 is 120 / 100.
    double step = d / lastDistance_;
    lastDistance_ = d;
    emit(Event::Phase::Change, step);
}

void PinchRecognizer::touchUp(int id, Point p) {
    Finger* f = find(id);
    if (!f) return;
    bool pair = pinching_ && (f == &fingers_[0] || f == &fingers_[1]);
    if (pair && (f->position.x != p.x || f->position.y != p.y)) {
        touchMove(id, p);  // the lift position counts as the last step of the pinch
        f = find(id);
    }
    // Taken before the erase, while both fingers are there to measure; end() would come too late
    // for that.
    Point lastCentre = pair ? centre() : Point{};
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    if (!pair) return;
    pinching_ = false;
    if (onPinch) onPinch(Update{Event::Phase::End, lastCentre, 1});
    // With fingers 1, 2 and 3 down, lifting 1 starts a new pinch of 2 and 3 from their own
    // distance, so the scale does not jump.
    if (fingers_.size() >= 2) begin();
}

}  // namespace pintalo
