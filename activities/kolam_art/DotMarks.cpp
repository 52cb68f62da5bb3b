/*
 * Marks dots by tint, stacking and a looping pulse made of two tweens, each of which starts the
 * other when it ends. `pulses_` holds one handle per pulsing dot, keyed by row and column, and an
 * entry there is what keeps the loop going. Dots are looked up afresh in the lattice at each step,
 * so a dot that is gone ends its loop quietly.
 */
#include "activities/kolam_art/DotMarks.h"

#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/kolam_art/KolamLattice.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"

namespace pintalo {

using namespace kolam;

DotMarks::DotMarks(KolamLattice& lattice, Scope& scope) : lattice_(lattice), scope_(scope) {}

// Stopping writes scales back through `lattice_`, so the lattice has to outlive its marks.
DotMarks::~DotMarks() { stopAll(); }

void DotMarks::raise(LatticeDot d) {
    Clip* dot = lattice_.dot(d);
    Container* grid = dot ? dot->parent() : nullptr;
    if (!grid || grid->numChildren() < 2) return;
    // Second from the front: among 10 children the dot goes to index 8, and with fewer than 2
    // there is no such place.
    grid->setChildIndex(*dot, grid->numChildren() - 2);
}

void DotMarks::addglowDotStart(LatticeDot d) {
    Clip* dot = lattice_.dot(d);
    if (!dot) return;
    dot->setTint(Color::fromRgb(kWhite));
    raise(d);
    pulse(d);
}

void DotMarks::addglowDotEnd(LatticeDot d) {
    Clip* dot = lattice_.dot(d);
    if (!dot) return;
    dot->setTint(Color::fromRgb(kBlack));
    pulse(d);
}

void DotMarks::removeglowDot(LatticeDot d) {
    Clip* dot = lattice_.dot(d);
    if (!dot) return;
    dot->setTint(Color::fromRgb(kWhite));
    raise(d);
    stopPulse(d);
}

void DotMarks::pulse(LatticeDot d) {
    const Key k{d.row, d.col};
    if (pulses_.count(k)) return;  // already pulsing: the same rhythm goes on
    // The entry must exist before the first tween, since tweenZoomIn() gives up when it finds
    // none.
    pulses_[k] = ScopeHandle();
    tweenZoomIn(k);
}

void DotMarks::tweenZoomIn(Key k) {
    Clip* dot = lattice_.dot({k.first, k.second});
    auto it = pulses_.find(k);
    if (!dot || it == pulses_.end()) return;
    const double big = kPulseScale * lattice_.normalScale();
    // The new handle replaces that of the half just finished, so cancelling the entry reaches the
    // half now running.
    it->second = scope_.tween(*dot, kPulseHalfMs, {.scaleX = big, .scaleY = big}, Ease::SineInOut,
                              [this, k] { tweenZoomOut(k); });
}

void DotMarks::tweenZoomOut(Key k) {
    Clip* dot = lattice_.dot({k.first, k.second});
    auto it = pulses_.find(k);
    if (!dot || it == pulses_.end()) return;
    const double normal = lattice_.normalScale();
    it->second = scope_.tween(*dot, kPulseHalfMs, {.scaleX = normal, .scaleY = normal}, Ease::SineInOut,
                              [this, k] { tweenZoomIn(k); });
}

void DotMarks::stopPulse(LatticeDot d) {
    auto it = pulses_.find({d.row, d.col});
    if (it == pulses_.end()) return;
    // The tween is cancelled before the scale is restored, or it would go on changing the scale
    // afterwards.
    it->second.cancel();
    pulses_.erase(it);
    if (Clip* dot = lattice_.dot(d)) dot->setScale(lattice_.normalScale());
}

void DotMarks::stopAll() {
    for (auto& [k, handle] : pulses_) {
        handle.cancel();
        if (Clip* dot = lattice_.dot({k.first, k.second})) dot->setScale(lattice_.normalScale());
    }
    pulses_.clear();
}

bool DotMarks::pulsing(LatticeDot d) const { return pulses_.count({d.row, d.col}) > 0; }

}  // namespace pintalo
