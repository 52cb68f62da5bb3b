#pragma once
// Kolam Art's row of the frame settings and its sizes and times.

#include "frame/FrameSettings.h"

namespace pintalo::kolam {

inline constexpr const char* kName = "KolamArt";
inline constexpr const char* kModelFile = "KolamArt.xml";
inline constexpr const char* kEffectFile = "Sounds/type1.mp3";
inline constexpr const char* kDotSymbol = "Kdots";

// Twenty `level` buttons shuffled at every visit, `level16` ... `level20` locked until a
// rewarded advert (stored under `KolamArtAd`), a reset button, no tutorial.
FrameSettings settings();

// The lattice spans this many grid units, centred on the grid's origin; a dot is
// kDotSpan / size wide, a stroke kStrokeSpan / size.
inline constexpr double kLatticeSpan = 500;
inline constexpr double kDotSpan = 300;
inline constexpr double kStrokeSpan = 50;
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kBlack = 0x000000;

inline constexpr double kPulseScale = 2.5;   // of the dot's normal scale
inline constexpr double kPulseHalfMs = 500;  // growing, then shrinking

inline constexpr double kGridWidth = 0.9;      // of `_width`: the zoom base, and the victory size
inline constexpr double kMaxZoom = 3;          // times the zoom base
inline constexpr double kScreenMargin = 0.01;  // of `_height`
inline constexpr double kOverlayHeight = 1.01;  // of `_height`
inline constexpr double kCoverWidth = 1.01;     // `starAnim` and `bg`, of `_width`

inline constexpr double kGlideMs = 1000;
inline constexpr double kRippleMs = 150;

}  // namespace pintalo::kolam
