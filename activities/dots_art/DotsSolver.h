#pragma once
// The driver's `solve` for Dots Art: picks each colour the open picture still needs and fills
// its circles with real pointer input, as a child would: a sweep along each row of circles of
// that number, a tap for a circle on its own. Circles out of reach (off screen, under the
// title strip or the palette) are brought into view first by a pinch and a pan of the board.
// `solve N` stops after N circles.

#include <vector>
#include <string>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class DotsArt;

ScriptResult solveDots(DotsArt& activity, ScriptHost& host, const std::vector<std::string>& args = {});

}  // namespace pintalo
