#pragma once
// Traces the rest of a figure as a child would, for the driver's `solve`: for every part
// it presses the start marker, moves the finger along each segment to its end dot and a
// little beyond (the tracer tests the line drawn at the previous move), goes on through
// the corners, and lifts the finger at the end of the part.

#include <functional>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class FigureTracer;
class TracingTutorial;

// Goes through the tutorial as a child would: `next1` on the first pages, then `okStart`
// once it has had time to pop in (tried again while the page waits for its animation).
// `current` is asked afresh after every step, since time passes and a continuation due
// meanwhile may drop the board and its tutorial. Fails when the tutorial does not close.
ScriptResult passTutorial(const std::function<TracingTutorial*()>& current, ScriptHost& host);

// Pointer 0 is the mouse. Fails (with the reason) when the tracer does not take the input.
ScriptResult solveFigure(FigureTracer& tracer, ScriptHost& host, int pointerId = 0);

}  // namespace pintalo
