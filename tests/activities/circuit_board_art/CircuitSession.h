#pragma once
// Circuit Board Art on the real shell with the shipped assets (see TracingSession).

#include <utility>

#include "activities/circuit_board_art/CircuitBoardArt.h"
#include "activities/circuit_board_art/CircuitBoardArtSettings.h"
#include "support/TracingSession.h"

namespace pintalo::testing {

using CircuitSessionOptions = TracingSessionOptions;

class CircuitSession : public TracingSession<CircuitBoardArt> {
public:
    explicit CircuitSession(CircuitSessionOptions options = {}) : TracingSession(std::move(options), circuit::kName, circuit::kFigureFile) {}

    // The chooser shows at once.
    void enter() { TracingSession::enter(50); }
};

}  // namespace pintalo::testing
