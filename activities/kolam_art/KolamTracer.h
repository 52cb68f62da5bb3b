#pragma once
// The drawing rule of Kolam Art on the lattice. The next stroke's start dot is marked white
// and its target black, both pulsing; only the start dot answers a press. From the press on,
// the pointer's moves and its release are followed on the whole stage: each move redraws the
// rubber band from the start dot's centre to the pointer, and a move reported while the
// pointer is over the target dot's drawn (pulsing) shape accepts the stroke. The drag then
// runs on through the following entries of the part; after a part's last stroke it ends, even
// with the pointer still down, and the next part's first stroke is marked. A release clears
// the band and keeps the marks. Nothing else reacts: no tolerance, no penalty.

#include <functional>
#include <optional>

#include "activities/kolam_art/DotMarks.h"
#include "activities/kolam_art/KolamLines.h"
#include "activities/kolam_art/KolamWalk.h"
#include "platform/display/Geometry.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class KolamLattice;
class PinchGuard;
class Stage;
struct Event;

class KolamTracer {
public:
    // Listens and tweens through children of `opening`; the lattice and the guard must outlive
    // the tracer. A pinch takes back the strokes of its first finger's drag.
    KolamTracer(KolamLattice& lattice, KolamWalk walk, Stage& stage, Scope& opening, PinchGuard& guard);
    ~KolamTracer();
    KolamTracer(const KolamTracer&) = delete;
    KolamTracer& operator=(const KolamTracer&) = delete;

    std::function<void()> onStrokeAccepted;  // the stroke's sound
    std::function<void()> onModelComplete;   // the last stroke of the last part

    // Walks saved steps back in, drawing their strokes silently (processLoadModels).
    int restore(int saved);
    // Marks the next stroke, or finishes the model.
    void playGame();
    // Leaving the board: no more presses or moves, every pulse stopped.
    void stop();

    const KolamWalk& walk() const { return walk_; }
    bool stroking() const { return stroking_; }
    // A stroke is marked and waits for (or is in) its drag.
    bool offering() const { return offering_; }
    LatticeDot startDot() const { return walk_.startDot(); }
    LatticeDot targetDot() const { return walk_.targetDot(); }
    // A dot's centre in stage pixels.
    Point onStage(LatticeDot d) const;
    const KolamLines& lines() const { return lines_; }
    const DotMarks& marks() const { return marks_; }
    DotMarks& marks() { return marks_; }
    int restoredStrokes() const { return restored_; }

private:
    void markStroke();
    void mcDown(Event& e);
    void drawLine(Event& e);
    void removeLine();
    void stopFollowing();
    void accept();
    // Back to the walk and strokes as they were at a press.
    void takeBack(const KolamWalk& before, int strokes);

    KolamLattice& lattice_;
    KolamWalk walk_;
    Stage& stage_;
    PinchGuard& guard_;
    Scope press_;   // the start dot's press
    Scope stroke_;  // the stage's moves and release while a stroke is live
    DotMarks marks_;
    KolamLines lines_;
    int pointer_ = 0;
    int restored_ = 0;
    bool stroking_ = false;
    bool offering_ = false;
};

}  // namespace pintalo
