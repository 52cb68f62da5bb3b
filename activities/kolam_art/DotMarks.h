#pragma once
// The marks on lattice dots: the start of the next stroke (white, raised, pulsing), its target
// (black, pulsing, left where it is in the stacking) and a cleared dot (white, raised, its
// pulse stopped at its normal scale). A pulse grows a dot to 2.5 times its normal scale in
// half a second and shrinks it back in half a second, again and again, until the mark is
// cleared. Pulses are tweens of the scope given; clearing that scope stops them all.

#include <map>
#include <utility>

#include "activities/kolam_art/KolamModelFile.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class KolamLattice;

class DotMarks {
public:
    DotMarks(KolamLattice& lattice, Scope& scope);
    ~DotMarks();
    DotMarks(const DotMarks&) = delete;
    DotMarks& operator=(const DotMarks&) = delete;

    void addglowDotStart(LatticeDot d);
    void addglowDotEnd(LatticeDot d);
    void removeglowDot(LatticeDot d);
    // Every pulse stopped at its dot's normal scale (leaving the board).
    void stopAll();

    bool pulsing(LatticeDot d) const;
    int pulseCount() const { return static_cast<int>(pulses_.size()); }

private:
    using Key = std::pair<int, int>;
    void raise(LatticeDot d);
    void pulse(LatticeDot d);
    void tweenZoomIn(Key k);
    void tweenZoomOut(Key k);
    void stopPulse(LatticeDot d);

    KolamLattice& lattice_;
    Scope scope_;  // inside the scope given: the pulses' tweens
    std::map<Key, ScopeHandle> pulses_;
};

}  // namespace pintalo
