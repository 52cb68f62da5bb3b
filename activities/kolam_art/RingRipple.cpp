/*
 * Runs a chain of steps that books itself: makevictory fetches the rings and takes the first step
 * at once, and each step sets the timer for the next.
 */
#include "activities/kolam_art/RingRipple.h"

#include "activities/kolam_art/DotMarks.h"
#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/kolam_art/KolamLattice.h"

namespace pintalo {

RingRipple::RingRipple(KolamLattice& lattice, DotMarks& marks, Scope& scope, ScopeHandle& timer)
    : lattice_(lattice), marks_(marks), scope_(scope), timer_(timer) {}

void RingRipple::makevictory() {
    rings_ = lattice_.rings();
    next_ = 0;
    if (!rings_.empty()) onVictTimeOut();
}

void RingRipple::onVictTimeOut() {
    const int n = ringCount();
    if (n == 0) return;
    for (const LatticeDot& d : rings_[next_]) marks_.addglowDotStart(d);
    // With one ring, the ring before is the ring just marked, and clearing it would undo the mark.
    // With four rings and next_ 0, the index is (0 + 3) % 4 = 3.
    if (n > 1)
        for (const LatticeDot& d : rings_[(next_ + n - 1) % n]) marks_.removeglowDot(d);
    next_ = (next_ + 1) % n;
    timer_.cancel();
    timer_ = scope_.after(kolam::kRippleMs, [this] { onVictTimeOut(); });
}

void RingRipple::stop() { timer_.cancel(); }

}  // namespace pintalo
