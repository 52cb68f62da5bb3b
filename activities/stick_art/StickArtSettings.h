#pragma once
// Stick Art's row of the frame settings and its constants.

#include <cstdint>

#include "frame/FrameSettings.h"

namespace pintalo::stick {

inline constexpr const char* kName = "StickArt";
inline constexpr const char* kModelFile = "StickArt.xml";
inline constexpr double kBoardSize = 1200;  // `kite`'s side (1200 x 1200), in board units
inline constexpr const char* kEffectFile = "Sounds/type1.mp3";
inline constexpr double kStickWidth = 7;  // board units
inline constexpr uint32_t kStickColour = 0xFBDEA0;
inline constexpr uint32_t kClearedTint = 0x000000;
inline constexpr double kVictoryGlideMs = 1000;
inline constexpr double kVictoryShrink = 1.1;  // the glide ends at the final scale / 1.1
inline constexpr double kVictoryWidth = 2;     // `victoryAnimation`, in screen widths
inline constexpr double kNextWaitMs = 500;     // Next and Replay open the model this much later

// Five pictures by number, all free, the shared unlock list `StringArtAd`, a reset button,
// the tutorial flag `stickArtTutorial`, the home button 0.01 of the width from the left.
FrameSettings settings();

}  // namespace pintalo::stick
