#pragma once
// Polygon Art's row of the frame settings and the sizes and colours of its play view.

#include <cstdint>

#include "frame/FrameSettings.h"

namespace pintalo::polygon {

// The frame row: five `_k` tiles on `allScroll`, shuffled, the two-lists locks (free unless a
// tile is drawn translucent), music drawn from three loops at every set-up, the swatch and
// fill sounds, the shared `isoTutorial` flag, continuations fn_back_NewFn, bt_replay_NewFn
// and bt_next_NewFn passing through view 3, and the loading screen put up at Back at once.
FrameSettings settings();

inline constexpr int kModels = 5;
inline constexpr std::size_t kSwatchSound = 0;  // "Sounds/numberclicksound.mp3"
inline constexpr std::size_t kFillSound = 1;    // "Sounds/colorfillsound.mp3"

// Region looks.
inline constexpr uint32_t kGrey = 0xB4B4B4;
inline constexpr uint32_t kLit = 0xE7E7E7;
inline constexpr uint32_t kNumberInk = 0x000000;

// Play view layout, in fractions of the screen.
inline constexpr double kPaletteHeight = 0.1;  // `pallete` and `backgroundPallet`, of the height
inline constexpr double kMinZoomOfOpening = 0.8;
inline constexpr double kMaxZoom = 15;
inline constexpr double kVictoryDelayMs = 500;
inline constexpr double kVictoryMoveMs = 1000;

}  // namespace pintalo::polygon
