#pragma once
// A stroke on a pin board: from a press on a pin, the pressing pointer's moves and its release
// are followed on the whole stage until the stroke ends. What a move does (the rubber band,
// reaching a pin) is the activity's rule. The stroke's listeners live in a scope inside the
// opening's, so leaving the board ends the stroke too.

#include <functional>

#include "platform/display/Geometry.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class Stage;

class PinStroke {
public:
    PinStroke(Stage& stage, Scope& opening) : stage_(stage), scope_(opening) {}

    // A move of the stroke's pointer, in stage pixels.
    std::function<void(Point stagePoint)> onMove;
    // The stroke's pointer went up (or the platform cancelled it); the stroke has ended.
    std::function<void()> onRelease;

    void begin(int pointerId);
    // Stops following moves and the release.
    void end();
    bool live() const { return live_; }
    int pointerId() const { return pointer_; }

private:
    Stage& stage_;
    Scope scope_;
    bool live_ = false;
    int pointer_ = 0;
};

}  // namespace pintalo
