/*
 * Fills in the settings the frame and the tracing board are built from.
 */
#include "activities/doodle_art/DoodleArtSettings.h"

namespace pintalo::doodle {

FrameSettings settings() { return FrameSettings::of(kName); }

TracingBoardSettings boardSettings() {
    TracingBoardSettings s;
    s.activity = "Doodle Art";
    s.figureFile = kFigureFile;
    s.panRule = BoardZoomPan::PanRule::ZoomedInOnly;
    s.tutorial.chrome = TutorialChrome::Hidden;
    s.tutorial.okStart = OkStartCue::WithTut;
    // 1 / 1.1 is about 0.91, so the board ends at some 91 percent of its fitted size.
    s.victoryScale = 1 / kVictoryShrink;
    s.victoryEase = Ease::SineInOut;
    return s;
}

}  // namespace pintalo::doodle
