#pragma once
// What checks from outside read of Polygon Art: the regions filled, the swatches in the strip
// and the regions on screen, and the placeholder file. Nothing of a picture is kept.

#include "frame/ActivityProbe.h"

namespace pintalo {
class PolygonArt;
}

namespace pintalo::polygon {

class PolygonProbe final : public ActivityProbe {
public:
    explicit PolygonProbe(const PolygonArt& activity) : activity_(activity) {}

    BoardReading board() const override;
    bool keepsNothing() const override { return true; }
    int pickerCount() const override;
    std::optional<Point> pickerOnScreen(int index) const override;
    bool picked() const override;
    int spotCount() const override;
    std::optional<Point> spotOnScreen(int index) const override;
    std::vector<int> wantedSpots() const override;
    bool solvesInSteps() const override { return true; }
    std::optional<std::pair<std::string, std::string>> savedPlaceholder() const override;

private:
    const PolygonArt& activity_;
};

}  // namespace pintalo::polygon
