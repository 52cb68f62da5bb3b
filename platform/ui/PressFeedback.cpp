/*
 * Shrinks the drawing of a pressed button and springs it back on release. A press starts a motion
 * for the button and records which pointer holds it, so the lift finds the same button wherever
 * the pointer has gone. One frame callback advances all the motions and is cancelled once none is
 * still running.
 */
#include "platform/ui/PressFeedback.h"

#include <algorithm>

#include "platform/anim/Ease.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

PressFeedback::PressFeedback(Stage& stage, Scheduler& scheduler, Picker picker)
    : stage_(stage), scheduler_(scheduler), picker_(std::move(picker)) {
    listeners_.push_back(stage_.addEventListener(PointerEvents::Press, [this](Event& e) { press(e); }));
    listeners_.push_back(stage_.addEventListener(PointerEvents::Release, [this](Event& e) { lift(e); }));
    listeners_.push_back(stage_.addEventListener(PointerEvents::Cancel, [this](Event& e) { lift(e); }));
}

PressFeedback::~PressFeedback() {
    // The listeners capture this, so they must not outlive the object.
    for (ListenerId id : listeners_) stage_.removeEventListener(id);
    // Nothing stays squeezed after the feedback has gone.
    for (auto& [key, m] : buttons_)
        if (m.button) m.button->setDrawnScale(1);
}

void PressFeedback::press(const Event& e) {
    DisplayObject* target = e.target.get();
    DisplayObject* button = target && picker_ ? picker_(*target) : nullptr;
    if (!button) return;
    held_[e.pointerId] = button->weak();
    Motion& m = buttons_[button];
    if (!m.button) m.button = button->weak();
    ++m.pointers;
    // Starts from the scale drawn now, so a press during the spring back does not jump.
    m.from = button->drawnScale();
    m.to = kPressedScale;
    m.ms = kSinkMs;
    m.elapsed = 0;
    m.spring = false;
    ensureTicking();
}

void PressFeedback::lift(const Event& e) {
    auto it = held_.find(e.pointerId);
    if (it == held_.end()) return;
    DisplayObject* button = it->second.get();
    held_.erase(it);
    auto m = button ? buttons_.find(button) : buttons_.end();
    if (m == buttons_.end()) return;
    // With two fingers on one button, the first lift leaves it sunk and the second releases it.
    if (--m->second.pointers > 0) return;
    m->second.from = button->drawnScale();
    m->second.to = 1;
    m->second.ms = kSpringMs;
    m->second.elapsed = 0;
    m->second.spring = true;
    ensureTicking();
}

void PressFeedback::ensureTicking() {
    if (!ticker_.pending()) ticker_ = scheduler_.everyFrame([this](double dt) { tick(dt); });
}

void PressFeedback::tick(double dtMs) {
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        Motion& m = it->second;
        DisplayObject* button = m.button.get();
        if (!button) {
            it = buttons_.erase(it);
            continue;
        }
        // Capped at the duration, so t ends at exactly 1. Halfway through sinking from 1, t is
        // 0.5, QuadOut gives 0.75 and the scale is 1 - 0.06 * 0.75 = 0.955.
        m.elapsed = std::min(m.ms, m.elapsed + dtMs);
        const double t = m.ms > 0 ? m.elapsed / m.ms : 1;
        // BackOut overshoots, so a released button is briefly drawn larger than its full size.
        const double k = m.from + (m.to - m.from) * ease(m.spring ? Ease::BackOut : Ease::QuadOut, t);
        button->setDrawnScale(t >= 1 ? m.to : k);
        // At rest again: forgotten. Still held down: kept, sunk, without frames.
        if (t >= 1 && m.spring) {
            it = buttons_.erase(it);
            continue;
        }
        ++it;
    }
    const bool animating = std::any_of(buttons_.begin(), buttons_.end(),
                                       [](const auto& kv) { return kv.second.elapsed < kv.second.ms; });
    // Buttons held down at full depth have used up their time and do not count; the next press or
    // lift starts the ticker again.
    if (!animating) ticker_.cancel();
}

}  // namespace pintalo
