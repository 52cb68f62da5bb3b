/*
 * Scales a marker up and down with two tweens, grow and shrink, each started by the other's
 * completion. Both work on one shared State, which stop marks as stopped, cancels and lets go.
 */
#include "activities/figure_tracing/MarkerPulse.h"

#include "platform/display/DisplayObject.h"

namespace pintalo {

struct MarkerPulse::State {
    Tweens* tweens = nullptr;
    WeakHandle<DisplayObject> marker;
    double rest = 1;
    TweenHandle tween;
    bool stopped = false;
};

void MarkerPulse::start(DisplayObject& marker, double restScale) {
    stop();
    state_ = std::make_shared<State>();
    state_->tweens = &tweens_;
    state_->marker = marker.weak();
    state_->rest = restScale;
    grow(state_);
}

void MarkerPulse::grow(const std::shared_ptr<State>& state) {
    DisplayObject* m = state->marker.get();
    if (state->stopped || !m) return;
    // Taken from the present scale: with rest 1 and a marker at 0.8, the first beat goes to 1.6,
    // then back to 1, and the next one goes to 2.
    const double target = 2 * m->scaleX();
    // Weak, so the callback does not keep the state alive: once stop has dropped it, a late
    // completion finds nothing to continue.
    std::weak_ptr<State> weak = state;
    state->tween = state->tweens->to(*m, HalfMs, {.scaleX = target, .scaleY = target}, Ease::SineInOut, [weak] {
        if (auto s = weak.lock()) shrink(s);
    });
}

void MarkerPulse::shrink(const std::shared_ptr<State>& state) {
    DisplayObject* m = state->marker.get();
    if (state->stopped || !m) return;
    std::weak_ptr<State> weak = state;
    state->tween = state->tweens->to(*m, HalfMs, {.scaleX = state->rest, .scaleY = state->rest}, Ease::SineInOut,
                                     [weak] {
                                         if (auto s = weak.lock()) grow(s);
                                     });
}

void MarkerPulse::stop() {
    if (!state_) return;
    state_->stopped = true;
    state_->tween.cancel();
    if (DisplayObject* m = state_->marker.get()) m->setScale(state_->rest);
    state_.reset();
}

}  // namespace pintalo
