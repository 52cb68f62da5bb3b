#pragma once
// Helps a solver play a pin board as a child would when a pin is out of reach (under the title
// strip, under another pin, or off the screen): it drags the board's background to bring the
// pins toward the middle of the screen and, when the pan range ends first, pinches the board
// smaller, until a press can land on each of them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

class DisplayObject;
class PinBoard;
class ScriptHost;
class ScriptResult;

class PinReach {
public:
    PinReach(ScriptHost& host, PinBoard& board) : host_(host), board_(board) {}

    // A stage point where a press lands on the pin itself, or nothing.
    std::optional<Point> pressPoint(const DisplayObject& pin) const;
    // Pans and zooms until every pin has a press point; false when they stay out of reach.
    bool bringIntoReach(const std::vector<const DisplayObject*>& pins);

private:
    std::optional<Point> backgroundPoint() const;
    void pan(Point by);
    void pinch(double factor);

    ScriptHost& host_;
    PinBoard& board_;
};

// The driver's `solve` on a pin board: no argument plays the model to its end, `solve N`
// plays N steps (sticks laid, pins reached). Nothing when the argument is not a count.
std::optional<int> solveSteps(const std::vector<std::string>& args);

// Taps through a tutorial as a child would, a tap and a frame at a time, while `showing`:
// `nextTap` says where the next tap lands, or nothing (with `why` when that is a failure).
// At most eight taps; fails when the tutorial is still up after them.
ScriptResult tapThroughTutorial(ScriptHost& host, const std::function<bool()>& showing,
                                const std::function<std::optional<Point>(std::string& why)>& nextTap);

}  // namespace pintalo
