/*
 * Runs the ripple as a chain that renews itself: makevictory takes the first step at once, and a
 * step queues the next on the frame's timer, until that timer is cancelled.
 */
#include "activities/kolam_art/RingRipple.h"

#include "activities/kolam_art/DotMarks.h"
#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/kolam_art/KolamLattice.h"
#include "frame/ActivityFrame.h"

namespace pintalo {

RingRipple::RingRipple(KolamLattice& lattice, DotMarks& marks, ActivityFrame& frame)
    : lattice_(lattice), marks_(marks), frame_(frame) {}

void RingRipple::makevictory() {
    rings_ = lattice_.rings();
    next_ = 0;
    if (!rings_.empty()) onVictTimeOut();
}

void RingRipple::onVictTimeOut() {
    const int n = ringCount();
    if (n == 0) return;
    for (const LatticeDot& d : rings_[next_]) marks_.addglowDotStart(d);
    // A lone ring would be its own predecessor and lose the mark just given; with 4 rings, the
    // step at 0 clears ring (0 + 4 - 1) % 4 = 3.
    if (n > 1)
        for (const LatticeDot& d : rings_[(next_ + n - 1) % n]) marks_.removeglowDot(d);
    next_ = (next_ + 1) % n;
    frame_.restartTmr(kolam::kRippleMs, frame_.openingScope().guard([this] { onVictTimeOut(); }));
}

void RingRipple::stop() { frame_.cancelTmr(); }

bool RingRipple::running() const { return frame_.tmrPending(); }

}  // namespace pintalo
