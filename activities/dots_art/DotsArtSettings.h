#pragma once
// Dots Art's frame row, and its sizes and times, in fractions of the screen width
// (`_width`) or height.

#include "frame/FrameSettings.h"

namespace pintalo::dots {

// The frame row: ten `level` buttons, shuffled at every visit, no locks, its own store
// "DotsArtSound", the music once the model file is in, no sound-effect button, no reset;
// continuations selectionScreenAds and openLevelAds, waiting in the chooser view.
FrameSettings settings();

inline constexpr double kOverlayHeight = 1.01;    // of `_height`
inline constexpr double kVictoryWidth = 1.01;     // of `_width`
inline constexpr double kBackgroundWidth = 1.01;  // of `_width`
inline constexpr double kBoardWidth = 1.2;        // of `_width`: the overview
inline constexpr double kPaletteHeight = 0.09;    // `colors`, of `_height`
inline constexpr double kStripWidth = 1.1;        // `colorbg`, of `_width`
inline constexpr double kStripHeight = 0.1;       // `colorbg` and the strip's window, of `_height`
inline constexpr double kStripEndMargin = 10;     // palette units past the last button in use
inline constexpr double kMinZoomOfAttached = 0.8;
inline constexpr double kMaxZoom = 6;
inline constexpr double kFlightMs = 1500;
inline constexpr int kPaletteButtons = 12;        // `color1` ... drawn in the package

inline constexpr unsigned kPickedDisc = 0xC6C6C6;  // unfilled circles of the picked number
inline constexpr unsigned kWrongDisc = 0xFFFFFF;   // circles marked wrong

}  // namespace pintalo::dots
