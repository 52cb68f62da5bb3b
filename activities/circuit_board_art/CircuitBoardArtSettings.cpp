/*
 * Builds the two settings objects that CircuitBoardArt's constructor passes on, one for its frame,
 * found by kName, and one for its tracing board, setting just the fields named here.
 */
#include "activities/circuit_board_art/CircuitBoardArtSettings.h"

namespace pintalo::circuit {

FrameSettings settings() { return FrameSettings::of(kName); }

TracingBoardSettings boardSettings() {
    TracingBoardSettings s;
    s.activity = "Circuit Board Art";
    s.figureFile = kFigureFile;
    s.panRule = BoardZoomPan::PanRule::Always;
    s.tutorial.chrome = TutorialChrome::Kept;
    s.tutorial.okStart = OkStartCue::AfterTut;
    s.victoryScale = 1;
    s.victoryEase = Ease::QuadOut;
    return s;
}

}  // namespace pintalo::circuit
