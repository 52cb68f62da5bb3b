#pragma once
// The driver's `solve` for Polygon Art: closes the tutorial card as a child would, then picks
// each swatch in turn (swiping the palette strip to it when it is out of sight) and taps every
// region of its number that is still grey, with real presses. `solve N` stops after N
// regions, leaving the picture part coloured.

#include <string>
#include <vector>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class PolygonArt;

ScriptResult solvePolygon(PolygonArt& activity, ScriptHost& host, const std::vector<std::string>& args = {});

}  // namespace pintalo
