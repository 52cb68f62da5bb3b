#pragma once
// What checks from outside read of Kolam Art: the strokes drawn (those restored from an
// earlier visit first) and the stroke on offer.

#include "frame/ActivityProbe.h"

namespace pintalo {

class KolamArt;

class KolamProbe final : public ActivityProbe {
public:
    explicit KolamProbe(const KolamArt& activity) : activity_(activity) {}

    BoardReading board() const override;
    std::optional<std::pair<Point, Point>> invitedStroke() const override;
    bool solvesInSteps() const override { return true; }

private:
    const KolamArt& activity_;
};

}  // namespace pintalo
