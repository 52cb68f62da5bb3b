#pragma once
// What checks from outside read of Dots Art: the circles filled, the palette buttons and the
// circles on screen, and which circles want the colour picked now. Nothing is kept between
// openings.

#include "frame/ActivityProbe.h"

namespace pintalo {
class DotsArt;
}

namespace pintalo::dots {

class DotsArtProbe final : public ActivityProbe {
public:
    explicit DotsArtProbe(const DotsArt& activity) : activity_(activity) {}

    BoardReading board() const override;
    bool keepsNothing() const override { return true; }
    int pickerCount() const override;
    std::optional<Point> pickerOnScreen(int index) const override;
    bool picked() const override;
    int spotCount() const override;
    std::optional<Point> spotOnScreen(int index) const override;
    std::vector<int> wantedSpots() const override;
    bool solvesInSteps() const override { return true; }

private:
    const DotsArt& activity_;
};

}  // namespace pintalo::dots
