#pragma once
// What checks from outside read of String Art: whether the picture can be wound now, and the
// pins the current stroke invites (the current pin to the next one). Nothing is kept between
// openings.

#include "frame/ActivityProbe.h"

namespace pintalo {

class StringArt;

class StringProbe final : public ActivityProbe {
public:
    explicit StringProbe(const StringArt& activity) : activity_(activity) {}

    BoardReading board() const override;
    bool keepsNothing() const override { return true; }
    std::optional<std::pair<Point, Point>> invitedStroke() const override;
    bool solvesInSteps() const override { return true; }

private:
    const StringArt& activity_;
};

}  // namespace pintalo
