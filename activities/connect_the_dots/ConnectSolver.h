#pragma once
// Plays the open Connect the Dots picture to its end as a child would, for the driver's
// `solve`: past the tutorial with a tap once it has played, then every remaining dot of every
// part in order, part by part, each tapped where it is on screen (`solve N`: the next N). A dot off screen (or under
// the title strip) is brought into view by dragging the paper, and by pinching the board
// smaller when a drag cannot reach it.

#include <optional>

#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class ConnectTheDots;

// `joins`: how many dots to join (all that remain when not given).
ScriptResult solveConnectTheDots(ConnectTheDots& activity, ScriptHost& host, std::optional<int> joins = std::nullopt);

}  // namespace pintalo
