#pragma once
// Forgiving presses. A child's finger often lands a little beside a small target: a press on
// one of an area's backgrounds (where it would pan, or hit nothing) within reach of the drawn
// edge of one of the area's current targets goes to the nearest of them instead, as if it
// had landed on it. Reach is a share of the stage width, so it is the same on screen at any
// zoom of the board. A press on any other object keeps its meaning, and moves and releases
// are never redirected: whatever follows a press is judged against the drawn shapes as it is.
//
// An activity holds one PressReach per board for as long as the board takes presses; the
// dispatcher asks every reach that exists at each press.

#include <functional>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

namespace pintalo {

class DisplayObject;
class InputDispatcher;

class PressReach {
public:
    static constexpr double kShareOfStageWidth = 0.055;

    // Whether a pressed object (the stage when the press hits nothing) is background here.
    using Background = std::function<bool(const DisplayObject& pressed)>;
    // The targets that answer presses now.
    using Targets = std::function<std::vector<DisplayObject*>()>;

    PressReach(InputDispatcher& input, Background background, Targets targets);
    ~PressReach();
    PressReach(const PressReach&) = delete;
    PressReach& operator=(const PressReach&) = delete;

    // In stage pixels.
    double reach() const;
    // The nearest target in reach of a press at `stagePoint` on `pressed`, with its distance;
    // nothing when the press keeps its target.
    struct Found {
        DisplayObject* target = nullptr;
        double distance = 0;
    };
    std::optional<Found> redirect(const DisplayObject& pressed, Point stagePoint) const;

    // How far a stage point lies from the drawn shape of `target` (0 on it), to within
    // 1/32 of `limit`; nothing when farther than `limit` or when the target is not shown.
    static std::optional<double> edgeDistance(const DisplayObject& target, Point stagePoint, double limit);

private:
    InputDispatcher& input_;
    Background background_;
    Targets targets_;
};

}  // namespace pintalo
