#pragma once
// The driver's `solve` for Kolam Art: draws every remaining stroke of the open kolam with real
// presses and moves, as a child would: a press on the start dot, a drag onto the target and on
// through the part, a lift at the part's end.

#include <optional>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class KolamArt;

// `strokes`: how many strokes to draw (all that remain when not given); passing from one part
// to the next is not one.
ScriptResult solveKolam(KolamArt& art, ScriptHost& host, std::optional<int> strokes = std::nullopt, int pointerId = 1);

}  // namespace pintalo
