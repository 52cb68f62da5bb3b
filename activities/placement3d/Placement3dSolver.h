#pragma once
// The driver's `solve` for the building activity: goes through the tutorial cards, then, layer
// after layer, picks each block type in the palette strip and colours its grey blocks with a
// press on one and a swipe over the others, waiting for each new layer to drop in. `solve N`
// stops after N layers.

#include <string>
#include <vector>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class Placement3d;

ScriptResult solvePlacement(Placement3d& activity, ScriptHost& host, const std::vector<std::string>& args = {});

}  // namespace pintalo
