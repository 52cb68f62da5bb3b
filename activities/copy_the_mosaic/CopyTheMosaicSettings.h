#pragma once
// Copy the Mosaic's row of the frame settings and the sizes of its play view.

#include "frame/FrameSettings.h"

namespace pintalo::mosaic {

// The frame row: ten `_k` tiles on `allScroll`, shuffled, the two-lists locks, the paint
// sound, a reset button with a new cover at every press and a restart 50 ms after `yes`,
// continuations fn_back_NewFn, bt_replay_NewFn and bt_next_NewFn, passing through view 3.
FrameSettings settings();

// Play view layout, in fractions of the screen width (`_width`) or height.
inline constexpr double kBoardWidth = 0.7;       // `outerimage`
inline constexpr double kBoardLeft = 1.0 / 6;    // of the width
inline constexpr double kBoardTopDivisor = 2.6;  // top at `_height` / 2.6
inline constexpr double kPictureWidth = 0.3;     // `answerImage`
inline constexpr double kPanelWidth = 0.4;       // `panel`
inline constexpr double kWheelWidth = 0.7;
inline constexpr double kMargin = 0.01;          // of the height: the band above the board
inline constexpr double kDeadZonePx = 2;         // a move paints once it is this far away
inline constexpr double kVictoryDelayMs = 500;
inline constexpr double kBoardMoveMs = 1000;
inline constexpr double kSparkleSize = 70;       // board units
inline constexpr int kSparkleLastView = 15;      // `ani2`'s view at which a sparkle goes
inline constexpr uint32_t kShadowTint = 0x666666;
inline constexpr double kShadowOffset = 5;       // panel units

}  // namespace pintalo::mosaic
