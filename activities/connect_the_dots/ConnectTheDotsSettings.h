#pragma once
// Connect the Dots' row of the frame settings, and the sizes, times and colours of its play
// view.

#include <cstdint>

#include "frame/FrameSettings.h"

namespace pintalo::connect {

// The frame row: five `level` buttons, shuffled, no locks, no sound effects (the button made
// but never shown), a reset cover closed by any tap but `yes`, continuations
// selectionScreenAds and openLevelAds shown over the chooser view, "RateUs" as a picture is
// completed.
FrameSettings settings();

inline constexpr const char* kName = "ConnectTheDots";
inline constexpr const char* kDotSymbol = "ConnectTheDotsCircle";

// The play view, in fractions of the screen width (`_width`) or height (`_height`).
inline constexpr double kBoardWidth = 1.2;       // the overview: the board across 1.2 widths
inline constexpr double kOpeningZoom = 7;        // the board's scale at the start, times the overview
inline constexpr double kDotWidth = 0.01;        // a dot, of the board's own width
inline constexpr double kOverlayHeight = 1.01;
inline constexpr double kVictoryWidth = 1.1;
inline constexpr double kBackgroundWidth = 1.01;
inline constexpr double kTutorialWidth = 1.01;
inline constexpr double kOpeningMs = 2000;       // from the overview to the first dot
inline constexpr double kFlightMs = 1500;        // from the last line to the final view
inline constexpr double kLineThickness = 1;      // board units
inline constexpr uint32_t kLineColour = 0x000000;
// Pinch zoom keeps the board's scale between this fraction of its scale when the zoom was
// attached and kMaxScale.
inline constexpr double kMinOfAttached = 0.8;
inline constexpr double kMaxScale = 12;

// The colour of a part's dots and numbers, by the part's index from 0.
uint32_t partColour(int part);

}  // namespace pintalo::connect
