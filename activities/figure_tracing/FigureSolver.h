#pragma once
// Traces the rest of a figure as a child would, for the driver's `solve`: for every part
// it presses the start marker, moves the finger along each segment to its end dot and a
// little beyond (the tracer tests the line drawn at the previous move), goes on through
// the corners, and lifts the finger at the end of the part.

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class FigureTracer;

// Pointer 0 is the mouse. Fails (with the reason) when the tracer does not take the input.
ScriptResult solveFigure(FigureTracer& tracer, ScriptHost& host, int pointerId = 0);

}  // namespace pintalo
