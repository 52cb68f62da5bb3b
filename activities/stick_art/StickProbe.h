#pragma once
// What checks from outside read of Stick Art: the sticks laid (the first ones restored from
// the progress file) and the stick whose ends invite a stroke now.

#include "frame/ActivityProbe.h"

namespace pintalo {

class StickArt;

class StickProbe final : public ActivityProbe {
public:
    explicit StickProbe(const StickArt& activity) : activity_(activity) {}

    BoardReading board() const override;
    std::optional<std::pair<Point, Point>> invitedStroke() const override;
    bool solvesInSteps() const override { return true; }

private:
    const StickArt& activity_;
};

}  // namespace pintalo
