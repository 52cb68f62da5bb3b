#pragma once
// Circuit Board Art's row of the frame settings, its tracing board's settings, and its
// constants.

#include <cstdint>

#include "activities/figure_tracing/TracingBoard.h"
#include "frame/FrameSettings.h"

namespace pintalo::circuit {

inline constexpr const char* kName = "CircuitBoardArt";
inline constexpr const char* kFigureFile = "CircuitBoardArt.xml";
inline constexpr double kBoardSize = 480;  // `grid`'s larger side (400 x 480), in figure units
// The glowing line the child draws.
inline constexpr uint32_t kLineColour = 0x50FDBD;
inline constexpr double kLineWidth = 3;

// Five pictures, shuffled, all free, the tutorial flag `circuitArtTut`.
FrameSettings settings();
// The figure is always centred and pans at any scale; the tutorial leaves the sound buttons
// alone and takes the start tap only once its button has played.
TracingBoardSettings boardSettings();

}  // namespace pintalo::circuit
