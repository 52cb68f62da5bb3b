#pragma once
// The block building activity's frame row, its sizes (fractions of the screen width `_width`
// or height `_height`, or of the building area's units) and its times.

#include "frame/FrameSettings.h"

namespace pintalo::placement {

// The frame row: one `_k` tile per model of placement.xml on the chooser sheet of the Menu
// package, shuffled at every visit, locked from number 88 on unless unlocked by a reward
// (stored under `Isometric`), the music once the model file is in, the drop and colour
// sounds, continuations loadMenu, fn_bt_replay and bt_next_delay; the back key leaves at once.
FrameSettings settings();

inline constexpr const char* kMenuPackage = "Menu.svg";

inline constexpr double kBoxWidth = 0.2;          // `box`, of `_width`, at set-up
inline constexpr double kPanelOfBox = 1.05;       // `panel`'s scale, of the box's
inline constexpr double kStripTopOfPanel = 1.2;   // the strip's top: _height - 1.2 x its height
inline constexpr double kProgressFull = 281.95;   // `tweenLine`'s width when every layer is done
inline constexpr double kProgressBarWidth = 0.34; // `line1`, of `_width`
inline constexpr double kProgressGap = 0.012;     // below the title strip, of `_height`
inline constexpr double kTopMargin = 0.01;      // of `_height`: a tall model's top below the progress bar
inline constexpr double kMaxZoom = 1.5;
inline constexpr double kMinZoomOfSetUp = 0.8;    // of `scalex`
inline constexpr double kCoverTolerance = 1;      // area units: a block this close is covered

// Palette row: button i at (0.8 w + 1.2 w i, 0.8 w) for buttons w wide; its number below.
inline constexpr double kPaletteFirst = 0.8;
inline constexpr double kPaletteStep = 1.2;
inline constexpr double kPaletteLabelBelow = 0.78;  // of w, under the button's centre
inline constexpr double kPaletteHeight = 2.1;       // of w: the strip's card

inline constexpr double kOpenScreenMs = 500;   // the loading screen stays after setModel
inline constexpr double kDropAfterTapMs = 1000;
inline constexpr double kDropAfterSwipeMs = 200;
inline constexpr double kDropStartMs = 200;
inline constexpr double kDropStepMs = 20;
inline constexpr double kDropFallMs = 50;
inline constexpr double kDropFromY = -7000;
inline constexpr double kVictoryDelayMs = 2000;
inline constexpr double kFlightMs = 1500;
inline constexpr double kOverlayDelayMs = 1000;
inline constexpr double kReopenMs = 500;       // Replay and Next, after their continuation

inline constexpr std::size_t kDropSound = 0;    // "Sounds/type1.mp3"
inline constexpr std::size_t kColourSound = 1;  // "Sounds/type2.mp3"

}  // namespace pintalo::placement
