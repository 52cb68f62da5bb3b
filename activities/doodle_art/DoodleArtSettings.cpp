/*
 * Gives the shared frame and the tracing board their values for this activity: each call builds a
 * fresh row and overrides the fields that differ here.
 */
#include "activities/doodle_art/DoodleArtSettings.h"

namespace pintalo::doodle {

FrameSettings settings() {
    FrameSettings s = FrameSettings::levelRow(kName, 5, ChooserOrder::ByNumber);
    s.analytics = AnalyticsNames::colonNames("Doodle Art");
    s.resetButton = true;
    s.tutorialKey = "doodleArtTut";
    s.containerFill = ContainerFill::Opaque;
    s.thumbCountsAsButton = true;
    s.back.extraWaitMs = 0;
    s.passThroughView = 1;
    s.locks = LockScheme::Names;
    // Equals the 5 passed to levelRow, which leaves no picture of the row locked.
    s.freeModels = 5;
    return s;
}

TracingBoardSettings boardSettings() {
    TracingBoardSettings s;
    s.activity = "Doodle Art";
    s.figureFile = kFigureFile;
    s.boardSize = kBoardSize;
    s.panRule = BoardZoomPan::PanRule::ZoomedInOnly;
    s.tutorial.chrome = TutorialChrome::Hidden;
    s.tutorial.okStart = OkStartCue::WithTut;
    // 1 / 1.1 is about 0.91 of the fitted scale.
    s.victoryScale = 1 / kVictoryShrink;
    s.victoryEase = Ease::SineInOut;
    return s;
}

}  // namespace pintalo::doodle
