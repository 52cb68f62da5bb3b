#pragma once
// What checks from outside read of Copy the Mosaic: the cells copied and restored, the
// palette and the cells on screen, and the saved-drawings file.

#include "frame/ActivityProbe.h"

namespace pintalo {

class CopyTheMosaic;

class MosaicProbe final : public ActivityProbe {
public:
    explicit MosaicProbe(const CopyTheMosaic& activity) : activity_(activity) {}

    BoardReading board() const override;
    int pickerCount() const override;
    std::optional<Point> pickerOnScreen(int index) const override;
    bool picked() const override;
    int spotCount() const override;
    std::optional<Point> spotOnScreen(int index) const override;
    std::vector<int> wantedSpots() const override;
    bool solvesInSteps() const override { return true; }
    std::optional<std::pair<std::string, std::string>> savedPlaceholder() const override;
    bool storedAsNothing(const std::string& model) const override;

private:
    const CopyTheMosaic& activity_;
};

}  // namespace pintalo
