/*
 * Runs the cycle of marking, pressing, dragging and accepting a stroke. playGame() marks a stroke,
 * mcDown() starts following one pointer on the stage, drawLine() tests each move, and accept()
 * records the stroke and asks the walk what comes next. The walk holds the position in the kolam,
 * while the marks and lines only show it, so they have to change together. offering_ stays true
 * during a drag; stroking_ is true only while a pointer is followed.
 */
#include "activities/kolam_art/KolamTracer.h"

#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/kolam_art/KolamLattice.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PointerEvents.h"

namespace pintalo {

using namespace kolam;

// The lattice's grid must exist here, as it is dereferenced. Stroke width shrinks with lattice
// size: 50 / 25 gives 2 grid units for a 25 x 25 lattice.
KolamTracer::KolamTracer(KolamLattice& lattice, KolamWalk walk, Stage& stage, Scope& opening, PinchGuard& guard)
    : lattice_(lattice),
      walk_(std::move(walk)),
      stage_(stage),
      guard_(guard),
      press_(opening),
      stroke_(opening),
      marks_(lattice, opening),
      lines_(*lattice.grid(), kStrokeSpan / lattice.size()) {}

KolamTracer::~KolamTracer() = default;

Point KolamTracer::onStage(LatticeDot d) const {
    Container* grid = lattice_.grid();
    const Point local = lattice_.centreOf(d);
    return grid ? grid->localToGlobal(local) : local;
}

int KolamTracer::restore(int saved) {
    restored_ = 0;
    walk_.restore(saved, [this](LatticeDot a, LatticeDot b) {
        lines_.addStroke(lattice_.centreOf(a), lattice_.centreOf(b));
        ++restored_;
    });
    return restored_;
}

// The walk may already be complete here, with no stroke left to offer, so completion is reported
// from this path as well as from accept().
void KolamTracer::playGame() {
    if (walk_.playGame() == KolamWalk::Play::Complete) {
        offering_ = false;
        if (onModelComplete) onModelComplete();
        return;
    }
    markStroke();
}

void KolamTracer::markStroke() {
    offering_ = true;
    const LatticeDot start = walk_.startDot();
    marks_.addglowDotStart(start);
    marks_.addglowDotEnd(walk_.targetDot());
    // Drops the previous start dot's listener, so that only the current start dot takes a press.
    press_.clear();
    if (Clip* dot = lattice_.dot(start)) press_.listen(*dot, PointerEvents::Press, [this](Event& e) { mcDown(e); });
}

void KolamTracer::mcDown(Event& e) {
    // A second finger is ignored during a drag, since pointer_ can follow only one.
    if (stroking_ || !offering_ || guard_.pinching()) return;
    // The walk is copied and the strokes counted before press() changes anything. If 4 strokes
    // stood at the press and the drag added 3, a pinch returns to those 4 and to the earlier walk.
    guard_.undoable([this, before = walk_, strokes = lines_.strokeCount()] { takeBack(before, strokes); });
    walk_.press();
    marks_.addglowDotStart(walk_.startDot());
    marks_.addglowDotEnd(walk_.targetDot());
    stroking_ = true;
    pointer_ = e.pointerId;
    stroke_.listen(stage_, PointerEvents::Move, [this](Event& m) {
        if (m.pointerId == pointer_) drawLine(m);
    });
    auto lifted = [this](Event& u) {
        if (u.pointerId == pointer_) removeLine();
    };
    stroke_.listen(stage_, PointerEvents::Release, lifted);
    stroke_.listen(stage_, PointerEvents::Cancel, lifted);
}

void KolamTracer::drawLine(Event& e) {
    if (!stroking_) return;
    Container* grid = lattice_.grid();
    if (!grid) return;
    // The pointer is converted to grid units, the space of the dot centres, so the band still
    // meets it when the grid is scaled or moved.
    lines_.drawBand(lattice_.centreOf(walk_.startDot()), grid->globalToLocal(e.stagePoint));
    // Away from the target's box the pointer cannot be over its shape: no need to look.
    const Clip* target = lattice_.dot(walk_.targetDot());
    if (!target || !target->getBounds(nullptr).contains(e.stagePoint)) return;
    const auto under = lattice_.dotOf(stage_.objectUnderPoint(e.stagePoint));
    if (under && *under == walk_.targetDot()) accept();
}

void KolamTracer::accept() {
    // Both dots are copied before walk_.accept() moves on, because the line and the marks to
    // remove belong to the finished stroke.
    const LatticeDot start = walk_.startDot();
    const LatticeDot target = walk_.targetDot();
    lines_.clearBand();
    lines_.addStroke(lattice_.centreOf(start), lattice_.centreOf(target));
    if (onStrokeAccepted) onStrokeAccepted();
    marks_.removeglowDot(start);
    marks_.removeglowDot(target);
    switch (walk_.accept()) {
        case KolamWalk::Stroke::NextInPart:
            // Following is not stopped here, so the same drag carries on from the new start dot.
            markStroke();
            return;
        case KolamWalk::Stroke::NextPart:
            // Ends the drag before the next part is marked; otherwise the pointer still down would
            // pull a band from a dot it never pressed.
            stopFollowing();
            playGame();
            return;
        case KolamWalk::Stroke::Complete:
            stopFollowing();
            press_.clear();
            offering_ = false;
            if (onModelComplete) onModelComplete();
            return;
    }
}

// Following stops first so that no later move acts on the restored walk, and the old marks go
// before markStroke() sets those of the restored position.
void KolamTracer::takeBack(const KolamWalk& before, int strokes) {
    stopFollowing();
    lines_.clearBand();
    lines_.keepStrokes(strokes);
    marks_.stopAll();
    walk_ = before;
    markStroke();
}

// The walk, the marks and the press listener stay as they are, so the same stroke can be pressed
// again.
void KolamTracer::removeLine() {
    lines_.clearBand();
    stopFollowing();
}

void KolamTracer::stopFollowing() {
    stroking_ = false;
    stroke_.clear();
}

void KolamTracer::stop() {
    stopFollowing();
    press_.clear();
    marks_.stopAll();
    lines_.clearBand();
    offering_ = false;
}

}  // namespace pintalo
