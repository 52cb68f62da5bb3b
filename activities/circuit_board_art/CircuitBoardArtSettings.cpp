/*
 * Builds the two settings values the activity's constructor hands to its frame and its tracing
 * board; each call fills a fresh local value and returns it, so no state is shared.
 */
#include "activities/circuit_board_art/CircuitBoardArtSettings.h"

namespace pintalo::circuit {

FrameSettings settings() {
    // The row comes first, so the assignments below win over whatever it put in the same fields.
    FrameSettings s = FrameSettings::levelRow(kName, 5, ChooserOrder::Shuffled);
    s.analytics = AnalyticsNames::colonNames("Circuit Board Art");
    s.tutorialKey = "circuitArtTut";
    s.containerFill = ContainerFill::Opaque;
    s.containerParent = ContainerParent::ActivityClip;
    s.thumbCountsAsButton = true;
    s.passThroughView = 1;
    s.locks = LockScheme::Names;
    s.freeModels = 5;
    return s;
}

TracingBoardSettings boardSettings() {
    TracingBoardSettings s;
    s.activity = "Circuit Board Art";
    s.figureFile = kFigureFile;
    s.boardSize = kBoardSize;
    s.panRule = BoardZoomPan::PanRule::Always;
    s.tutorial.chrome = TutorialChrome::Kept;
    s.tutorial.okStart = OkStartCue::AfterTut;
    s.victoryScale = 1;
    s.victoryEase = Ease::QuadOut;
    return s;
}

}  // namespace pintalo::circuit
