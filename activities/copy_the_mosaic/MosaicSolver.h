#pragma once
// The driver's `solve` for Copy the Mosaic: picks each colour the open mosaic still needs and
// paints every pending cell of that colour with real pointer input, as a child would.
// `solve N` stops after N cells, leaving the mosaic part painted.

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class CopyTheMosaic;

ScriptResult solveMosaic(CopyTheMosaic& activity, ScriptHost& host, const std::vector<std::string>& args = {});

}  // namespace pintalo
