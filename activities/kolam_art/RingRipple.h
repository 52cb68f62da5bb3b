#pragma once
// The ripple over a finished kolam: square rings of the lattice about its centre dot swell in
// turn. Every 150 ms the next ring gets the start mark (white, raised, pulsing) and the ring
// before it is cleared, ring 0 clearing the last; after the last ring the cycle starts again
// at ring 0, without end. The steps run on the timer handle given (the activity's one handle
// for its delayed steps), so whatever starts a delay there stops the ripple.

#include <vector>

#include "activities/kolam_art/KolamModelFile.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class DotMarks;
class KolamLattice;

class RingRipple {
public:
    // Steps are held on the frame's `tmr`, so Back, Replay, Next and going home stop them;
    // they end too with the model's opening.
    RingRipple(KolamLattice& lattice, DotMarks& marks, ActivityFrame& frame);

    // Builds the rings and starts the ripple at ring 0.
    void makevictory();
    // One step: the next ring marked, the one before it cleared.
    void onVictTimeOut();
    void stop();

    int ringCount() const { return static_cast<int>(rings_.size()); }
    // The ring the next step marks.
    int nextRing() const { return next_; }
    bool running() const;

private:
    KolamLattice& lattice_;
    DotMarks& marks_;
    ActivityFrame& frame_;
    std::vector<std::vector<LatticeDot>> rings_;
    int next_ = 0;
};

}  // namespace pintalo
