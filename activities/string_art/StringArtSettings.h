#pragma once
// String Art's row of the frame settings and its constants.

#include <cstdint>

#include "frame/FrameSettings.h"

namespace pintalo::strings {

inline constexpr const char* kName = "StringArt";
inline constexpr const char* kModelFile = "StringArt.xml";
inline constexpr double kBoardSize = 2160;  // `kite`'s side (2160 x 2160), in board units
inline constexpr const char* kEffectFile = "Sounds/type1.mp3";
inline constexpr double kSegmentWidth = 5;  // board units
inline constexpr uint32_t kStartTint = 0x999999;
inline constexpr uint32_t kClearedTint = 0x424242;
// A string whose colour does not read is drawn in this violet, which no mark uses.
inline constexpr uint32_t kUnreadColour = 0x8E44AD;
inline constexpr double kMinZoom = 0.7;  // absolute scales of the board
inline constexpr double kMaxZoom = 3;
inline constexpr double kVictoryGlideMs = 1500;
inline constexpr double kVictoryWidth = 1.01;  // `victoryAnimation`, in screen widths

// 28 pictures, shuffled; level22 to level28 locked under `StringArtAd`, the tutorial flag
// `stringArtTutorial`, no reset button.
FrameSettings settings();

}  // namespace pintalo::strings
