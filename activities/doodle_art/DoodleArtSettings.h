#pragma once
// Doodle Art's row of the frame settings, its tracing board's settings, and its constants.

#include "activities/figure_tracing/TracingBoard.h"
#include "frame/FrameSettings.h"

namespace pintalo::doodle {

inline constexpr const char* kName = "DoodleArt";
inline constexpr const char* kFigureFile = "DoodleArt.xml";
inline constexpr double kBoardSize = 340;  // `grid`'s larger side (300 x 340), in figure units
inline constexpr const char* kEffectFile = "Sounds/type1.mp3";
// The model's `x` and `y`, times this, place the figure on the board.
inline constexpr double kShiftFactor = 0.7;
// The victory brings the board home a little smaller than fitted.
inline constexpr double kVictoryShrink = 1.1;

// Five pictures by number, all free, a reset button, the tutorial flag `doodleArtTut`.
FrameSettings settings();
// Pans only when zoomed in; the tutorial hides the chrome and starts with its animation.
TracingBoardSettings boardSettings();

}  // namespace pintalo::doodle
