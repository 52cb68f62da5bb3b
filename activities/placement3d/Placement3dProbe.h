#pragma once
// What checks from outside read of the building activity: the layers done, the palette
// buttons and the blocks of the current layer on screen, and which blocks the type picked now
// colours. Nothing is kept between openings.

#include "frame/ActivityProbe.h"

namespace pintalo {
class Placement3d;
}

namespace pintalo::placement {

class Placement3dProbe final : public ActivityProbe {
public:
    explicit Placement3dProbe(const Placement3d& activity) : activity_(activity) {}

    BoardReading board() const override;
    bool keepsNothing() const override { return true; }
    int pickerCount() const override;
    std::optional<Point> pickerOnScreen(int index) const override;
    bool picked() const override;
    int spotCount() const override;
    std::optional<Point> spotOnScreen(int index) const override;
    std::vector<int> wantedSpots() const override;
    // `solve N` builds N layers.
    bool solvesInSteps() const override { return true; }

private:
    const Placement3d& activity_;
};

// A point of a block of the current layer where a press reaches it (nothing covers it, it is
// on screen and not under the palette strip), in stage pixels.
std::optional<Point> pressPointOf(const Placement3d& activity, std::size_t block);

}  // namespace pintalo::placement
